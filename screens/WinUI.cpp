/*
 * Fills the result window after a level, pays out a win and leads on to the next scene. Show
 * stores the data of the run and calls InitData, which resets the shared state and continues in
 * InitWinData or InitFailUI. The winnings are credited while the window is being filled, so
 * leaving early loses none of them; the count-up is display only. The buttons share two flags:
 * waitingVideo_ while an ad started by OnBgClick is pending, and leaving_ once a scene change has
 * begun.
 */
#include "screens/WinUI.h"

#include <algorithm>

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/GameCommonLogicMgr.h"
#include "data/LevelDataSup.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefManager.h"
#include "data/UDataFormat.h"
#include "data/UserDynDiManager.h"
#include "data/UserJudgeManager.h"
#include "economy/BuyPowerUI.h"
#include "economy/GiftPushManager.h"
#include "economy/PowerTimeManager.h"
#include "economy/TaskDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "kit/OpenPanel.h"
#include "engine/motion/Tweens.h"
#include "engine/services/Random.h"
#include "framework/LocalizationManager.h"
#include "framework/SoundManager.h"
#include "framework/TavroLog.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "kit/AwardDisPlayUI.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelNPCMgr.h"
#include "screens/ChapterUIManager.h"
#include "screens/GPCommentUI.h"
#include "screens/LoadingUI.h"
#include "screens/MenuUI.h"
#include "sdk/ULogSender.h"

