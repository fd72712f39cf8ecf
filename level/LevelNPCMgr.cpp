/*
 * Runs the customers of one level and decides how the level ends. Init must come first; Update
 * then tests for a loss, brings in customers and advances the occupied seats. Served dishes go
 * through CheckFood to a seat, and the counters fed on the way are compared with the level's
 * target in CheckGameWin. A result passes through timed steps to the win, fail or settle screen,
 * and a rescue item can set the level running again. Three members guard that path: isAccount
 * stops Update once the level is settled, isCheck admits one result test at a time, and
 * resultTest_ makes delayed steps of an older test do nothing.
 */
#include "level/LevelNPCMgr.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/DataManagerFood.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerShop.h"
#include "data/UDataFormat.h"
#include "data/UDataStage.h"
#include "data/UserDynDiManager.h"
#include "data/LevelDataSup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Random.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UDebugGate.h"
#include "level/EndlessAccount.h"
#include "level/FailConditionLogic.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "level/LevelStuffMgr.h"
#include "level/npc/NpcModelMgr.h"
#include "level/seat/NPCFoodGoldVO.h"
#include "level/seat/NPCFoodGroupVO.h"
#include "level/stations/StuffBindVO.h"
#include "level/stations/StuffItemVO.h"

// Starts a level from a clean state. The managers are taken from the live panel first, because the
// level row and the timings below are read through levelMgr. Without a panel the row is null and
// no seats are found.
void LevelNPCMgr::Init() {
    isCheckWin = true;
    isCheck = true;
    hitTime = 0;
    curNpcNum = 0;
    levelRunTime = 0;
    leaveNpcCnt = 0;
    itemUseDic.clear();
    angerModelObj = nullptr;
    gameWin = false;
    shortComboReported_ = false;
    lostTestReported_ = false;
    GameUI* ui = GameUI::Live();
    if (ui) {
        levelMgr = ui->levelMgr.get();
        stuffMgr = ui->stuffMgr.get();
    }
    // The first customer waits this long too, since gapTime starts at 0. A negative table value
    // counts as 0.
    createNPCTime = std::max(0.0f, levelMgr ? levelMgr->GetCreateNPCTime() : 0.0f);
    gapTime = 0;
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    LevelInfoManager& info = LevelInfoManager::Instance();
    // One table figure fills both limits. levelType tells AddNPC which to obey: levelTime as
    // seconds in a timed level, NPCCnt as a number of customers otherwise.
    levelTime = float(info.FindCurLevelTypeData(row));
    NPCCnt = info.FindCurLevelTypeData(row);
    levelType = info.FindCurLevelType(row);
    failCondition = info.FindLevelFailCondition(row);
    lvWinTarget = int(LevelDataSup::FindLevelWinTarget(row));

    npcModelList.clear();
    for (int id : LevelDataSup::GetLevelNPCLib(row)) npcModelList.push_back(std::make_unique<NPCModelVO>(id));
    npcVOData.clear();
    npcShowList.clear();
    npcHideList.clear();
    engine::Transform* panel = ui ? ui->transform() : nullptr;
    npcGroupTrans = TavroMonoUtil::FindChild(panel, "3D/NPCGroup");
    NpcModelMgr::Instance().SetNpcParent(TavroMonoUtil::FindChild(panel, "3D/NpcParent"));
    // Seat NPC1 gets index 0, NPC2 index 1 and so on, so a seat's index is also its place in
    // npcVOData. Stopping at the first missing node keeps that true; skipping a gap would make
    // later lookups hit the wrong seat.
    for (int i = 1; i <= kSeats; ++i) {
        engine::Transform* seat = TavroMonoUtil::FindChild(npcGroupTrans.get(), "NPC" + std::to_string(i));
        if (!seat) break;
        npcVOData.push_back(std::make_unique<NPCVO>(i - 1, seat));
        npcHideList.push_back(i - 1);
    }

    goldNum = 0;
    favorNum = 0;
    orderNum = 0;
    npcAngerNum = 0;
    npcLeaveNum = 0;
    doubleHitNum = 0;
    doubleGoldNum = 0;
    isAccount = false;
}

