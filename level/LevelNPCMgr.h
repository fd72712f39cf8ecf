#pragma once
// LevelNPCMgr: the customers of the running level and the level's statistics. A plain object made
// and owned by the level panel (GameUI), which calls Init once the kitchen is built and Update each
// frame while the level runs; it goes with the panel.
//
// The frame step: nothing while the level is being settled (isAccount); new customers (AddNPC);
// each occupied seat's customer, in seat order; then the developer key W (developer builds only).
//
// Customers: up to four seats ("3D/NPCGroup/NPC" + 1..4 of the panel). After each interval
// (waveTime, spread by interValTime) a customer of a free kind takes a random free seat, unless
// no seat or kind is free or the level's limit is reached, when the turn is lost. Each kind is in
// at most one seat and comes back to the free kinds when its customer has walked out.
//
// Serving: CheckFood picks, among the customers waiting for the dish, the one with the least
// patience left (ties to the earlier arrival) and starts the dish's flight to its bubble. The
// combo counts dishes landing within boubleHitTime of each other, up to kMaxDoubleHit.
//
// The end of a leave (OnFlyEnd) runs once per leaving customer: at once for a customer who pays
// nothing, else when its coins land, whichever flight collects them.
//
// Result. The lose test (CheckLevelLostCondition) runs each frame from the step; the customer
// step acts on a broken condition only while no result test is pending (isCheck), and records its
// cause with the dynamic difficulty then, once per loss. The result test (CheckGameWin) runs when
// the level's limit is used up: the clock's end, the end of the last leave of a customer-count
// level, the panel's resume; a second test while one is pending does nothing. An endless level
// is settled at once; any other decides its target (CheckLevelIsWin), collects the counter's coins
// 0.5 s later (CheckGoldVOState) and shows the result 2.4 s after they land.
//
// Showing the result (CheckIsShowItemUseUI): the level state becomes Over first, then the
// endless settle, the result screen as won, or the loss: the fail banner for a broken condition
// (FailConditionLogic), then the rescue offer. A rescue item used (OnUseItemClick) gives the
// level more customers, more time or a cleared lose counter and lets it run again; declined
// (OnCancleClick), the result screen opens as lost. Every action handed to a screen or a delayed
// call does nothing once the level panel has gone.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/EnumManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "level/npc/NPCModelVO.h"
#include "level/npc/NPCVO.h"

class GameLevelMgr;
class LevelStuffMgr;

class LevelNPCMgr {
public:
    GameLevelMgr* levelMgr = nullptr;
    LevelStuffMgr* stuffMgr = nullptr;
    int curNpcNum = 0;        // customers created so far
    float levelRunTime = 0;   // seconds the level has run
    int leaveNpcCnt = 0;      // customers gone (happy or angry)
    int lvWinTarget = 0;      // LevelWinCondition of the level
    int levelType = 2;        // elevelType of the current variant
    bool isAccount = false;   // the level is being settled
    int goldNum = 0;          // coins earned
    float levelTime = 0;      // seconds during which customers come (timed levels)
    int NPCCnt = 0;           // customers of the level (customer-count levels)
    // Rescue items used in this level: (item kind, times), as CalculateGameItemUseCnt takes them.
    std::vector<std::pair<int, int>> itemUseDic;
    int failCondition = 0;    // LevelLostCondition of the current variant
    bool isCheckWin = true;   // the lose test is active
    bool isCheck = true;      // no result test is pending
    bool gameWin = false;     // outcome of the last target test
    int failType = 0;         // eItemType of the pending loss
    // The kitchen's counts for the lose conditions StickNum and DiscardNum, and the objects the
    // lose banner points at: the last burnt item and the button of the last place thrown away.
    int stickFoodNum = 0;
    engine::Ref<engine::GameObject> foodStickObj;
    int discardFoodNum = 0;
    engine::Ref<engine::GameObject> foodDiscardObj;

    // ---- customers
    static constexpr int kSeats = 4;
    static constexpr int kMaxDoubleHit = 5;
    std::vector<std::unique_ptr<NPCModelVO>> npcModelList;  // kinds free to come
    std::vector<std::unique_ptr<NPCVO>> npcVOData;          // the seats
    engine::Ref<engine::Transform> npcGroupTrans;
    std::vector<int> npcShowList;  // occupied seats, in order of arrival
    std::vector<int> npcHideList;  // free seats
    float createNPCTime = 0;       // the current interval until the next customer
    float gapTime = 0;             // seconds since the last customer or lost turn
    double hitTime = 0;            // game time of the last dish landed, for the combo

    // ---- statistics
    int doubleHitNum = 0;
    float doubleGoldNum = 0;  // the part of the coins earned through combos
    int favorNum = 0;
    int orderNum = 0;
    int npcAngerNum = 0;
    engine::Ref<engine::GameObject> angerModelObj;
    int npcLeaveNum = 0;
    engine::Ref<engine::GameObject> LeaveModelObj;

    LevelNPCMgr() = default;
    LevelNPCMgr(const LevelNPCMgr&) = delete;
    LevelNPCMgr& operator=(const LevelNPCMgr&) = delete;