namespace {

// Both helpers skip a null target, so a layout without one of the optional elements still shows
// the rest.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

// The step is a third of a total below 100 and a fifth of any other: 90 gives 30 and 500 gives
// 100. The minimum of 1 keeps CountUp moving for tiny totals, as 2 / 3 is 0 in whole numbers.
int WinUI::CountStep(int total) { return std::max(1, total / (total < 100 ? 3 : 5)); }

// A target of 0 or less counts as reached, which also avoids the division by zero. 3 of 12 gives
// 0.25, and 15 of 12 is held at 1.
float WinUI::FailFill(int reached, int target) {
    if (target <= 0) return 1;
    return std::clamp(float(reached) / float(target), 0.f, 1.f);
}

void WinUI::Show(GameLevelMgr* lvMger, int finishNum, bool isWin, LevelNPCMgr* npcMgr) {
    WinUI* ui = OpenPanel<WinUI>(C_NAME);
    if (!ui) return;
    // These fields must be set before InitData, which reads them for the level row, the gold and
    // the progress shown.
    ui->levelMgr = lvMger;
    ui->finishNum = finishNum;
    ui->isWin = isWin;
    ui->npcMgr = npcMgr;
    ui->InitData(isWin);
}

void WinUI::_Awake() {}

void WinUI::_OnDisable() { SetSpecialBackFunction(nullptr); }

void WinUI::PlayState(const char* state) {
    auto* animator = gameObject()->GetComponent<engine::Animator>();
    if (!animator) {
        TavroLog::Error("没有挂载动画控制器");
        return;
    }
    animator->CrossFade(state, 0);
}

// Switches on the first slots and switches off the rest: with three slots, 2 lights slots 0 and 1,
// and 0 hides them all.
void WinUI::ShowStarSlots(int shown) {
    if (!starParent) return;
    for (int i = 0; i < starParent->childCount(); ++i) starParent->GetChild(i)->gameObject()->SetActive(i < shown);
}

void WinUI::InitData(bool win) {
    // Both flags block the buttons while set, so they are cleared here for a window object that is
    // shown again.
    waitingVideo_ = false;
    leaving_ = false;
    // Without a level manager row_ is null, and the later code that reads its fields tests it
    // first.
    row_ = levelMgr ? levelMgr->UData() : nullptr;
    SoundManager::Instance().RemoveAllStuffAudio();
    transform()->SetLocalPosition({0, 0, -500});
    // The back handler can be called after the window is gone, so it holds a Ref and checks that
    // the window is alive.
    engine::Ref<WinUI> self = this;
    SetSpecialBackFunction([self] {
        if (WinUI* ui = self.get(); engine::IsAlive(ui)) ui->OnBgClick();
    });

    ChapterUIManager::Instance().SetChapterMoneyImage(goldImg.get());
    // These three belong to a win. They are hidden for both results first, and only InitWinData
    // may show them again.
    SetActive(doubleGoldNumObj.get(), false);
    SetActive(goldKeyAwardObj.get(), false);
    SetActive(boubleBtnObj.get(), false);
    LocalizationManager::Instance().SetTextLocalization(lvTxt.get(), "levelName", row_ ? row_->level : 0);

    SetActive(winTitleObj.get(), win);
    SetActive(failTitleObj.get(), !win);
    if (win) InitWinData();
    else InitFailUI();
    PlayerDataManager::isGameWin = true;
    UserDynDiManager::Instance().ResetAdjust(!win);
}

void WinUI::InitWinData() {
    SDKManager::Instance().PlayADV(EnumManager::VideoType(ChapterDataManager::Instance().GetCurLevelID() + 2), nullptr, nullptr);
    USoundManager::Play("关卡胜利");
    SoundManager::Instance().PlayBgSound("游戏结算");
    SetActive(failTargetObj.get(), false);
    PlayState("WinUIani");

    GameUI* level = GameUI::Live();
    SetActive(boubleBtnObj.get(), level && level->isShowDouble && SDKManager::hasAdType(PushType::Video));

    // The gold of the run already contains the combo part. With gold 120 and combo 20, base is
    // 100: the label starts at 100 and CountUp later brings it to 120.
    const int gold = npcMgr ? npcMgr->GetGoldNum() : 0;
    const int combo = npcMgr ? int(npcMgr->DoubleGoldNum()) : 0;
    const int base = gold - combo;

    ChapterDataManager& chapters = ChapterDataManager::Instance();
    const int chapter = chapters.CalculateCurChapterId();
    // A special level lights every slot and records base as its score, but leaves star_ at 0. It
    // skips the power, star and chapter progress updates of the other branch.
    if (row_ && row_->specialLevel) {
        ShowStarSlots(starParent ? starParent->childCount() : 0);
        DataManagerLevel::SetEndLessScore(row_->level, base);
        star_ = 0;
    } else {
        // Each win adds one star to the stored number, up to three: 0 becomes 1, and 3 stays 3.
        // The stored value has to be read before SetPassLevelStar below writes the new one.
        // Without a level manager or row the result is 0, which is logged.
        star_ = levelMgr && row_ ? std::min(LevelDataSup::GetPassLevelStar(row_) + 1, 3) : 0;
        if (star_ < 1 || star_ > 3) TavroLog::Error("计算错误:", star_);
        ShowStarSlots(star_);
        if (row_) {
            // A win adds the level's powerCost to the stored power, the same amount that
            // TryAgainClick takes for another try.
            PlayerDataManager::SetGamePower(PlayerDataManager::GetGamePower() + row_->powerCost);
            SetText(powerTxt.get(), std::to_string(row_->powerCost));
            LevelDataSup::SetPassLevelStar(row_, star_, true);
            LevelDataSup::SetPassLevelCnt(row_, LevelDataSup::GetPassLevelCnt(row_) + 1);
            SetActive(goldKeyAwardObj.get(), star_ == row_->keyStar);
            // Chapter progress only moves up here, so winning an earlier level again does not
            // lower it. The check for the next chapter follows, so that it runs after this update.
            if (ChapterDataManager::GetChapterLevel(chapter) < row_->level) ChapterDataManager::SetChapterLevel(chapter, row_->level);
            chapters.CheckIsOpenNextChapter();
        }
    }

    finialGoldNum = gold;
    // The full amount, combo included, is credited at once, although the label still shows only
    // base.
    chapters.AddChapterMoney(finialGoldNum);
    SetText(awardGoldTxt.get(), std::to_string(base));
    USoundManager::Play("获得" + std::to_string(star_) + "星");

    engine::Ref<WinUI> self = this;
    const int total = finialGoldNum;
    // The combo amount and the total are captured by value, so the delayed call shows the figures
    // of this win. The window is checked again because it may have closed during the delay.
    engine::Tweens::DelayedCall(kComboDelay, [self, combo, total] {
        WinUI* ui = self.get();
        if (!engine::IsAlive(ui)) return;
        SetText(ui->doubleNumTxt.get(), std::to_string(combo));
        SetActive(ui->doubleGoldNumObj.get(), true);
        ui->StartCoroutine(ui->CountUp(total));
    }, this);

    // A guide step waiting for a win is stored now, and guideData is cleared so that the next win
    // does not store it again.
    if (UDataGuide* pending = DataManagerGuide::guideData;
        pending && pending->recordStep == int(EnumManager::GuideRecordType::Win)) {
        DataManagerGuide::SetGuideStep(pending->step);
        DataManagerGuide::guideData = nullptr;
    }

    diamonds_ = engine::Random::Range(3, 6);
    SetText(diamondNumTxt.get(), std::to_string(diamonds_));
    // The number drawn once above is both shown and credited, so the label and the credit agree.
    DataManager::addCount(1, diamonds_);

    TaskDataManager& tasks = TaskDataManager::Instance();
    tasks.AddDailyTaskData(TaskType::Challenge, 1);
    tasks.AddDailyTaskData(TaskType::Level_Gold, finialGoldNum);
    const auto target = LevelDataSup::FindLevelWinTarget(row_);
    // finishNum counts whatever the level asked for, so it goes to the favour or the order task
    // only when that was the level's target.
    if (target == EnumManager::LevelWinCondition::FavorNum) tasks.AddDailyTaskData(TaskType::Level_Favor, finishNum);
    if (target == EnumManager::LevelWinCondition::OrderNum) tasks.AddDailyTaskData(TaskType::Level_Order, finishNum);

    // The star count is read again after the update above, so a third star won just now also takes
    // the level off its chapter's list.
    if (row_ && LevelDataSup::GetPassLevelStar(row_) >= 3)
        PlayerPrefManager::Instance().RemoveStringPlayerPrefVal(MenuUI::SpecialLevelList + std::to_string(row_->chapter), row_->level);

    PlayerPrefManager& prefs = PlayerPrefManager::Instance();
    // The saved flag limits this dialog to the first win of level 5.
    if (row_ && row_->level == 5 && !prefs.CheckPlayerprefVal(IsOpenFiveStarUI)) {
        prefs.SavePlayerprefIntVal(IsOpenFiveStarUI, 1);
        GPCommentUI::Show();
    }

    GiftPushManager& gifts = GiftPushManager::Instance();
    // SetGuideStep may have run above, so a guide step stored by this very win already counts in
    // this test.
    if (DataManagerGuide::GetGuideStep() > 24 && gifts.IsCanBounce() && !PlayerDataManager::IsBounceGiftOneGame() &&
        gifts.GetPushType() == EnumManager::PushGiftType::视频)
        gifts.PushGiftUI(EnumManager::PushGiftType::视频);

    if (npcMgr)
        USDKUtils::ULogSender::SendGameOverLog(true, GameCommonLogicMgr::CalculateGameItemUseCnt(npcMgr->ItemUseDic()),
                                               UserJudgeManager::Instance().BounceAbility(), float(star_),
                                               int(npcMgr->GetGameRunTime()), npcMgr->GetGoldNum());
}

void WinUI::InitFailUI() {
    SetActive(failTargetObj.get(), true);
    SetActive(LevelUpBtn.get(), DataManagerGuide::GetGuideStep() > 24);
    // A failed run shows the stars stored from earlier wins, or none without a level row.
    ShowStarSlots(row_ ? LevelDataSup::GetPassLevelStar(row_) : 0);
    PlayState("Lost");
    ChapterUIManager::Instance().InitWinImg(FailTargetImg.get(), row_);
    ChapterUIManager::Instance().InitFailImg(failImg.get(), row_);
    const int count = UDataFormat::PartInt(LevelDataSup::FindLevelTarget(row_), 1);
    // The conversion to int drops the fraction: a count of 15 at a rate of 0.5 gives 7.5 and so a
    // target of 7. The text and the bar use this same scaled number.
    const int target = int(float(count) * LevelInfoManager::Instance().SpecialRate());
    SetText(failTargetTxt.get(), std::to_string(finishNum) + "/" + std::to_string(target));
    if (failSldImg) failSldImg->fillAmount = FailFill(finishNum, target);
    if (npcMgr)
        USDKUtils::ULogSender::SendGameOverLog(false, GameCommonLogicMgr::CalculateGameItemUseCnt(npcMgr->ItemUseDic()),
                                               UserJudgeManager::Instance().BounceAbility(), 0,
                                               int(npcMgr->GetGameRunTime()), npcMgr->GetGoldNum());
}

// Counts on from the number already on the label, which InitWinData set to base. With base 350 and
// total 500 the step is 100, so the label shows 450 and then 500; the cap keeps it from passing
// the total, and no wait follows the last step. The final line sets the total even when the loop
// has nothing to do, as with a combo of 0.
engine::Routine WinUI::CountUp(int total) {
    const int step = CountStep(total);
    int current = 0;
    UDataFormat::TryInt(awardGoldTxt ? awardGoldTxt->text : std::string(), current);
    while (current < total) {
        current = std::min(current + step, total);
        SetText(awardGoldTxt.get(), std::to_string(current));
        if (current < total) co_await engine::WaitForSeconds{kCountStep};
    }
    SetText(awardGoldTxt.get(), std::to_string(total));
}

// ---------------------------------------------------------------------------------------------
// Buttons

void WinUI::OnBgClick() {
    if (waitingVideo_ || leaving_) return;
    if (UserJudgeManager::Instance().IsVideoShow()) {
        // Set before the ad is requested, so further taps are ignored until LoadBack runs.
        waitingVideo_ = true;
        engine::Ref<WinUI> self = this;
        // The same function is passed for both callbacks, so either one leaves the window. Should
        // both arrive, leaving_ stops the second.
        auto back = [self] {
            if (WinUI* ui = self.get(); engine::IsAlive(ui)) ui->LoadBack();
        };
        SDKManager::Instance().PlayADV(EnumManager::VideoType::开始或下一关强制广告, back, back);
        return;
    }
    LoadBack();
}

void WinUI::LoadBack() {
    if (leaving_) return;
    leaving_ = true;
    waitingVideo_ = false;
    // The kind of level is read before the window is hidden, so the choice of scene below no
    // longer needs this object's fields.
    const bool activity = row_ && row_->isAcLevel;
    HidePanelSelf(true);
    if (activity) LoadingUI::LoadActivitySettle();
    else LoadingUI::LoadMenu();
}

// InitWinData has already credited the gold once, so the reward callback adds the same amount
// again: a win of 120 brings 240 in all.
void WinUI::OnDoubleGoldCLick() {
    if (leaving_) return;
    engine::Ref<WinUI> self = this;
    SDKManager::Instance().PlayADV(EnumManager::VideoType::WinUI, [self] {
        WinUI* ui = self.get();
        if (!engine::IsAlive(ui)) return;
        SetActive(ui->boubleBtnObj.get(), false);
        if (ui->finialGoldNum <= 0) TavroLog::Error("数值错误");
        // Without a money item for the chapter nothing is paid or displayed, though the button is
        // already hidden.
        const UDataItem* money = ChapterDataManager::Instance().GetChapterMoneyItemData();
        if (!money) return;
        DataManager::addCount(money->id, ui->finialGoldNum);
        // The award text is the item id and the amount joined by an underscore, so 120 of an item
        // with id 7 is "7_120".
        AwardDisPlayUI::Show(std::to_string(money->id) + "_" + std::to_string(ui->finialGoldNum), 1, nullptr, nullptr, false);
    }, nullptr);
}

// Permanent infinite power skips all of the power handling, and timed infinite power skips only
// the check and the payment. Otherwise the power must cover the cost: 10 with a cost of 6 leaves
// 4, while 5 opens the purchase dialog.
void WinUI::TryAgainClick() {
    if (waitingVideo_ || leaving_ || !row_) return;
    if (!PowerTimeManager::IsPermanentInfinitePower()) {
        const int e = PlayerDataManager::GetGamePower(), c = row_->powerCost;
        if (!PowerTimeManager::HasTimedInfinitePower()) {
            if (e < c) {
                // This return comes before leaving_ is set, so the buttons still work after the
                // purchase dialog.
                BuyPowerUI::Show();
                return;
            }
            PlayerDataManager::SetGamePower(e - c);
        }
        // The time of use is written only when none is stored, so another try does not replace an
        // earlier one.
        if (PlayerDataManager::GetUsePowerTime().empty()) PlayerDataManager::SetUsePowerTime(PowerTimeManager::NowTicks());
        if (PowerTimeManager* timer = PowerTimeManager::instance.get()) timer->SetStartTime(PlayerDataManager::recoverTime);
    }
    leaving_ = true;
    LevelInfoManager::Instance().ClearGameSkill();
    LevelInfoManager::Instance().pauseSkillList.clear();
    HidePanelSelf(true);
    if (GameUI::Live())
        if (auto* mgr = UPanelManager::Instance()) mgr->HidePanel(GameUI::C_NAME, true);
    LoadingUI::LoadGame(true);
}

void WinUI::OnItemLevelUpClick() {
    if (waitingVideo_ || leaving_ || !row_) return;
    leaving_ = true;
    // Copied before the window is hidden, so the load call below does not have to read row_
    // afterwards.
    const int section = row_->stuffSection;
    HidePanelSelf(true);
    LoadingUI::LoadLvUp(section);
}

void WinUI::RecordPlayCount() {
    if (GiftPushManager::Instance().IsCanBounce()) PlayerPrefManager::Instance().AddIntPlayerprefVal("BouncePlayCount", 1);
}

// Only layout elements and handlers are registered. The data of the run, such as levelMgr, npcMgr
// and finishNum, comes from Show.
ENGINE_REGISTER(WinUI, UVisualPanel) {
    type.Field("lvTxt", &WinUI::lvTxt);
    type.Field("starParent", &WinUI::starParent);
    type.Field("awardGoldTxt", &WinUI::awardGoldTxt);
    type.Field("failTargetObj", &WinUI::failTargetObj);
    type.Field("failTargetTxt", &WinUI::failTargetTxt);
    type.Field("failSldImg", &WinUI::failSldImg);
    type.Field("failImg", &WinUI::failImg);
    type.Field("winTitleObj", &WinUI::winTitleObj);
    type.Field("failTitleObj", &WinUI::failTitleObj);
    type.Field("boubleBtnObj", &WinUI::boubleBtnObj);
    type.Field("powerTxt", &WinUI::powerTxt);
    type.Field("LevelUpBtn", &WinUI::LevelUpBtn);
    type.Field("FailTargetImg", &WinUI::FailTargetImg);
    type.Field("goldImg", &WinUI::goldImg);
    type.Field("diamondNumTxt", &WinUI::diamondNumTxt);
    type.Field("doubleGoldNumObj", &WinUI::doubleGoldNumObj);
    type.Field("doubleNumTxt", &WinUI::doubleNumTxt);
    type.Field("goldKeyAwardObj", &WinUI::goldKeyAwardObj);
    type.Method("OnBgClick", &WinUI::OnBgClick);
    type.Method("OnDoubleGoldCLick", &WinUI::OnDoubleGoldCLick);
    type.Method("TryAgainClick", &WinUI::TryAgainClick);
    type.Method("OnItemLevelUpClick", &WinUI::OnItemLevelUpClick);
    type.Method("RecordPlayCount", &WinUI::RecordPlayCount);
}
