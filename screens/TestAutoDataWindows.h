#pragma once
// TestAutoDataWindows: the idle screen's test panel, a developer aid (opened by the idle screen's
// test button, only in a developer build): grants the idle earnings of a number of days.
//
// The days are read without throwing (DeveloperPanels). Text that is no number, NaN, an
// infinity, a value out of range, negative days, or earnings that overflow (the income or the
// idle money beyond the double range) give the toast "数据异常=>数值溢出" and grant nothing.
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/InputField.h"
#include "framework/UPanelBase.h"

class TestAutoDataWindows : public UPanelBase<TestAutoDataWindows> {
public:
    static constexpr const char* C_NAME = "TestAutoDataWindows";

    engine::Ref<engine::InputField> dayNumText;
    engine::Ref<engine::Text> secBenfitNumText, realitySecBeneText, mulText;
    double realitySecBene = 0;

    // Each showing: the income per second of all open buildings, as "每秒收益:" + its short text.
    void ShowUI();
    // The income of days × 24 × 3600 s is added to the idle money; the idle screen's money is
    // redrawn and the gain shown in the idle room's gain window.
    void ClickGet();
    void UpdateMul() {}
    void ClickClose();

protected:
    void _Awake() override;
    void _OnEnable() override;
};