// The loss test comes before the customers move. The frame that finds a loss still finishes its
// work below, and the next call returns at once unless a rescue has cleared isAccount.
void LevelNPCMgr::Update(float dt) {
    if (isAccount) return;
    const EnumManager::LevelLostCondition lost = CheckLevelLostCondition();
    if (lost != EnumManager::LevelLostCondition::None && isCheck) {
        RecordLostCause(lost);
        // Set before the screens open, because a rescue answered within the call below sets it
        // back to false. Setting it afterwards would stop the level that was just rescued.
        isAccount = true;
        CheckIsShowItemUseUI(EnumManager::eItemType::ConditionFail, lost);
    }
    AddNPC(dt);
    for (auto& seat : npcVOData)
        if (seat->state != NPCState::NONE) seat->Update(dt);
    CheckDeveloperWin();
}

// Brings in at most one customer per call, once gapTime has reached createNPCTime. The level's
// running time is counted here too, so it stands still while customers are held back.
void LevelNPCMgr::AddNPC(float dt) {
    gapTime += dt;
    GameUI* ui = GameUI::Live();
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    // In the guide the second customer is held until the hold ends. Up to level 3 the gap is kept
    // at 0, so a full interval follows; in later levels the gap has kept growing and the next
    // customer may come at once.
    bool holdsFirstCustomer = DataManagerGuide::isInGuide && curNpcNum == 1;
    if (holdsFirstCustomer || (ui && ui->test)) {
        if (row && row->level <= 3) gapTime = 0;
        return;
    }
    levelRunTime += dt;
    if (gapTime < createNPCTime) return;
    // Cleared before the checks below, so a full house costs a whole interval and a seat that
    // becomes free is not filled immediately.
    gapTime = 0;
    const bool limit = levelType == int(EnumManager::elevelType::levelTime) ? levelRunTime >= levelTime : curNpcNum >= NPCCnt;
    if (npcHideList.empty() || npcModelList.empty() || limit) return;  // the turn is lost

    ++curNpcNum;
    // The draw is used as an index, so it relies on Range leaving out its upper bound. The list
    // was checked for being non-empty above, and the same holds for the model draw.
    const size_t free = size_t(engine::Random::Range(0, int(npcHideList.size())));
    const int index = npcHideList[free];
    npcHideList.erase(npcHideList.begin() + long(free));
    npcShowList.push_back(index);
    NPCVO* seat = npcVOData[size_t(index)].get();
    const size_t kind = size_t(engine::Random::Range(0, int(npcModelList.size())));
    // Ownership moves from the pool to the seat, so one model cannot sit in two seats. HideNPC
    // gives it back.
    seat->modelVO = std::move(npcModelList[kind]);
    npcModelList.erase(npcModelList.begin() + long(kind));
    seat->ShowModel();
    // curNpcNum has already been raised, so the first customer asks for an order with number 1. An
    // empty order is logged and the customer still enters; GetConditionNPCData passes over such a
    // seat.
    std::vector<int> order = stuffMgr ? stuffMgr->SetFoodGroup(index, curNpcNum) : std::vector<int>{};
    if (order.empty()) TavroLog::Error("食物数组为空:", index);
    seat->SaveCurNpcFoodList(std::move(order));
    seat->SetState(NPCState::ENTER);
    NextInterval();
}

// Draws the next gap around the level's current interval. With an interval of 5 and a spread of 2
// it lies between 3 and 7; with 1 and 3 the lower end is held at 0, giving 0 to 4.
void LevelNPCMgr::NextInterval() {
    const float wave = std::max(0.0f, levelMgr ? levelMgr->GetCreateNPCTime() : 0.0f);
    const float spread = levelMgr && levelMgr->UData() ? levelMgr->UData()->interValTime : 0.0f;
    createNPCTime = engine::Random::Range(std::max(0.0f, wave - spread), wave + spread);
}

// Undoes what AddNPC took: the seat index goes back to the free list and the model to the pool,
// where both can be drawn again. Call it once per departure, because the index is added without a
// check for duplicates.
void LevelNPCMgr::HideNPC(NPCVO* seat) {
    if (!seat) return;
    npcHideList.push_back(seat->ind);
    std::erase(npcShowList, seat->ind);
    if (seat->modelVO) {
        seat->modelVO->SetModelParent();
        npcModelList.push_back(std::move(seat->modelVO));
    }
}

