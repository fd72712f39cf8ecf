#pragma once
// AutoModeUI: the idle restaurant's main screen, opened over the chapter map (which only hides).
// For now a titled screen with the idle money in the short money format, the player's head
// picture (a button opening the profile window), name and rank title, a back button and, in a
// developer build only, a test button; leaving it (the back button or the back key) hides and
// destroys it and shows the map again.
//
// The refreshes other screens call (ShowUserHead, ShowUserName, UpdateBenefitUI) redraw what they
// name and are recorded by name in `calls`, in order, for the screens' tests.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class AutoModeUI : public UPanelBase<AutoModeUI> {
public:
    static constexpr const char* C_NAME = "AutoModeUI";

    engine::Ref<engine::Text> benefitTxt;
    engine::Ref<engine::Image> headImg;
    engine::Ref<engine::Text> nameTxt, rankTxt;

    std::vector<std::string> calls;

    // The idle screen while it exists (shown or hidden), else null; never logs.
    static AutoModeUI* Live();

    // Redraws the idle money from the stored total ("AutoAllBenefit").
    void UpdateBenefitUI();
    // The rank title and the head picture "head" + the stored head index.
    void ShowUserHead();
    // The nickname the SDK's user layer holds.
    void ShowUserName();
    void ClickBack();
    // The head picture: opens the profile window.
    void ClickHead();
    // The test button (shown only in a developer build): opens the panel "TestAutoDataWindows".
    void ClickTest();

protected:
    void _Awake() override;
    void _OnEnable() override;
};
