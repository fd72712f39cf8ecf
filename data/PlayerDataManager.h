#pragma once
// PlayerDataManager: player state shared by many screens: the current chapter, the win flag of
// the last level, the energy (item 3 of the counters, capped at maxPower) and the flags of
// purchases, VIP and video counts. Static; main thread only.
//
// Energy: every path that would leave more than maxPower stores maxPower and clears
// "UsePowerTime" (a full bar never regenerates); a stored value above the cap is cut back the
// first time it is read. Negative values are not clamped.
#include <string>
#include <string_view>

#include "data/EnumManager.h"

class PlayerDataManager {
public:
    // Current chapter number, 1 at start; written only through ChapterDataManager::SetChapter,
    // which keeps ChapterDataManager's own current chapter equal to it. Activity chapters use
    // their ids (from 21001).
    static inline int curChapter = 1;
    // Set by the result screen after every settled level; the chapter map clears it.
    static inline bool isGameWin = false;

    static constexpr const char* guideStep = "guideStep";
    static constexpr const char* LastLoginTime = "LastLoginTime";
    static constexpr const char* UsePowerTime = "UsePowerTime";

    static constexpr int maxPower = 5;
    static constexpr int recoverTime = 1500;
    static constexpr int MaxVideoCount = 5;
    static constexpr int TIMEGIFTDUR = 6;
    static constexpr int ADTIMEGIFTTIME = 30;
    static constexpr int NEXTTIMEGIFT = 2;
    static constexpr int ALLVIDEOITEMCOUNT = 3;
    static constexpr int MaxBounceCount = 50;
    static constexpr int FailBounceCount = 2;
    static constexpr int BouncePlayCount = 5;

    // ---- energy
    static int GetGamePower();
    // Above maxPower: clears "UsePowerTime" and stores maxPower; else stores powerNum
    // (DataManager::setCount(3, …), listeners notified).
    static void SetGamePower(int powerNum);
    static void AddGamePower(int addNum);
    // "" when absent.
    static std::string GetUsePowerTime();
    static void SetUsePowerTime(std::string_view time);
    static std::string GetGameLastLoginTime();
    static void SetGameLastLoginTime(std::string_view time);

    // ---- tutorial (the same record as DataManagerGuide; the step never goes back)
    static int GetGuideStep();
    static void SetGuideStep(int step);

    // ---- videos, VIP, purchases
    static void AddFreeVideoCount();
    static bool isCanFreeEnergy();  // "FreeEnergyCount" < 3
    static void SetPlayerVip();
    static bool IsVip();
    // Counts only for a paying player (UserJudgeManager::IsPayUser).
    static void AddMaxVideoCount();
    static bool IsGetMaxCount();  // "RecordMaxVideoCount" > 4
    static void SetFirstCharge();
    static bool IsFirstCharge();
    // NULL_: the plain "RecodeUserFirstCharge" flag; else "RecodeUserFirstCharge" + the ItemID
    // member name (decimal text for an id without a member).
    static void SetUserBuyCharge(EnumManager::ItemID giftID);
    static bool IsAlredyBuyCharge(EnumManager::ItemID giftID);
    static void SetBounceGiftOneGame(bool isBounce);
    static bool IsBounceGiftOneGame();

    static std::string BuyChargeKey(EnumManager::ItemID giftID);
};
