#pragma once
// AutoModeUI: the idle restaurant's main screen, opened over the chapter map (which only hides).
// For now a titled screen with the idle money in the short money format and a back button;
// leaving it (the button or the back key) hides and destroys it and shows the map again.
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class AutoModeUI : public UPanelBase<AutoModeUI> {
public:
    static constexpr const char* C_NAME = "AutoModeUI";

    engine::Ref<engine::Text> benefitTxt;

    // Redraws the idle money from the stored total ("AutoAllBenefit").
    void UpdateBenefitUI();
    void ClickBack();

protected:
    void _Awake() override;
    void _OnEnable() override;
};