// Offers a dish to the best matching customer and returns whether it was taken. False means that
// no seat wanted it or that the food group refused it, and then no guide or seat state is changed
// here.
bool LevelNPCMgr::CheckFood(int foodId, engine::Transform* from) {
    NPCVO* seat = GetConditionNPCData(foodId);
    if (!seat) return false;
    if (!seat->foodGroup->CheckFood(foodId, from, [this](NPCVO* s) { OnFoodFlyEnd(s); }, seat)) return false;
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    // Only the dish the first-dish hint pointed at for serving counts as guided.
    if (levelMgr && foodId > 0 && foodId == LevelLinks::GuideFoodId()) {
        DataManagerFood::Instance().SetFirstGuide(foodId);
        levelMgr->isExistFoodGuide = LevelDataSup::IsExistFoodGuide(row);
    }
    // Holds the customer while the dish is in the air; OnFoodFlyEnd lifts the hold when it lands.
    seat->SetNpcCanLeave(false);
    return true;
}

// Picks, among shown customers who may be served and still wait for this dish, the one with the
// smallest slider share above 0. With shares 0.7, 0.2 and 0 the seat at 0.2 is chosen. Returns
// null when none fits.
NPCVO* LevelNPCMgr::GetConditionNPCData(int foodId) {
    NPCVO* best = nullptr;
    float bestShare = 0;
    for (int index : npcShowList) {
        NPCVO* seat = npcVOData[size_t(index)].get();
        if (!LevelLinks::CheckNPCState(int(seat->state))) continue;
        if (!seat->foodGroup) {
            TavroLog::Error("NPC食物数组获取失败");
            continue;
        }
        if (seat->foodGroup->GetNPCFoodList().empty()) {
            TavroLog::Error("此NPC没有食物:", index);
            continue;
        }
        if (!seat->foodGroup->HasWaitingFood(foodId)) continue;
        const float share = seat->GetSliderTime();
        // The strict comparison lets the seat listed earlier in npcShowList win a tie. A share of
        // 0 is passed over even if no other seat wants the dish.
        if (share > 0 && (!best || share < bestShare)) {
            best = seat;
            bestShare = share;
        }
    }
    return best;
}

// Lands a dish: the combo is shown, the hold set by CheckFood is lifted, and the seat then moves
// on according to whether its order is complete.
void LevelNPCMgr::OnFoodFlyEnd(NPCVO* seat) {
    if (!seat || !seat->foodGroup) return;
    seat->foodGroup->ShowDoubleHitNum(doubleHitNum);
    seat->SetNpcCanLeave(true);
    if (seat->foodGroup->IsComplete()) seat->SetNPCGetAllFood();
    else seat->SetNPCGetFood();
}

// Raises the combo if the last hit lies within the window, otherwise restarts it at 1. With a
// window of 5 s, hits at 10, 14 and 20 s give 1, 2 and 1, since 20 - 14 is more than 5. A gap of
// exactly 5 still counts. During the guide's combo step the time does not matter.
void LevelNPCMgr::CalculateDoubleHit() {
    GameUI* ui = GameUI::Live();
    const float window = ui ? ui->boubleHitTime : 5.0f;
    const double now = engine::Time::GameTime();
    int combo = 1;
    if (DataManagerGuide::isInGuide && LevelLinks::CheckGuideTypeDouble()) combo = doubleHitNum + 1;
    else if (now - hitTime <= window) combo = doubleHitNum + 1;
    SetDoubleHitNum(combo);
    hitTime = now;
}

void LevelNPCMgr::SetDoubleHitNum(int num) {
    // The stored number is capped as well as the shown one, so further hits at the cap stay there.
    doubleHitNum = std::min(num, kMaxDoubleHit);
    if (GameUI* ui = GameUI::Live()) ui->FlushPlayerDoubleHit(doubleHitNum);
}

