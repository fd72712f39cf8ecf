#pragma once
// LevelUI: the station upgrade screen, opened on a station section. For now a titled window that
// shows the section; leaving it runs the caller's back action, or opens the chapter map without one.
#include <functional>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class LevelUI : public UPanelBase<LevelUI> {
public:
    static constexpr const char* C_NAME = "LevelUI";

    engine::Ref<engine::Text> sectionTxt;
    int stuffSection = 0;
    std::function<void()> backAction;

    static void Show(int stuffSection, std::function<void()> backAction);
    void ClickBack();

protected:
    void _Awake() override;
};