    static constexpr float kCollectDelay = 0.5f;  // result test to collecting the counter's coins
    static constexpr float kResultDelay = 2.4f;   // coins landed to the result

    void Init();
    void Update(float dt);

    // ---- result (see the header)
    // The broken lose condition, None while it holds, while the lose test is paused or without a
    // level row (logged). Records nothing.
    EnumManager::LevelLostCondition CheckLevelLostCondition();
    // The result test (the clock with TIME_NotEnough, the end of a leave and the panel's resume
    // with Target_NotEnought).
    void CheckGameWin(EnumManager::eItemType failType);
    // The target test: the counter of the target type against the target count times the level's
    // SpecialRate. A miss records its cause; an unknown type counts as won, no row as lost.
    bool CheckLevelIsWin();
    // Every coin pile still holding coins flies to the target icon; the result follows.
    void CheckGoldVOState();
    // The counter's coins have landed: the result 2.4 s later, unless the level is settled by then.
    void OnGoldFlyEnd();
    void CheckIsShowItemUseUI(EnumManager::eItemType failType, EnumManager::LevelLostCondition lost);
    void ShowLevelWin();
    void ShowLevelFail(EnumManager::eItemType failType, EnumManager::LevelLostCondition lost);
    void ShowSpecialSettle(EnumManager::LevelLostCondition lost);
    // The fail banner has closed: the rescue offer.
    void OnFailUIClose();
    // The fail banner of an endless level has closed: the endless settle.
    void OnCLoseFailUI();
    // The rescue offer declined: the result screen as lost.
    void OnCancleClick();
    // A rescue item of that kind used: the level goes on with a new limit or a cleared counter.
    void OnUseItemClick(EnumManager::eItemType kind);
    // Clears every burnt item on the stations (not the dish stations).
    void DiffuseStickFood();
    // Every present customer's patience becomes full.
    void SetNPCSliderFull();
    // The counter of the level's target type: the result figure.
    int TargetFigure() const;
    // The player hands over a finished dish from `from`: true when a customer takes it.
    bool CheckFood(int foodId, engine::Transform* from);
    // A dish has landed in its bubble: the combo goes on or starts again.
    void CalculateDoubleHit();
    // Frees a seat whose customer has walked out; its kind comes back to the free kinds.
    void HideNPC(NPCVO* seat);
    // The end of a customer's leave.
    void OnFlyEnd();
    const std::vector<std::unique_ptr<NPCVO>>& GetAllNpcVO() const { return npcVOData; }
    void IsCheckWin(bool check) { isCheckWin = check; }

    // Counters, each adding its argument; coins, likes and orders refresh the target display when
    // they are the level's target.
    void setGoldNum(int add);
    void setFavorNum(int add);
    void setOrderNum(int add);
    void DoubleGoldNum(float add) { doubleGoldNum += add; }
    void setNpcAngerNum(int add) { npcAngerNum += add; }
    void setNpcLeaveNum(int add) { npcLeaveNum += add; }
    void npcLeaveAllNum(int add) { leaveNpcCnt += add; }
    void foodStickNum(int add) { stickFoodNum += add; }
    void foodDiscardNum(int add) { discardFoodNum += add; }
    void foodSticlObj(engine::GameObject* obj) { foodStickObj = obj; }
    void foodDisObj(engine::GameObject* obj) { foodDiscardObj = obj; }
    void SetLeaveModelObj(engine::GameObject* model) { LeaveModelObj = model; }
    // At most kMaxDoubleHit; refreshes the panel's combo display.
    void SetDoubleHitNum(int num);
    int GetDoubleHitNum() const { return doubleHitNum; }
    float DoubleGoldNum() const { return doubleGoldNum; }
    // A combo past the end of the panel's combo table: logged once per level.
    void ReportShortComboTable(int combo);

    const std::vector<std::pair<int, int>>& ItemUseDic() const { return itemUseDic; }
    float GetGameRunTime() const { return levelRunTime; }
    int GetGoldNum() const { return goldNum; }
    int TotleNpcNum() const { return curNpcNum; }
    int LevelType() const { return levelType; }
    bool GetIsAccount() const { return isAccount; }
    bool IsCheck() const { return isCheck; }

private:
    // New customers.
    void AddNPC(float dt);
    // The customer who gets the dish; null when none waits for it.
    NPCVO* GetConditionNPCData(int foodId);
    // The bubble has received a dish for the seat.
    void OnFoodFlyEnd(NPCVO* seat);
    void NextInterval();
    bool shortComboReported_ = false;
    bool lostTestReported_ = false;  // the lose test's row error, logged once per level
    // Counts result tests and rescues: a delayed step of an older test does nothing.
    int resultTest_ = 0;
    // The cause of a broken lose condition, for the dynamic difficulty.
    void RecordLostCause(EnumManager::LevelLostCondition lost);
    // An action that runs only while this manager's level panel lives.
    template <class F>
    auto Guarded(F f);
    void Delayed(float delay, std::function<void()> fn);
    // The key W: the level is Over and shown as won with 9999 as its figure (developer builds).
    void CheckDeveloperWin();
};