void LevelNPCMgr::ReportShortComboTable(int combo) {
    // Init clears the flag, so the message appears at most once per level however many hits run
    // past the table.
    if (shortComboReported_) return;
    shortComboReported_ = true;
    TavroLog::Error("连击加成表太短,使用最后一项:", combo);
}

void LevelNPCMgr::OnFlyEnd() {
    // In a customer-count level CheckGameWin returns until enough customers have left, so calls
    // from earlier flights change nothing.
    if (levelType == int(EnumManager::elevelType::NpcCnt)) CheckGameWin(EnumManager::eItemType::Target_NotEnought);
    IsCheckWin(true);
}

namespace {
void FlushTarget(int lvWinTarget, EnumManager::LevelWinCondition kind, int total) {
    // The panel shows one target figure, so a counter that is not this level's target must not
    // overwrite it.
    if (lvWinTarget != int(kind)) return;
    if (GameUI* ui = GameUI::Live()) ui->FlushTopTargetNum(total);
}
}  // namespace

// Adds to the total rather than replacing it, as do the two methods below; callers pass the
// change, not the new sum.
void LevelNPCMgr::setGoldNum(int add) {
    goldNum += add;
    FlushTarget(lvWinTarget, EnumManager::LevelWinCondition::GoldNum, goldNum);
}

void LevelNPCMgr::setFavorNum(int add) {
    favorNum += add;
    FlushTarget(lvWinTarget, EnumManager::LevelWinCondition::FavorNum, favorNum);
}

void LevelNPCMgr::setOrderNum(int add) {
    orderNum += add;
    FlushTarget(lvWinTarget, EnumManager::LevelWinCondition::OrderNum, orderNum);
}


void LevelNPCMgr::CheckDeveloperWin() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::W) || !UDebugGate::IsDeveloperBuild()) return;
    if (GameUI* ui = GameUI::Live()) ui->ShowDeveloperWin(this);
}

// ---------------------------------------------------------------------------------------------
// Result

namespace {
using Lost = EnumManager::LevelLostCondition;
using ItemType = EnumManager::eItemType;
using FailKind = EnumManager::AdjustFailType;
}  // namespace

// Wraps a callback that may fire late. It runs f just if the panel is still alive and still holds
// this manager; self is merely compared until then, so a manager that has been replaced is not
// touched. The generic arguments let one wrapper serve callbacks with and without parameters. Its
// return type is deduced, so the definition has to stand above its uses.
template <class F>
auto LevelNPCMgr::Guarded(F f) {
    engine::Ref<GameUI> panel = GameUI::Live();
    return [panel, self = this, f](auto&&... args) {
        GameUI* ui = panel.get();
        if (!engine::IsAlive(ui) || ui->npcMgr.get() != self) return;
        f(std::forward<decltype(args)>(args)...);
    };
}

// A timed call of the level panel: it dies with the panel, runs on in a pause (the engine's time
// runs on) and never fires sooner than its delay after the moment it was asked for, so the result
// comes no sooner than 2.9 s after the test.
void LevelNPCMgr::Delayed(float delay, std::function<void()> fn) {
    // With no live panel the call is dropped, since nothing is there to time it.
    if (GameUI* ui = GameUI::Live()) ui->Invoke(Guarded(std::move(fn)), delay);
}

// Compares the counter chosen by failCondition with the row's single limit, discardCnt, which
// serves all four kinds of loss. With a limit of 3, two angry customers give None and the third
// gives NPCAngerNum.
Lost LevelNPCMgr::CheckLevelLostCondition() {
    if (!isCheckWin) return Lost::None;
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    // A missing or broken row would repeat its line every frame: once per level finds it.
    if (!row) {
        if (!lostTestReported_) TavroLog::Error("关卡数据获取失败");
        lostTestReported_ = true;
        return Lost::None;
    }
    const int limit = row->discardCnt;
    // There is no default case on purpose of the flow: an unknown number leaves the switch and
    // reaches the table error below.
    switch (static_cast<Lost>(failCondition)) {
        case Lost::None: return Lost::None;
        case Lost::StickNum: return stickFoodNum >= limit ? Lost::StickNum : Lost::None;
        case Lost::DiscardNum: return discardFoodNum >= limit ? Lost::DiscardNum : Lost::None;
        case Lost::NPCAngerNum: return npcAngerNum >= limit ? Lost::NPCAngerNum : Lost::None;
        case Lost::NPCAngerLeaveNum: return npcLeaveNum >= limit ? Lost::NPCAngerLeaveNum : Lost::None;
    }
    if (!lostTestReported_) TavroLog::Error("表格数据填写错误:", row->id);
    lostTestReported_ = true;
    return Lost::None;
}

