#include "idle/AutoModeUI.h"

#include "data/UserDataManager.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UDebugGate.h"
#include "framework/UPanelManager.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/IdleLinks.h"
#include "kit/BackKey.h"
#include "kit/UIManager.h"

namespace {
engine::Ref<AutoModeUI>& Kept() {
    static engine::Ref<AutoModeUI> screen;
    return screen;
}
}  // namespace

AutoModeUI* AutoModeUI::Live() {
    AutoModeUI* screen = Kept().get();
    return engine::IsAlive(screen) ? screen : nullptr;
}

void AutoModeUI::_Awake() {
    Kept() = this;
    SetBackKey(this, &AutoModeUI::ClickBack);
    if (engine::Transform* test = TavroMonoUtil::FindChild(transform(), "TestBtn"))
        test->gameObject()->SetActive(UDebugGate::IsDeveloperBuild());
}

void AutoModeUI::_OnEnable() {
    UpdateBenefitUI();
    ShowUserHead();
    ShowUserName();
}

void AutoModeUI::UpdateBenefitUI() {
    calls.push_back("UpdateBenefitUI");
    if (benefitTxt) benefitTxt->text = UIManager::FormatAutoData(AutoBuildDataManager::Instance().GetAllBenefit());
}

void AutoModeUI::ShowUserHead() {
    calls.push_back("ShowUserHead");
    if (rankTxt) rankTxt->text = UserDataManager::Instance().UserRank();
    if (headImg)
        LoadSpriteManager::LoadSpriteByName(headImg.get(), "head" + std::to_string(UserDataManager::Instance().UserHead()),
                                            false);
}

void AutoModeUI::ShowUserName() {
    calls.push_back("ShowUserName");
    if (nameTxt) nameTxt->text = UserDataManager::Instance().UserName();
}

void AutoModeUI::ClickBack() {
    HidePanelSelf(true);
    IdleLinks::MenuShow();
}

void AutoModeUI::ClickHead() { IdleLinks::UserSetShow(); }

// The panel itself refuses to open outside a developer build.
void AutoModeUI::ClickTest() {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel("TestAutoDataWindows");
}

ENGINE_REGISTER(AutoModeUI, UVisualPanel) {
    type.Field("benefitTxt", &AutoModeUI::benefitTxt);
    type.Field("headImg", &AutoModeUI::headImg);
    type.Field("nameTxt", &AutoModeUI::nameTxt);
    type.Field("rankTxt", &AutoModeUI::rankTxt);
    type.Method("ClickBack", &AutoModeUI::ClickBack);
    type.Method("ClickHead", &AutoModeUI::ClickHead);
    type.Method("ClickTest", &AutoModeUI::ClickTest);
}
