/*
 * Helpers that an activity's windows call with their own layout row, level row or slot position.
 * Binding turns a layout row into a fixed set of slots, the number helpers pass the level
 * arithmetic to DataManagerLevel, and the retry checks the price, pays, clears the screen and
 * reloads in that order. The class keeps no state between calls.
 */
#include "screens/ActivityWindowSup.h"

#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPanelManager.h"
#include "framework/UVisualPanel.h"
#include "kit/UIManager.h"
#include "level/GameUI.h"
#include "screens/LoadingUI.h"
#include "sdk/ULogSender.h"

std::vector<UIClassManager::ActivityProgressUI> ActivityWindowSup::BindProgressRow(engine::Transform* row,
                                                                                   const char* owner) {
    // Sized up front so that entry i stays slot i: with "Pro2" missing, entry 2 keeps empty
    // references while 0, 1, 3 and 4 are filled.
    std::vector<UIClassManager::ActivityProgressUI> out(kStageSize);
    if (!row) {
        TavroLog::Error("活动进度条为空:", owner);
        return out;
    }
    for (int i = 0; i < kStageSize; ++i) {
        engine::Transform* slot = TavroMonoUtil::FindChild(row, "Pro" + std::to_string(i));
        if (!slot) {
            TavroLog::Error("活动进度节点缺失:", owner, i);
            continue;
        }
        out[size_t(i)].progressIcon = slot->gameObject()->GetComponent<engine::Image>();
        out[size_t(i)].progressLevelName = TavroMonoUtil::Find<engine::Text>(slot, "Text");
    }
    return out;
}

int ActivityWindowSup::LevelNumber(const UDataLevel* row) {
    if (!row) {
        TavroLog::Error("活动关卡数据为空");
        return 0;
    }
    return DataManagerLevel::GetCurACLevel(EnumManager::ActivityChapterID::生日派对, row->level);
}

int ActivityWindowSup::StageStart(int number) { return DataManagerLevel::GetCurACLevelStage(number)[0]; }

bool ActivityWindowSup::TryAgain(int curBackIndex, UVisualPanel* window, const std::string& from) {
    if (curBackIndex != 0) {
        // Checked before anything is spent or hidden: 19 diamonds open the offer and leave the
        // window up, 20 go through.
        if (DataManager::getCount(kDiamondItem) < kRetryDiamonds) {
            if (UIManager* ui = UIManager::Instance()) ui->DiamodEmptyBounce(nullptr);
            return false;
        }
        DataManager::useCount(kDiamondItem, kRetryDiamonds);
    }
    // Both panels go before LoadGame starts the level again.
    if (window) window->HidePanelSelf(true);
    if (UPanelManager* mgr = UPanelManager::Instance(); mgr && mgr->GetPanel(GameUI::C_NAME))
        mgr->HidePanel(GameUI::C_NAME, true);
    LoadingUI::LoadGame(true);
    USDKUtils::ULogSender::SendPageLog(false, from, "游戏界面", "再来一次按钮");
    return true;
}
