#pragma once
// AutoRankDataManager: the idle mode's ranking contest, fully simulated on the device. In a
// three-day season the player's income per second is ranked against 49 rivals made here; at the
// season's end the player's rank picks one of four reward tiers of the base config, paid in items.
//
//   start-up  Init (= ReadLoaclName + ParseRewardData; DataManager::Init runs the two)
//   season    IsApplyRank, SetApplyRank, IsRankEnd, GetEndSeconds,     "IsApplyAutoRank",
//             SetVirDataTime, SetEndTime, ResetScoendData                "AutoRankIntervalTime" (sign-up),
//                                                                        "AutoRankStartTime" (the END)
//   table     GetRankDataList, GetUserRank, AddMyRank, GetIntervalTime,  "AutoAlreadyChangeTime",
//             AddVirtualNpc, RandomName, RandonHead, HasVirName,         "AutoAirNPCName", "AutoAirNPCHead",
//             ParseVirNpcName, ParseVirHead, ParseVirNpcBenefit          "AutoAirNPCBene" (";" lists)
//   rewards   GetRankRewardList, GetCurRankReward, RankTierIndex, PayRankReward
//
// Season. Signing up stores now as the sign-up moment and the end three days later; the season
// is over once the end has passed (or when no end is stored). Leaving (after the result) clears
// the rivals. Nothing ends a season by itself: the views notice the end and settle it, however
// late.
//
// Rivals. The first look of a season makes 49 rivals: a head 1..20, a name drawn without
// repeats from the name list's first 50 lines, an income of the player's income per second times
// 0.9..1.2; their starting incomes are stored. Each look counts the whole hours since sign-up,
// h (0..71). While the process keeps them, every new hour since the last growth multiplies each
// rival by u × hours + 1 (u uniform 0.1..1 per rival), so growth compounds; after a restart the
// rivals are rebuilt from the stored starting incomes times u × h + 1, one factor for all hours.
// The table is sorted by income, highest first; equal incomes keep the order of the previous
// look, and the player, re-added at the end of each look, stands below rivals of equal income,
// so rows never swap places between two looks without a change of income.
//
// Faults mended, each with a log line:
//   - names: a missing or empty name list gives the rivals the names "Chef 1".."Chef 49"; a
//     list shorter than 50 is reported at reading, and one shorter than the 49 rivals is used up
//     and then drawn again (names repeat); a ';' in a name (the stored list's separator) becomes
//     a space; blank lines are left out.
//   - stored rivals whose three lists differ in length, hold other than 49 entries, or hold an
//     empty name, a head outside 1..20 or an income that is not a finite number ≥ 0: a new field
//     is made (and stored) in their place.
//   - a missing or unreadable sign-up moment while signed up: rebuilt as the end less three days
//     (and stored); with no readable end either, the season counts 0 hours.
//   - a stored hour count that does not read or lies outside 0..71: taken as the current hour
//     (no growth at that look) and rewritten.
//   - a clock set back: hours before the sign-up count as 0; fewer hours than at the last growth
//     grow nothing and keep the stored count (rivals never shrink, no hour is counted twice); an
//     end more than three days ahead is brought back to three days from now.
//   - signing up while already signed up (a double tap, or an unsettled season) changes nothing,
//     so a running season is neither lengthened nor restarted; a sign-up starts from a clean
//     field and an hour count of 0.
//   - reward tiers: a config with fewer than four tiers gets empty tiers (those ranks are paid
//     nothing), extra tiers are dropped, a reward with a count ≤ 0 is left out (paying it would
//     take items away); no config row at all gives four empty tiers.
//   - a rank below 1 gets the lowest tier.
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "framework/TavroInstanceEasy.h"

class AutoRankDataManager : public TavroInstanceEasy<AutoRankDataManager> {
public:
    using AutoRankData = DataClassManager::AutoRankData;
    using RewardTier = std::vector<ACBirthRewadData>;

