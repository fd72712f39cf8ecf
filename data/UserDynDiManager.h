#pragma once
// UserDynDiManager: dynamic difficulty. Wins and losses are counted in the store with the causes
// of the losses; at every level start the history becomes six correction factors that level play
// applies. The rules keep their signs as designed (a likes shortfall shortens the making time,
// an orders target on a streak lengthens nothing), so a change there is a design change.
//
// Stored records (ints unless said):
//   "UserFailCount"          losses since the last win
//   "UserFailCount" + cause  losses of that cause (its decimal digit) since the last win
//   "UserFailType"           every cause recorded so far, each once, joined by '_'
//   "UserFailLevel"          level number of the last loss with a cause; 0 after a win
//   "UserWinCount"           wins since the last loss
#include <string>

#include "data/EnumManager.h"
#include "data/UDataLevel.h"
#include "framework/TavroInstanceEasy.h"

class UserDynDiManager : public TavroInstanceEasy<UserDynDiManager> {
public:
    static constexpr int MaxFailCount = 1;  // easing needs more losses than this
    static constexpr int MaxWinCount = 1;   // tightening needs more wins than this

    float coinFix = 0;       // coins × (1 + coinFix)
    float favourFix = 0;     // dish making time × (1 + favourFix)
    float npcOrderFix = 0;   // weight moved from one-dish to three-dish orders (× total)
    float npcAngerFix = 0;   // seconds off a customer's anger time
    float foodBurntFix = 0;  // shown in the test view only
    float npcWaiteFix = 0;   // seconds off a customer's waiting time
    EnumManager::FixType curFixType = EnumManager::FixType::无;

    // Recomputes the factors at a level start; levelType is the level's elevelType (1 customer
    // count, 2 time), levelTage its win target (LevelWinCondition). A special level gets none.
    void AdjustUserDiff(const UDataLevel* levelData, int levelType, int levelTage);
    // Counts a loss; a cause other than NULL_ is listed, counted and remembers levelID.
    void AddFailType(EnumManager::AdjustFailType failType, int levelID);
    // After a result: a loss ends the win streak; a win zeroes the loss history and counts the win.
    void ResetAdjust(bool isFail);
    void AddSuccessType();
    void ResetFixData();
    // Text of the pause screen's test view.
    std::string TestShowFixInfo() const;
};
