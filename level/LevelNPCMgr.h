#pragma once
// LevelNPCMgr: the customers of the running level and the level's statistics. A plain object made
// and owned by the level panel (GameUI), which calls Init once the kitchen is built and Update each
// frame while the level runs; it goes with the panel.
//
// The frame step: nothing while the level is being settled (isAccount); the customers' time
// (levelRunTime) runs while customers may come (not with the panel's `test` switch, nor while a
// forced tutorial holds its first customer); then the developer key W (developer builds only).
#include <utility>
#include <vector>

#include "data/EnumManager.h"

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

    LevelNPCMgr() = default;
    LevelNPCMgr(const LevelNPCMgr&) = delete;
    LevelNPCMgr& operator=(const LevelNPCMgr&) = delete;

    void Init();
    void Update(float dt);
    // The result test (the clock with TIME_NotEnough, the end of a leave and the panel's resume
    // with Target_NotEnought).
    void CheckGameWin(EnumManager::eItemType failType);

    const std::vector<std::pair<int, int>>& ItemUseDic() const { return itemUseDic; }
    float GetGameRunTime() const { return levelRunTime; }
    int GetGoldNum() const { return goldNum; }
    int TotleNpcNum() const { return curNpcNum; }
    int LevelType() const { return levelType; }
    bool GetIsAccount() const { return isAccount; }
    bool IsCheck() const { return isCheck; }

private:
    // New customers; for now the clock of the customers' time only.
    void AddNPC(float dt);
    // The key W: the level is Over and shown as won with 9999 as its figure (developer builds).
    void CheckDeveloperWin();
};
