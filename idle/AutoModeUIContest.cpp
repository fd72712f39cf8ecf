// The idle screen's contest and buff entries: the ranking and money buttons and their red dots.
#include <cmath>

#include "framework/UPanelManager.h"
#include "idle/AutoBuffBuyWindows.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoModeUI.h"
#include "idle/AutoRankApplyWindows.h"
#include "idle/AutoRankDataManager.h"
#include "idle/AutoRankSettWindows.h"
#include "idle/AutoRankWindows.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"

namespace {

// Does nothing when no panel manager exists, so a button pressed at that moment is simply ignored.
void Open(const char* name) {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(name);
}

}  // namespace

// Copies the season state into the screen's two flags, which CheckRankRed and CheckShowRankResult
// read; after a sign-up or a season's end the copies are stale until this runs again.
void AutoModeUI::GetRankData() {
    AutoRankDataManager& rank = AutoRankDataManager::Instance();
    isApplyRank = rank.IsApplyRank();
    isEndRank = rank.IsRankEnd();
}

void AutoModeUI::ClickRank() {
    // With guideRankNum at 6 the ranking opens from 10^6 = 1,000,000 idle money, and exactly that
    // amount already passes.
    const double threshold = std::pow(10.0, guideRankNum);
    if (curAllBenefit < threshold) {
        TipsUIManager::Instance().ShowTips("AutoRankLock", {UFormatArg(UIManager::FormatAutoData(threshold))});
        return;
    }
    // The season can run out while the screen stays open, so the flags are read again before a
    // window is chosen.
    GetRankData();
    if (!isApplyRank) Open(AutoRankApplyWindows::C_NAME);
    else if (isEndRank) ShowRankResult();
    else Open(AutoRankWindows::C_NAME);
}

// The screen's season state is read again when the result closes: until then the offline
// window stays held back behind it.
void AutoModeUI::ShowRankResult() { AutoRankSettWindows::Show(AutoRankDataManager::Instance().GetUserRank()); }

void AutoModeUI::CheckShowRankResult() {
    if (isApplyRank && isEndRank) ShowRankResult();
}

void AutoModeUI::CheckRankRed() {
    if (rankRedPoint) rankRedPoint->SetActive(!isApplyRank);
}

void AutoModeUI::ShowHeldOffline() {
    if (!offlineHeld_) return;
    GetRankData();
    ShowOffline();
}

void AutoModeUI::ClickHitMoney() { Open(AutoBuffBuyWindows::C_NAME); }

void AutoModeUI::CheckMoneyRed(double curBuffCost) {
    bool on = false;
    // A nonzero price with a live buff window is compared directly with the stored money, which
    // also refreshes curAllBenefit; otherwise the data manager decides.
    if (curBuffCost != 0 && AutoBuffBuyWindows::Live()) {
        curAllBenefit = AutoBuildDataManager::Instance().GetAllBenefit();
        on = curBuffCost <= curAllBenefit;
    } else {
        on = AutoBuildDataManager::Instance().IsCanBuyBuff();
    }
    if (moneyRedPoint) moneyRedPoint->SetActive(on);
}
