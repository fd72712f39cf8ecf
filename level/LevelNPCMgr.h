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
    bool gameWin = false;
    // The kitchen's counts for the lose conditions StickNum and DiscardNum, and the objects the
    // lose banner points at: the last burnt item and the button of the last place thrown away.
    int foodStickNum = 0;
    engine::Ref<engine::GameObject> foodSticlObj;
    int foodDiscardNum = 0;
    engine::Ref<engine::GameObject> foodDisObj;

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

    void Init();
    void Update(float dt);
    // The result test (the clock with TIME_NotEnough, the end of a leave and the panel's resume
    // with Target_NotEnought).
    void CheckGameWin(EnumManager::eItemType failType);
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
    // The key W: the level is Over and shown as won with 9999 as its figure (developer builds).
    void CheckDeveloperWin();
};
