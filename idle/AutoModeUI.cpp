#include "idle/AutoModeUI.h"

#include "engine/core/TypeRegistry.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/IdleLinks.h"
#include "kit/BackKey.h"
#include "kit/UIManager.h"

void AutoModeUI::_Awake() { SetBackKey(this, &AutoModeUI::ClickBack); }

void AutoModeUI::_OnEnable() { UpdateBenefitUI(); }

void AutoModeUI::UpdateBenefitUI() {
    if (benefitTxt) benefitTxt->text = UIManager::FormatAutoData(AutoBuildDataManager::Instance().GetAllBenefit());
}

void AutoModeUI::ClickBack() {
    HidePanelSelf(true);
    IdleLinks::MenuShow();
}

ENGINE_REGISTER(AutoModeUI, UVisualPanel) {
    type.Field("benefitTxt", &AutoModeUI::benefitTxt);
    type.Method("ClickBack", &AutoModeUI::ClickBack);
}