// Notes the cause of a loss for the difficulty data, under level 0 if the row is missing.
void LevelNPCMgr::RecordLostCause(Lost lost) {
    FailKind kind = FailKind::NULL_;
    switch (lost) {
        case Lost::StickNum: kind = FailKind::食物糊了; break;
        case Lost::NPCAngerNum: kind = FailKind::NPC愤怒; break;
        case Lost::NPCAngerLeaveNum: kind = FailKind::NPC离场; break;
        default: return;  // a discard limit is not a difficulty cause
    }
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    UserDynDiManager::Instance().AddFailType(kind, row ? row->level : 0);
}

// Starts the result test once the level's limit is used up. In a customer-count level with NPCCnt
// 20 it returns at 19 departures and goes on at 20. After that isCheck stays false until
// OnUseItemClick reopens it, which also keeps Update from declaring a loss while the coins are
// being collected.
void LevelNPCMgr::CheckGameWin(ItemType failType) {
    GameUI* ui = GameUI::Live();
    if (ui && ui->isInLevelUp) return;
    if (levelType == int(EnumManager::elevelType::NpcCnt) && leaveNpcCnt < NPCCnt) return;
    if (!isCheck) return;  // one test at a time
    isCheck = false;
    gameWin = false;
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    // A special level has no target to test and settles without the coin steps.
    // CheckIsShowItemUseUI looks at specialLevel before gameWin, so setting gameWin afterwards
    // does not affect the screen chosen.
    if (row && row->specialLevel) {
        CheckIsShowItemUseUI(failType, Lost::None);
        gameWin = true;
        return;
    }
    // Kept in the member because OnGoldFlyEnd needs it after the delays, when the parameter is
    // long gone.
    this->failType = int(failType);
    // The verdict is taken now; the coin flights that follow do not compute it again.
    gameWin = CheckLevelIsWin();
    // The delayed step carries the number of its test. If a rescue raises resultTest_ in the
    // meantime, the numbers differ and the step is skipped.
    const int test = ++resultTest_;
    Delayed(kCollectDelay, [this, test] {
        if (test == resultTest_) CheckGoldVOState();
    });
}

// Compares the counter named by the level's target with the amount needed, and notes the cause
// when it falls short. A missing row counts as not won, while an unknown target kind counts as
// won, so a bad table entry does not block the player.
bool LevelNPCMgr::CheckLevelIsWin() {
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    if (!row) {
        TavroLog::Error("关卡数据获取失败");
        return false;
    }
    const std::string target = LevelDataSup::FindLevelTarget(row);
    const int type = UDataFormat::PartInt(target, 0);
    const int count = UDataFormat::PartInt(target, 1);
    int counter = 0;
    FailKind shortOf = FailKind::NULL_;
    switch (static_cast<EnumManager::LevelWinCondition>(type)) {
        case EnumManager::LevelWinCondition::GoldNum: counter = goldNum; shortOf = FailKind::金币不够; break;
        case EnumManager::LevelWinCondition::FavorNum: counter = favorNum; shortOf = FailKind::点赞不够; break;
        case EnumManager::LevelWinCondition::OrderNum: counter = orderNum; shortOf = FailKind::订单不够; break;
        default:
            TavroLog::Error("胜利条件填写错误：", row->id);
            return true;
    }
    // The rate the shown target and every payment use (0.8 on a replayed three-star coin level).
    const double rate = type == int(EnumManager::LevelWinCondition::GoldNum) ? LevelInfoManager::Instance().SpecialRate() : 1.0;
    // The cast drops the fraction: a target of 101 coins at rate 0.8 is 80.8, so 80 are enough.
    const int needed = int(rate * double(count));
    if (counter >= needed) return true;
    UserDynDiManager::Instance().AddFailType(shortOf, row->level);
    return false;
}

