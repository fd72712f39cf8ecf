/*
 * Warns before a stage is abandoned and carries out the player's choice. Show derives the stage's
 * first level and the position inside the stage from the level row, and the buttons work from
 * those fields. They share leaving_, so that once one of them has taken effect the others do
 * nothing. ReturnMinLevel is the step that costs progress: ClickExit runs it at once, ClickClose
 * only when the window was not opened from pause.
 */
#include "screens/ACExitTipWindows.h"

#include "data/ACChapterDataManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/UIManager.h"
#include "level/GameUI.h"
#include "screens/ActivityWindowSup.h"
#include "screens/LoadingUI.h"

namespace {
// The activity's rows are numbered from 301: the row before number n is n + 299.
constexpr int kRowBeforeNumber = 299;
}  // namespace

void ACExitTipWindows::Show(const UDataLevel* curLevel, std::function<void()> exutCallBack, bool isPaseIn) {
    ACExitTipWindows* ui = OpenPanel<ACExitTipWindows>(C_NAME);
    if (!ui) return;
    // A window object that is shown again would ignore its buttons without this reset.
    ui->leaving_ = false;
    ui->curLevelData = curLevel;
    ui->OnBackFunc = std::move(exutCallBack);
    ui->isPaseIn = isPaseIn;
    ui->curACLevel = ActivityWindowSup::LevelNumber(curLevel);
    ui->rewardMinLevelNum = ActivityWindowSup::StageStart(ui->curACLevel);
    // Zero-based position in the stage: level 7 in a stage that starts at 6 gives 1.
    ui->curBackIndex = ui->curACLevel - ui->rewardMinLevelNum;
    if (UIManager* kit = UIManager::Instance()) kit->ShowBrithACProgress(ui->progressUIList, ui->levelProSlider.get(), ui->curACLevel);
    LocalizationManager::Instance().SetTextLocalization(ui->showTipText.get(), "ACExitTip", ui->rewardMinLevelNum);
    if (ui->tryBtn) ui->tryBtn->SetActive(!isPaseIn);
    if (ui->exitBtn) ui->exitBtn->SetActive(isPaseIn);
    const size_t slot = size_t(ui->curBackIndex);
    // The index must name an existing progress slot with an icon; otherwise the marker stays where
    // the layout put it.
    if (ui->backLevelPos && ui->curBackIndex >= 0 && slot < ui->progressUIList.size() && ui->progressUIList[slot].progressIcon) {
        ui->backLevelPos->SetParent(ui->progressUIList[slot].progressIcon->transform(), false);
        ui->backLevelPos->SetLocalPosition({0, 50, 0});
    }
    // Position 0 is the stage's first level, where a retry is free, so the diamond hint is hidden.
    if (ui->useDiaHintObj) ui->useDiaHintObj->SetActive(ui->curBackIndex != 0);
}

void ACExitTipWindows::_Awake() {
    progressUIList = ActivityWindowSup::BindProgressRow(TavroMonoUtil::FindChild(transform(), "Window/Progress"), C_NAME);
    // The back function holds a Ref and checks it, so it does nothing once the window is gone.
    engine::Ref<ACExitTipWindows> self = this;
    SetSpecialBackFunction([self] {
        if (ACExitTipWindows* ui = self.get(); engine::IsAlive(ui)) ui->ClickClose();
    });
}

void ACExitTipWindows::ReturnMinLevel() {
    if (!curLevelData) {
        TavroLog::Error("活动关卡数据为空，进度不回退");
        return;
    }
    // For a stage that starts at 6 the record becomes 305, the row of level 5. For the first stage
    // it becomes 300, just below the activity's first row.
    ACChapterDataManager::SetPassLevel(ActivityWindowSup::kBirthChapter, rewardMinLevelNum + kRowBeforeNumber);
}

void ACExitTipWindows::ClickTryAgain() {
    if (leaving_) return;
    // A retry that is refused leaves leaving_ false, so the buttons still work.
    if (ActivityWindowSup::TryAgain(curBackIndex, this, "活动退出提示界面")) leaving_ = true;
}

// Leaves without calling OnBackFunc; that callback belongs to ClickClose.
void ACExitTipWindows::ClickExit() {
    if (leaving_) return;
    leaving_ = true;
    ReturnMinLevel();
    HidePanelSelf(true);
    if (GameUI* level = GameUI::Live()) level->OnClickClose();
}

void ACExitTipWindows::ClickClose() {
    if (leaving_) return;
    leaving_ = true;
    if (popAnim) popAnim->Close(false, nullptr);
    // Moved to a local and cleared first, so the callback runs at most once and no longer depends
    // on the window's field.
    std::function<void()> back = std::move(OnBackFunc);
    OnBackFunc = nullptr;
    if (back) back();
    engine::Ref<ACExitTipWindows> self = this;
    engine::Tweens::DelayedCall(Popup::kCloseDelay, [self] {
        ACExitTipWindows* ui = self.get();
        if (!engine::IsAlive(ui)) return;
        ui->HidePanelSelf(true);
        // Back to a paused level the record stays untouched. Otherwise it falls back before the
        // activity map is loaded, so that the map finds the lowered value.
        if (ui->isPaseIn) {
            if (GameUI* level = GameUI::Live()) level->SetGameSate(GameStateType::Running);
            return;
        }
        ui->ReturnMinLevel();
        LoadingUI::LoadActivitySettle();
    });
}

ENGINE_REGISTER(ACExitTipWindows, UVisualPanel) {
    type.Field("levelProSlider", &ACExitTipWindows::levelProSlider);
    type.Field("popAnim", &ACExitTipWindows::popAnim);
    type.Field("showTipText", &ACExitTipWindows::showTipText);
    type.Field("tryBtn", &ACExitTipWindows::tryBtn);
    type.Field("exitBtn", &ACExitTipWindows::exitBtn);
    type.Field("backLevelPos", &ACExitTipWindows::backLevelPos);
    type.Field("useDiaHintObj", &ACExitTipWindows::useDiaHintObj);
    type.Method("ClickTryAgain", &ACExitTipWindows::ClickTryAgain);
    type.Method("ClickExit", &ACExitTipWindows::ClickExit);
    type.Method("ClickClose", &ACExitTipWindows::ClickClose);
}