    static constexpr const char* kNamePath = "data/name/Name";
    static constexpr const char* kFallbackName = "Chef ";  // + 1..49
    static constexpr int kRivalCount = 49;
    static constexpr int kNamePool = 50;     // names are drawn from the list's first 50 lines
    static constexpr int kHeadCount = 20;    // heads 1..20
    static constexpr int kSeasonDays = 3;
    static constexpr int kSeasonSeconds = kSeasonDays * 24 * 3600;
    static constexpr int kMaxHour = kSeasonDays * 24 - 1;  // 71: a full season still counts 71 hours
    static constexpr int kTierCount = 4;

    // ---- start-up
    void Init();
    // The lines of the text resource "data/name/Name" into randomNameList (blank lines and
    // surrounding white space left out); a missing resource logs and leaves the list empty.
    void ReadLoaclName();
    // The base config's autoRewardStr into rewardDataList: always exactly four tiers.
    void ParseRewardData();

    // ---- season
    bool IsApplyRank() const;
    // true: signs up (sign-up moment now, end three days on, hour count 0, a clean field); refused
    // while signed up. false: leaves, clearing the stored rivals and the table.
    void SetApplyRank(bool isApply);
    // Seconds until the season's end (≤ 0 once passed, −1 when no end is stored); an end more than
    // three days ahead is stored back at three days from now first.
    int GetEndSeconds();
    bool IsRankEnd() { return GetEndSeconds() <= 0; }
    void SetVirDataTime();  // the sign-up moment: now
    void SetEndTime();      // the end: three days after the stored end while it lies ahead, else after now
    // Clears the stored rival lists, the table and the used names.
    void ResetScoendData();

    // ---- table
    // The season's 50 entries, highest income first: AddMyRank, GetIntervalTime, AddVirtualNpc,
    // then the sort. The reference stays valid until the next call.
    const std::vector<AutoRankData>& GetRankDataList();
    // The player's place in GetRankDataList(), from 1.
    int GetUserRank();
    // The player's entry, taken out of the table and appended again with today's income, name,
    // title and head.
    void AddMyRank();
    // Whole hours since sign-up, 0..71; sets changeTimeValue to the hours since the last growth
    // (0 when none) and stores the new hour count.
    int GetIntervalTime();
    // Fills the rivals when the table holds only the player (rebuilt from the stored ones, else a
    // new field), else grows them by changeTimeValue hours. hour: GetIntervalTime()'s value.
    void AddVirtualNpc(int hour);
    // A name not yet used in this generation (see the header for short lists).
    std::string RandomName();
    static int RandonHead();  // uniform 1..20
    bool HasVirName() const;  // stored rivals exist
    // The stored lists; empty when one of their entries does not read (see the header).
    std::vector<std::string> ParseVirNpcName() const;
    std::vector<int> ParseVirHead() const;
    std::vector<double> ParseVirNpcBenefit() const;

    // ---- rewards
    const std::vector<RewardTier>& GetRankRewardList() const { return rewardDataList; }
    // Tier 0 for rank 1, 1 for ranks 2..10, 2 for 11..30, 3 for every lower rank.
    static int RankTierIndex(int rank);
    // The tier of that rank; empty before ParseRewardData.
    const RewardTier& GetCurRankReward(int rank) const;
    // Grants every reward of the rank's tier with DataManager::addCount; returns what was paid.
    RewardTier PayRankReward(int rank) const;

    std::vector<AutoRankData> rankDataList;
    std::vector<std::string> randomNameList;
    std::vector<int> readyRadomName;  // indices into randomNameList used in this generation
    std::vector<RewardTier> rewardDataList;
    int changeTimeValue = 0;
    // Older names of randomNameList and rewardDataList, still read by the start-up checks.
    std::vector<std::string>& nameList = randomNameList;
    std::vector<RewardTier>& rewardData = rewardDataList;

private:
    void NewField();
    void StoreField() const;
    // Reads the sign-up moment, rebuilding it from the end when it is missing while signed up.
    void CheckSignUpMoment();
};