// Sends the coin piles that remain to the target icon. OnGoldFlyEnd follows for each pile that
// flies, or directly if there is none, because the result would otherwise never be reached.
void LevelNPCMgr::CheckGoldVOState() {
    GameUI* ui = GameUI::Live();
    engine::Transform* target = ui && ui->targetImg ? ui->targetImg->transform() : nullptr;
    bool flying = false;
    if (stuffMgr)
        for (NPCFoodGoldVO* pile : stuffMgr->GetNPCFoodGoldVO()) {
            if (!pile || pile->GetGoldState()) continue;
            flying = true;
            pile->SetGoldFlyAnim(target, Guarded([this] { OnGoldFlyEnd(); }));
        }
    if (!flying) OnGoldFlyEnd();
}

void LevelNPCMgr::OnGoldFlyEnd() {
    if (isAccount) return;
    const int test = resultTest_;
    // With several piles the first call settles the level; the later ones find it settled.
    Delayed(kResultDelay, [this, test] {
        // The number is needed besides isAccount, since a rescue clears that flag. Say two piles
        // of test 1 land apart: the first settles the level, a rescue raises the number to 2, and
        // the second pile's call, still holding 1, is ignored.
        if (isAccount || test != resultTest_) return;
        isAccount = true;
        CheckIsShowItemUseUI(static_cast<ItemType>(failType), Lost::None);
    });
}

// Picks the screen in a fixed order: special level, then win, then fail. The lose condition is
// None when the result comes from CheckGameWin rather than from the loss test in Update.
void LevelNPCMgr::CheckIsShowItemUseUI(ItemType failType, Lost lost) {
    // Over before any screen opens: a screen that answers at once (a rescue used in the same call)
    // then leaves the level running.
    if (GameUI* ui = GameUI::Live()) ui->SetGameSate(GameStateType::Over, true, false);
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    if (row && row->specialLevel) ShowSpecialSettle(lost);
    else if (gameWin) ShowLevelWin();
    else ShowLevelFail(failType, lost);
}

// The figure for the result screen follows the level's target; an unknown target kind falls back
// to the order count.
int LevelNPCMgr::TargetFigure() const {
    switch (static_cast<EnumManager::LevelWinCondition>(lvWinTarget)) {
        case EnumManager::LevelWinCondition::FavorNum: return favorNum;
        case EnumManager::LevelWinCondition::GoldNum: return goldNum;
        default: return orderNum;
    }
}

void LevelNPCMgr::ShowLevelWin() {
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    if (row && row->isAcLevel) LevelLinks::ActivitySettleShow(levelMgr, true);
    else LevelLinks::WinUIShow(levelMgr, TargetFigure(), true, this);
}

// A missed target goes straight to the rescue offer. A lose condition is presented first by the
// fail logic, which receives the offer as its follow-up.
void LevelNPCMgr::ShowLevelFail(ItemType failType, Lost lost) {
    this->failType = int(failType);
    if (lost == Lost::None) {
        OnFailUIClose();
        return;
    }
    FailConditionLogic::Instance().ExecuteFailLogic(lost, this, Guarded([this] { OnFailUIClose(); }));
}

// No rescue is offered here: with or without a lose condition to present, the path ends at the
// endless settlement.
void LevelNPCMgr::ShowSpecialSettle(Lost lost) {
    if (lost == Lost::None) {
        EndlessAccount::Show(levelMgr, this);
        return;
    }
    FailConditionLogic::Instance().ExecuteFailLogic(lost, this, Guarded([this] { OnCLoseFailUI(); }));
}

void LevelNPCMgr::OnFailUIClose() {
    // failType was stored by ShowLevelFail or CheckGameWin and tells the offer which kind of loss
    // to rescue. Both answers are guarded, as the player may reply after the panel has gone.
    LevelLinks::UseItemUIShow(static_cast<ItemType>(failType), Guarded([this] { OnCancleClick(); }),
                              Guarded([this](ItemType kind) { OnUseItemClick(kind); }), levelMgr);
}

void LevelNPCMgr::OnCLoseFailUI() { EndlessAccount::Show(levelMgr, this); }

