// Fills the links the economy's and the idle restaurant's windows keep into the chapter map
// (economy/EconomyLinks.h, idle/IdleLinks.h), and the map's answers to them. Runs from a static
// initialiser, so every program linking the screens is wired.
#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "economy/BookUI.h"
#include "economy/DailyTask.h"
#include "economy/EconomyLinks.h"
#include "economy/LevelEnergyGiftWindows.h"
#include "economy/RedDotManager.h"
#include "engine/core/GameObject.h"
#include "framework/TavroLog.h"
#include "idle/AutoModeUI.h"
#include "idle/IdleLinks.h"
#include "kit/TipsUIManager.h"
#include "screens/ChapterUI.h"
#include "screens/MenuUI.h"

void MenuUI::UpdateLevelEnergyUI() {
    ShowPowerData();
    ShowLevelGift();
}

void MenuUI::ServerGiftBuySuccess() {
    isServerTimeDown = false;
    if (serverGiftImg) serverGiftImg->gameObject()->SetActive(false);
}

void MenuUI::OnChapterUIClick() {
    ChapterUI::Show();
    SDKManager::Instance().HideBanner();
    HidePanelSelf(true);
}

void MenuUI::ClickAutoMode() {
    TavroLog::Log("点击挂机玩法");
    if (ChapterDataManager::GetMaxPassLevelID() > 9) ShowPanel<AutoModeUI>(true, false);
    else TipsUIManager::Instance().ShowTips("itemopenlevel", {UFormatArg(10)});
}

void MenuUI::OnDailyTaskClick() {
    engine::Ref<MenuUI> self = this;
    DailyTask::Show([self] {
        MenuUI* map = self.get();
        if (map && engine::IsAlive(map) && map->taskRedDotObj)
            map->taskRedDotObj->SetActive(RedDotManager::Instance().CheckDailyTaskRedDot());
    });
}

void MenuUI::EnterAtlasUI() {
    engine::Ref<MenuUI> self = this;
    BookUI::Show([self] {
        MenuUI* map = self.get();
        if (map && engine::IsAlive(map) && map->bookRedDotObj) map->bookRedDotObj->SetActive(false);
    });
}

void MenuUI::ClickLevelGift() { LevelEnergyGiftWindows::Show(Passed()); }

namespace {
// The map when it exists (shown or hidden under another screen).
MenuUI* Map() {
    MenuUI* map = MenuUI::Instance();
    return map && engine::IsAlive(map) ? map : nullptr;
}

[[maybe_unused]] const bool kFilled = [] {
    EconomyLinks::Links& e = EconomyLinks::Get();
    e.updateLevelEnergyUI = [] {
        if (MenuUI* map = Map()) map->UpdateLevelEnergyUI();
    };
    e.serverGiftBuySuccess = [] {
        if (MenuUI* map = Map()) map->ServerGiftBuySuccess();
    };
    IdleLinks::Get().menuShow = [] { MenuUI::Show(); };
    return true;
}();
}  // namespace
