/*
 * Settles a finished activity level and shows the result. Show finds the level's row and passes it
 * to Settle, which records a win, fills the window and lets PlaceMarker set or move the player's
 * marker. The order inside Settle matters, since the marker depends on the record as it was before
 * this win. The buttons share leaving_ and lead to the activity map, to a retry or, after a loss
 * that would cost progress, to ACExitTipWindows.
 */
#include "screens/ActivitySettleWindows.h"

#include "data/ACChapterDataManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManagerLevel.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "kit/OpenPanel.h"
#include "kit/UIManager.h"
#include "level/GameLevelMgr.h"
#include "level/LevelInfoManager.h"
#include "screens/ACExitTipWindows.h"
#include "screens/ActivityWindowSup.h"
#include "screens/LoadingUI.h"

void ActivitySettleWindows::Show(GameLevelMgr* levelMgr, bool isWin) {
    ActivitySettleWindows* ui = OpenPanel<ActivitySettleWindows>(C_NAME);
    if (!ui) return;
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    if (!row) {
        // Without the level's own row, the level the player started.
        row = DataManagerLevel::Instance().GetLevelDataByLevelId(ChapterDataManager::Instance().GetCurLevelID());
        TavroLog::Error("活动结算没有关卡数据:", ChapterDataManager::Instance().GetCurLevelID());
    }
    ui->Settle(row, isWin);
}

void ActivitySettleWindows::_Awake() {
    progressUIList = ActivityWindowSup::BindProgressRow(TavroMonoUtil::FindChild(transform(), "Window/Progress"), C_NAME);
    engine::Ref<ActivitySettleWindows> self = this;
    SetSpecialBackFunction([self] {
        if (ActivitySettleWindows* ui = self.get(); engine::IsAlive(ui)) ui->ClickClose();
    });
}

void ActivitySettleWindows::Settle(const UDataLevel* row, bool won) {
    constexpr int chapter = ActivityWindowSup::kBirthChapter;
    leaving_ = false;
    isWin = won;
    curLevelData = row;
    curACLevel = ActivityWindowSup::LevelNumber(row);
    rewardMinLevelNum = ActivityWindowSup::StageStart(curACLevel);
    // Read before the win is recorded. Read afterwards, it would already include this level,
    // PlaceMarker would take each win for a repeat, and the jump would not play.
    maxPassLevelID = ACChapterDataManager::GetPassLevel(chapter, false);
    curBackIndex = curACLevel - rewardMinLevelNum;
    if (won) {
        const int id = ChapterDataManager::Instance().GetCurLevelID();
        ACChapterDataManager::RecordPassLevel(chapter, id, false);
        // Only an id that divides evenly by kStageSize is recorded a second time, with the flag
        // true. With a size of 5 that would be 305 but not 304.
        if (id % ActivityWindowSup::kStageSize == 0) ACChapterDataManager::RecordPassLevel(chapter, id, true);
    }
    // Done after a win and a loss alike, so boosters taken into this level do not carry over to
    // the next.
    LevelInfoManager::Instance().ClearGameSkill();
    if (winObj) winObj->SetActive(won);
    if (failObj) failObj->SetActive(!won);
    LocalizationManager::Instance().SetTextLocalization(levelNameText.get(), "levelName", curACLevel);
    if (UIManager* ui = UIManager::Instance()) ui->ShowBrithACProgress(progressUIList, levelProSlider.get(), curACLevel);
    if (useDiaHintObj) useDiaHintObj->SetActive(curBackIndex != 0);
    PlaceMarker();
}

// Puts the marker on the level's slot if the level was passed before, else one slot behind it. At
// position 2 that is two steps from the first slot for a repeat and one step for a new level. At
// position 0 a new level puts it one step left of the first slot.
void ActivitySettleWindows::PlaceMarker() {
    if (!curLevelPos) return;
    const float slotX = float(curBackIndex) * kSlotStep;
    // Compares row ids: with 303 as the old record, level 303 is a repeat and 304 is new.
    const bool passedBefore = curLevelData && maxPassLevelID >= curLevelData->level;
    if (passedBefore) {
        if (userPosJumpAni) userPosJumpAni->SetEnabled(false);
        curLevelPos->SetLocalPosition({slotX + kFirstSlotX, kMarkerY, 0});
        return;
    }
    // The jump animation belongs to a first win; after a loss the marker stands still one slot
    // back.
    if (userPosJumpAni) userPosJumpAni->SetEnabled(isWin);
    curLevelPos->SetLocalPosition({slotX - kSlotStep + kFirstSlotX, kMarkerY, 0});
    if (!isWin || !userJumpPath) return;
    // The path is computed for this slot before pointPath is read, starting one step behind the
    // level like the marker itself.
    userJumpPath->InitBeiSaiEr({slotX - kSlotStep, kPathY, 0});
    // A path that was never computed (too few points) leaves the marker where it stands.
    if (userJumpPath->pointPath.empty()) return;
    // Linear easing moves the marker evenly along the points over jumpTime.
    engine::Tweens::DoPath(curLevelPos.get(), userJumpPath->pointPath, jumpTime).SetEase(engine::Ease::Linear);
}

void ActivitySettleWindows::ClickContinue() {
    if (leaving_) return;
    leaving_ = true;
    HidePanelSelf(true);
    LoadingUI::LoadActivitySettle();
}

void ActivitySettleWindows::ClickClose() {
    if (leaving_) return;
    // Reads the record again instead of using maxPassLevelID. After losing 304 with a record of
    // 303 the level is ahead and the warning opens; after losing a replay of 302 there is nothing
    // to lose, and closing goes straight to the map.
    const bool ahead = curLevelData &&
                       ACChapterDataManager::GetPassLevel(ActivityWindowSup::kBirthChapter, false) < curLevelData->level;
    if (isWin || !ahead) {
        ClickContinue();
        return;
    }
    // Set only on this branch: ClickContinue tests leaving_ itself and would return at once if it
    // were already set.
    leaving_ = true;
    HidePanelSelf(true);
    // No callback and isPaseIn false: the warning then offers another try, and closing it lowers
    // the record and loads the map.
    ACExitTipWindows::Show(curLevelData, nullptr, false);
}

void ActivitySettleWindows::ClickTryAgain() {
    if (leaving_) return;
    // The position tells TryAgain whether this is the stage's first level. If it returns false the
    // window stays usable.
    if (ActivityWindowSup::TryAgain(curBackIndex, this, "活动输界面")) leaving_ = true;
}

ENGINE_REGISTER(ActivitySettleWindows, UVisualPanel) {
    type.Field("winObj", &ActivitySettleWindows::winObj);
    type.Field("failObj", &ActivitySettleWindows::failObj);
    type.Field("levelNameText", &ActivitySettleWindows::levelNameText);
    type.Field("curLevelPos", &ActivitySettleWindows::curLevelPos);
    type.Field("levelProSlider", &ActivitySettleWindows::levelProSlider);
    type.Field("userPosJumpAni", &ActivitySettleWindows::userPosJumpAni);
    type.Field("userJumpPath", &ActivitySettleWindows::userJumpPath);
    type.Field("useDiaHintObj", &ActivitySettleWindows::useDiaHintObj);
    type.Field("jumpTime", &ActivitySettleWindows::jumpTime);
    type.Method("ClickContinue", &ActivitySettleWindows::ClickContinue);
    type.Method("ClickClose", &ActivitySettleWindows::ClickClose);
    type.Method("ClickTryAgain", &ActivitySettleWindows::ClickTryAgain);
}