void LevelNPCMgr::OnCancleClick() {
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    if (row && row->isAcLevel) LevelLinks::ActivitySettleShow(levelMgr, false);
    else LevelLinks::WinUIShow(levelMgr, TargetFigure(), false, this);
}

// Applies a rescue item: the level runs again, the use is counted, the limit that ended the level
// is extended or its counter cleared, and the result guards are reopened.
void LevelNPCMgr::OnUseItemClick(ItemType kind) {
    GameUI* ui = GameUI::Live();
    if (ui) ui->SetGameSate(GameStateType::Running, false, false);
    auto used = std::find_if(itemUseDic.begin(), itemUseDic.end(), [kind](const auto& e) { return e.first == int(kind); });
    if (used != itemUseDic.end()) used->second += 1;
    else itemUseDic.emplace_back(int(kind), 1);
    const UDataStage* stage = DataManagerShop::GetStageDataByType(int(kind));  // logged there when missing
    // With no shop row the effect is 0, so a target or time rescue extends nothing. The
    // lose-condition rescues below do not use it.
    const int effect = stage ? stage->itemEffect : 0;
    switch (kind) {
        case ItemType::Target_NotEnought:
            // With NPCCnt 20 and an effect of 5 the limit becomes 25, so the retest at the end
            // sees 20 departures as too few and play goes on.
            NPCCnt += effect;
            if (ui) ui->SetNPCTotleCnt(effect);
            break;
        case ItemType::TIME_NotEnough:
            if (ui) {
                ui->SetDownTime(effect);
                ui->SetShowLostUI();
            }
            // Lets AddNPC bring customers again: at a running time of 60 against a limit of 60 it
            // had stopped, and an effect of 30 opens it until 90.
            levelTime += float(effect);
            break;
        default:
            // The counter that lost the level must go back to 0; left at its limit, it would make
            // the next Update declare the same loss again.
            switch (static_cast<Lost>(failCondition)) {
                case Lost::StickNum:
                    DiffuseStickFood();
                    stickFoodNum = 0;
                    break;
                case Lost::DiscardNum: discardFoodNum = 0; break;
                case Lost::NPCAngerNum:
                    SetNPCSliderFull();
                    npcAngerNum = 0;
                    break;
                case Lost::NPCAngerLeaveNum:
                    SetNPCSliderFull();
                    npcLeaveNum = 0;
                    break;
                default: break;
            }
            break;
    }
    // Both flags and the test number change before the retest below, because CheckGameWin returns
    // while isCheck is false and must draw a number newer than the steps it replaces.
    isCheck = true;
    isAccount = false;
    ++resultTest_;  // a delayed step of the test just rescued does nothing
    // A limit used up while the lose condition was being shown (the clock's end, the last leave,
    // in the same frame) is tested again now: nothing else would test it, and the level would
    // run on without an end.
    if (ui && ui->isOpenDownTime && ui->showLostUI) CheckGameWin(ItemType::TIME_NotEnough);
    else if (levelType == int(EnumManager::elevelType::NpcCnt)) CheckGameWin(ItemType::Target_NotEnought);
}

// Empties the slots in state DISUSE on stations that are not food sources by isFood, going through
// as many slots as countMax gives. Missing station data counts as no slots.
void LevelNPCMgr::DiffuseStickFood() {
    if (!stuffMgr) return;
    for (auto& bind : stuffMgr->GetStuffBindVOList()) {
        if (!bind || bind->isFood) continue;
        const UDataStuff* data = bind->stuffData();
        const int count = data ? data->countMax : 0;
        for (int i = 0; i < count; ++i) {
            StuffItemVO* slot = bind->GetItemVO(i);
            if (slot && slot->GetItemState() == EnumManager::StuffItemState::DISUSE) slot->SetStuffActive(-1, false, true);
        }
    }
}

// Refills the waiting time of the occupied seats along with the counter reset, so customers who
// were about to run out do not bring the loss straight back.
void LevelNPCMgr::SetNPCSliderFull() {
    for (auto& seat : npcVOData)
        if (seat->state != NPCState::NONE) seat->SetWaitTimeFull(0);
}
