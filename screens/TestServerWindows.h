#pragma once
// TestServerWindows: a developer panel listing server parameter names (only in a developer
// build). Its showing and ShowTest walk serverKeyStr and change nothing: the panel has no effect.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class TestServerWindows : public UPanelBase<TestServerWindows> {
public:
    static constexpr const char* C_NAME = "TestServerWindows";

    std::vector<std::string> serverKeyStr;
    engine::Ref<engine::Text> showTestUI;

    void ShowTest();
    void ClickClose();

protected:
    void _Awake() override;
    void _OnEnable() override;
};
