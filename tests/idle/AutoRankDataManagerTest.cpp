// The idle ranking: a season from sign-up to reward, the rivals and their growth by the hour,
// restarts, the table order and the player's rank, the reward tiers, and the stored data and
// content faults it mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "IdleTables.h"
#include "data/DataManager.h"
#include "data/DataManagerTime.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataFormat.h"
#include "data/UserDataManager.h"
#include "engine/services/Resources.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempDir.h"
#include "framework/UDataManager.h"
#include "framework/UNumberText.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoDataSup.h"
#include "idle/AutoRankDataManager.h"

namespace {

using engine::LogType;
using engine::WallClock;
using Rank = AutoRankDataManager;
using Entry = DataClassManager::AutoRankData;

constexpr double kIncome = 100;  // the player's income per second on the test street
constexpr double kHour = 3600;

std::vector<std::string> Pieces(const char* key) {
    const std::string text = UPlayerUtils::GetString(key, "");
    std::vector<std::string> out;
    for (std::string_view p : UDataFormat::Split(text, ';')) out.emplace_back(p);
    return out;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ";" : "") + parts[i];
    return out;
}

class AutoRankDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Street();
        ASSERT_DOUBLE_EQ(AutoBuildDataManager::Instance().GetAllBuildSecBene(), kIncome);
        rank().Init();  // the shipped names and base config
        EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
        h.log.Clear();
    }
    // One open building earning 100 a second.
    static void Street() {
        idletest::UseBuildings({{23001, 1, 50, 1.15, kIncome, 100, 1.6, 1, 0.05, "10_1_2"}});
        AutoBuildDataManager::Instance().Init();
        AutoDataSup::SetOpen(*UDataManager::GetValueById<UDataAuto>(23001));
    }
    // Quits and starts the game again at the same moment.
    void Relaunch() {
        engine::DateTime now = WallClock::Now();
        h.Restart();
        WallClock::Set(now);
        Street();
        rank().Init();
    }
    static void UseTiers(const std::string& autoRewardStr) {
        ASSERT_TRUE(UDataManager::ParseConfig(
            "UDataBaseConfig", "[{\"id\": 26001, \"name\": \"\", \"autoRewardStr\": \"" + autoRewardStr +
                                   "\", \"baseBuffCost\": 100, \"buffCostC\": 2}]"));
        rank().ParseRewardData();
    }
    // Rivals "R1".."R49" with heads 1..20 and these starting incomes, stored as a season keeps them.
    static void StoreRivals(const std::vector<double>& incomes) {
        std::vector<std::string> names, heads, benefits;
        for (size_t i = 0; i < incomes.size(); ++i) {
            names.push_back("R" + std::to_string(i + 1));
            heads.push_back(std::to_string(i % 20 + 1));
            benefits.push_back(UNumberText::FormatDouble(incomes[i]));
        }
        UPlayerUtils::Save(PlayerPrefKey::AutoAirNPCName, Joined(names));
        UPlayerUtils::Save(PlayerPrefKey::AutoAirNPCHead, Joined(heads));
        UPlayerUtils::Save(PlayerPrefKey::AutoAirBene, Joined(benefits));
        rank().rankDataList.clear();
    }
    static Rank& rank() { return Rank::Instance(); }
    // The rivals' incomes by name, from a fresh look at the table.
    static std::map<std::string, double> Incomes() {
        std::map<std::string, double> out;
        for (const Entry& e : rank().GetRankDataList())
            if (!e.isUser) out[e.nick] = e.benefit;
        return out;
    }
    static std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (const Entry& e : rank().GetRankDataList()) out.push_back(e.isUser ? "<me>" : e.nick);
        return out;
    }
    // Every rival's growth from `before` to `after` lies in [low, high].
    static void ExpectGrowth(const std::map<std::string, double>& before, const std::map<std::string, double>& after,
                             double low, double high) {
        ASSERT_EQ(after.size(), before.size());
        std::set<double> factors;
        for (const auto& [nick, income] : before) {
            ASSERT_TRUE(after.count(nick)) << nick;
            double f = after.at(nick) / income;
            EXPECT_GE(f, low * (1 - 1e-6)) << nick;
            EXPECT_LE(f, high * (1 + 1e-6)) << nick;
            factors.insert(f);
        }
        if (high > low) {
            EXPECT_GT(factors.size(), 1u);  // each rival draws its own factor
        }
    }
    static int StoredHour() { return UPlayerUtils::GetInt(PlayerPrefKey::AutoAlreadyChangeTime, -1); }

    engine::testkit::Harness h;
};

// ---- main paths

TEST_F(AutoRankDataManagerTest, ASeasonFromSignUpToReward) {
    UseTiers("1_500|1_100,25_3|1_50|1_10,25_1");
    EXPECT_FALSE(rank().IsApplyRank());
    EXPECT_TRUE(rank().IsRankEnd());  // no season stored

    rank().SetApplyRank(true);
    EXPECT_TRUE(rank().IsApplyRank());
    EXPECT_FALSE(rank().IsRankEnd());
    EXPECT_EQ(rank().GetEndSeconds(), Rank::kSeasonSeconds);

    // First look: 49 rivals around the player's income, named from the list's first 50 lines.
    const std::vector<Entry> table = rank().GetRankDataList();
    ASSERT_EQ(table.size(), 50u);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), [](auto& a, auto& b) { return a.benefit > b.benefit; }));
    const std::vector<std::string> pool(rank().randomNameList.begin(), rank().randomNameList.begin() + Rank::kNamePool);
    std::set<std::string> names;
    int above = 0, users = 0;
    for (const Entry& e : table) {
        if (e.isUser) {
            ++users;
            EXPECT_DOUBLE_EQ(e.benefit, kIncome);
            EXPECT_EQ(e.rank, UserDataManager::Instance().UserRank());
            EXPECT_EQ(e.headIcon, UserDataManager::Instance().UserHead());
            continue;
        }
        names.insert(e.nick);
        EXPECT_NE(std::find(pool.begin(), pool.end(), e.nick), pool.end()) << e.nick;
        EXPECT_GE(e.headIcon, 1);
        EXPECT_LE(e.headIcon, 20);
        EXPECT_GE(e.benefit, 0.9 * kIncome * (1 - 1e-6));
        EXPECT_LE(e.benefit, 1.2 * kIncome * (1 + 1e-6));
        above += e.benefit > kIncome;
    }
    EXPECT_EQ(users, 1);
    EXPECT_EQ(names.size(), 49u);  // no name twice
    EXPECT_EQ(rank().GetUserRank(), above + 1);

    // The field is stored in creation order: name i, head i, starting income i.
    auto storedNames = Pieces(PlayerPrefKey::AutoAirNPCName);
    auto storedHeads = Pieces(PlayerPrefKey::AutoAirNPCHead);
    auto storedBene = Pieces(PlayerPrefKey::AutoAirBene);
    ASSERT_EQ(storedNames.size(), 49u);
    ASSERT_EQ(storedHeads.size(), 49u);
    ASSERT_EQ(storedBene.size(), 49u);
    for (size_t i = 0; i < 49; ++i) {
        auto it = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.nick == storedNames[i]; });
        ASSERT_NE(it, table.end());
        EXPECT_EQ(std::to_string(it->headIcon), storedHeads[i]);
        EXPECT_EQ(UNumberText::FormatDouble(it->benefit), storedBene[i]);
    }

    // Three days on the season is over; by then every rival has outgrown an idle player.
    WallClock::Advance(Rank::kSeasonSeconds - 1);
    EXPECT_FALSE(rank().IsRankEnd());
    WallClock::Advance(1);
    EXPECT_TRUE(rank().IsRankEnd());
    int place = rank().GetUserRank();
    EXPECT_EQ(place, 50);
    int coins = DataManager::getCount(1), gems = DataManager::getCount(25);
    EXPECT_EQ(rank().PayRankReward(place), (Rank::RewardTier{{1, 10}, {25, 1}}));
    EXPECT_EQ(DataManager::getCount(1), coins + 10);
    EXPECT_EQ(DataManager::getCount(25), gems + 1);

    // Leaving clears the season; the next sign-up makes a new field.
    rank().SetApplyRank(false);
    EXPECT_FALSE(rank().IsApplyRank());
    EXPECT_FALSE(rank().HasVirName());
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::AutoAirNPCHead, "x"), "");
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::AutoAirBene, "x"), "");
    EXPECT_TRUE(rank().rankDataList.empty());
    rank().SetApplyRank(true);
    EXPECT_EQ(StoredHour(), 0);
    EXPECT_EQ(rank().GetRankDataList().size(), 50u);
    EXPECT_LE(rank().GetRankDataList().front().benefit, 1.2 * kIncome * (1 + 1e-6));  // not grown
    EXPECT_EQ(h.log.Count(LogType::Error) + h.log.Count(LogType::Warning), 0) << h.log.Text();
}

TEST_F(AutoRankDataManagerTest, RivalsGrowOnlyWithNewHoursAndCompound) {
    rank().SetApplyRank(true);
    const auto start = Incomes();
    WallClock::Advance(0.5 * kHour);
    EXPECT_EQ(Incomes(), start);  // the same hour: nobody grows
    EXPECT_EQ(StoredHour(), 0);

    WallClock::Advance(4.5 * kHour);
    const auto five = Incomes();
    ExpectGrowth(start, five, 1.5, 6);  // u × 5 + 1
    EXPECT_EQ(StoredHour(), 5);
    EXPECT_EQ(Incomes(), five);

    WallClock::Advance(kHour);
    ExpectGrowth(five, Incomes(), 1.1, 2);  // one more hour on top of the grown incomes

    // The player is never grown, and the stored starting incomes stay as they were.
    EXPECT_DOUBLE_EQ(rank().GetRankDataList()[rank().GetUserRank() - 1].benefit, kIncome);
    std::vector<std::string> stored = Pieces(PlayerPrefKey::AutoAirBene);
    std::vector<std::string> names = Pieces(PlayerPrefKey::AutoAirNPCName);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(stored[i], UNumberText::FormatDouble(start.at(names[i])));
}

TEST_F(AutoRankDataManagerTest, ARestartRebuildsRivalsWithOneFactorForAllHours) {
    struct Case { double hours; double low, high; };
    const Case cases[] = {
        {0.5, 1, 1},     // within the first hour: as stored
        {10, 2, 11},     // u × 10 + 1
        {80, 8.1, 72},   // 80 hours count as 71
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        rank().SetApplyRank(false);
        rank().SetApplyRank(true);
        engine::DateTime signUp = WallClock::Now();
        const auto start = Incomes();
        WallClock::Set(signUp.AddHours(c.hours / 2));
        Incomes();  // grown in this run, which a restart forgets
        std::vector<std::string> heads = Pieces(PlayerPrefKey::AutoAirNPCHead);

        WallClock::Set(signUp.AddHours(c.hours));
        Relaunch();
        ExpectGrowth(start, Incomes(), c.low, c.high);
        EXPECT_EQ(Pieces(PlayerPrefKey::AutoAirNPCHead), heads);
        std::vector<std::string> names = Pieces(PlayerPrefKey::AutoAirNPCName);
        for (const Entry& e : rank().rankDataList) {
            if (e.isUser) continue;
            size_t i = std::find(names.begin(), names.end(), e.nick) - names.begin();
            ASSERT_LT(i, names.size());
            EXPECT_EQ(std::to_string(e.headIcon), heads[i]);
        }
        WallClock::Set(signUp);  // the next case signs up afresh from here
    }
}

TEST_F(AutoRankDataManagerTest, HoursSinceSignUpStopAt71) {
    rank().SetApplyRank(true);
    struct Case { double seconds; int hour; };
    const Case cases[] = {{0, 0},         {3599, 0},   {3600, 1},  {5 * kHour + 59, 5},
                          {71 * kHour + 3599, 71}, {72 * kHour, 71}, {80 * kHour, 71}};
    int previous = 0;
    for (const Case& c : cases) {
        DataManagerTime::Instance().SaveTime(PlayerPrefKey::AutoRankIntervalTime, WallClock::Now().AddSeconds(-c.seconds));
        EXPECT_EQ(rank().GetIntervalTime(), c.hour) << c.seconds;
        EXPECT_EQ(rank().changeTimeValue, c.hour - previous) << c.seconds;
        EXPECT_EQ(StoredHour(), c.hour) << c.seconds;
        previous = c.hour;
    }
}

TEST_F(AutoRankDataManagerTest, ThePlayersRankFollowsIncomeAndTiesNeverSwap) {
    UseTiers("1_1|1_2|1_3|1_4");
    rank().SetApplyRank(true);
    struct Case { double scale; int rank; };
    // Rivals earn 10, 20 .. 490 times scale; the player earns 100 and stands below an equal rival.
    const Case cases[] = {{0.01, 1}, {1, 41}, {2, 46}, {100, 50}};
    for (const Case& c : cases) {
        std::vector<double> incomes;
        for (int k = 1; k <= 49; ++k) incomes.push_back(10 * k * c.scale);
        StoreRivals(incomes);
        EXPECT_EQ(rank().GetUserRank(), c.rank) << c.scale;
        EXPECT_EQ(rank().GetCurRankReward(c.rank)[0].acRewardCount, Rank::RankTierIndex(c.rank) + 1);
    }

    // Everyone at the player's income: the table keeps the stored order at every look, and the
    // player is last.
    StoreRivals(std::vector<double>(49, kIncome));
    const std::vector<std::string> first = Order();
    std::vector<std::string> stored = Pieces(PlayerPrefKey::AutoAirNPCName);
    stored.push_back("<me>");
    EXPECT_EQ(first, stored);
    WallClock::Advance(60);
    EXPECT_EQ(Order(), first);
    EXPECT_EQ(rank().GetUserRank(), 50);
}

TEST_F(AutoRankDataManagerTest, SigningUpTwiceNeverStretchesOrRestartsASeason) {
    rank().SetApplyRank(true);
    const std::string signUp = UPlayerUtils::GetString(PlayerPrefKey::AutoRankIntervalTime, "");
    const std::string end = UPlayerUtils::GetString(PlayerPrefKey::AutoRankEndTime, "");
    WallClock::Advance(2 * kHour);
    Incomes();
    for (int i = 0; i < 2; ++i) {  // running, then over but not yet settled
        h.log.Clear();
        rank().SetApplyRank(true);
        EXPECT_TRUE(h.log.Contains(LogType::Warning, "已经报名"));
        EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::AutoRankIntervalTime, ""), signUp);
        EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::AutoRankEndTime, ""), end);
        EXPECT_EQ(StoredHour(), 2);
        WallClock::Advance(Rank::kSeasonSeconds);
    }
    EXPECT_TRUE(rank().IsRankEnd());
    EXPECT_EQ(rank().rankDataList.size(), 50u);
    EXPECT_EQ(Pieces(PlayerPrefKey::AutoAirNPCName).size(), 49u);
}

// ---- reward tiers

TEST_F(AutoRankDataManagerTest, RanksPickTheirTier) {
    UseTiers("1_1|1_2|1_3|1_4");
    ASSERT_EQ(rank().GetRankRewardList().size(), 4u);
    struct Case { int rank, tier; };
    const Case cases[] = {{1, 0}, {2, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {50, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Rank::RankTierIndex(c.rank), c.tier) << c.rank;
        EXPECT_EQ(rank().GetCurRankReward(c.rank), rank().GetRankRewardList()[c.tier]) << c.rank;
    }
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
    for (int bad : {0, -3}) EXPECT_EQ(Rank::RankTierIndex(bad), 3) << bad;  // the lowest tier
    EXPECT_EQ(h.log.Count(LogType::Error), 2);
}

TEST_F(AutoRankDataManagerTest, TheShippedConfigHasFourPaidTiers) {
    ASSERT_EQ(rank().GetRankRewardList().size(), 4u);
    for (const auto& tier : rank().GetRankRewardList()) EXPECT_FALSE(tier.empty());
}

TEST_F(AutoRankDataManagerTest, AConfigWithoutFourTiersIsMadeFour) {
    using Tiers = std::vector<Rank::RewardTier>;
    struct Case { std::string text; Tiers tiers; int errors; };
    const Case cases[] = {
        {"1_10,25_100", {{{1, 10}, {25, 100}}, {}, {}, {}}, 1},         // one tier: the rest pay nothing
        {"1_1|1_2|1_3|1_4|1_5", {{{1, 1}}, {{1, 2}}, {{1, 3}}, {{1, 4}}}, 1},  // a fifth is dropped
        {"1_1|1_0,25_5|1_-3|", {{{1, 1}}, {{25, 5}}, {}, {}}, 2},       // counts ≤ 0 left out
        {"", {{}, {}, {}, {}}, 1},
    };
    for (const Case& c : cases) {
        h.log.Clear();
        UseTiers(c.text);
        EXPECT_EQ(rank().GetRankRewardList(), c.tiers) << c.text;
        EXPECT_EQ(h.log.Count(LogType::Error), c.errors) << c.text << "\n" << h.log.Text();
    }

    // No base config row at all: four empty tiers, and a payment pays nothing.
    ASSERT_TRUE(UDataManager::ParseConfig("UDataBaseConfig", "[]"));
    rank().ParseRewardData();
    EXPECT_EQ(rank().GetRankRewardList(), Tiers(4));
    int coins = DataManager::getCount(1);
    EXPECT_TRUE(rank().PayRankReward(1).empty());
    EXPECT_EQ(DataManager::getCount(1), coins);

    // Before the tiers were read: nothing, logged.
    rank().rewardDataList.clear();
    h.log.Clear();
    EXPECT_TRUE(rank().GetCurRankReward(1).empty());
    EXPECT_TRUE(h.log.Contains(LogType::Error, "排行奖励还没有读取"));
}

// ---- names

TEST_F(AutoRankDataManagerTest, ShortNameListsStillNameEveryRival) {
    struct Case { int names; int distinct; bool logged; };
    const Case cases[] = {
        {0, 49, true},    // "Chef 1".."Chef 49"
        {10, 10, true},   // drawn again once used up
        {49, 49, false},
        {60, 49, false},  // only the first 50 lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        h.log.Clear();
        rank().randomNameList.clear();
        for (int i = 0; i < c.names; ++i) rank().randomNameList.push_back("N" + std::to_string(i));
        rank().SetApplyRank(false);
        rank().SetApplyRank(true);
        std::map<std::string, int> uses;
        for (const Entry& e : rank().GetRankDataList())
            if (!e.isUser) ++uses[e.nick];
        EXPECT_EQ(uses.size(), size_t(c.distinct));
        for (const auto& [nick, n] : uses) {
            if (c.names == 0) {
                EXPECT_EQ(nick.rfind(Rank::kFallbackName, 0), 0u) << nick;
            } else if (c.names >= 50) {
                EXPECT_LT(std::stoi(nick.substr(1)), 50) << nick;
            }
            EXPECT_LE(n, 49 / std::max(c.distinct, 1) + 1) << nick;  // used evenly
        }
        EXPECT_EQ(h.log.Count(LogType::Error), c.logged ? 1 : 0) << h.log.Text();
    }
}

TEST(AutoRankNameFileTest, TheNameFileIsReadLineByLine) {
    engine::testkit::TempDir root{"kr-rank"};
    std::filesystem::create_directories(root.path / "data" / "name");
    std::ofstream(root.path / "data" / "name" / "Name.txt") << "Ann\r\n\n  Bo  \nC;D\n";
    engine::testkit::Harness h{root.path.string()};
    auto& rank = AutoRankDataManager::Instance();
    rank.ReadLoaclName();
    EXPECT_EQ(rank.randomNameList, (std::vector<std::string>{"Ann", "Bo", "C D"}));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "';'"));      // it would split the stored list
    EXPECT_TRUE(h.log.Contains(LogType::Error, "随机名字不足"));  // fewer than 50

    std::filesystem::remove(root.path / "data" / "name" / "Name.txt");
    engine::Resources::ClearCache();
    h.log.Clear();
    rank.ReadLoaclName();
    EXPECT_TRUE(rank.randomNameList.empty());
    EXPECT_TRUE(h.log.Contains(LogType::Error, "随机名字文件加载失败"));
}

// ---- stored data that does not read

TEST_F(AutoRankDataManagerTest, UnreadableStoredRivalsAreReplacedByANewField) {
    struct Case { const char* key; std::string text; };
    std::vector<std::string> heads48(48, "3");
    const Case cases[] = {
        {PlayerPrefKey::AutoAirNPCHead, Joined(heads48)},  // one head short
        {PlayerPrefKey::AutoAirNPCHead, "x"},
        {PlayerPrefKey::AutoAirNPCHead, Joined(std::vector<std::string>(49, "25"))},
        {PlayerPrefKey::AutoAirBene, Joined(std::vector<std::string>(49, "abc"))},
        {PlayerPrefKey::AutoAirBene, Joined(std::vector<std::string>(49, "-5"))},
        {PlayerPrefKey::AutoAirNPCName, Joined(std::vector<std::string>(49, " "))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        rank().SetApplyRank(false);
        rank().SetApplyRank(true);
        Incomes();
        UPlayerUtils::Save(c.key, c.text);
        Relaunch();
        h.log.Clear();
        const auto rivals = Incomes();
        EXPECT_EQ(rivals.size(), 49u);
        for (const auto& [nick, income] : rivals) EXPECT_LE(income, 1.2 * kIncome * (1 + 1e-6)) << nick;
        EXPECT_TRUE(h.log.Contains(LogType::Error, "存档的对手读不出")) << h.log.Text();
        EXPECT_EQ(rank().ParseVirHead().size(), 49u);  // stored afresh
        EXPECT_EQ(rank().ParseVirNpcBenefit().size(), 49u);
        EXPECT_EQ(rank().ParseVirNpcName().size(), 49u);
    }
}

TEST_F(AutoRankDataManagerTest, AnUnreadableSignUpMomentIsRebuiltFromTheEnd) {
    rank().SetApplyRank(true);
    WallClock::Advance(24 * kHour);
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove);
        h.log.Clear();
        UPlayerUtils::Save(PlayerPrefKey::AutoAlreadyChangeTime, 24);
        if (remove) UPlayerUtils::DeleteKey(PlayerPrefKey::AutoRankIntervalTime);
        else UPlayerUtils::Save(PlayerPrefKey::AutoRankIntervalTime, "yesterday-ish");
        EXPECT_EQ(rank().GetIntervalTime(), 24);
        EXPECT_EQ(DataManagerTime::Instance().GetSubtimeNow(PlayerPrefKey::AutoRankIntervalTime, true), 24 * 3600);
        EXPECT_TRUE(h.log.Contains(LogType::Error, "报名时间读不出")) << h.log.Text();
    }
    // Neither moment reads: no hours.
    UPlayerUtils::Save(PlayerPrefKey::AutoRankIntervalTime, "?");
    UPlayerUtils::Save(PlayerPrefKey::AutoRankEndTime, "?");
    UPlayerUtils::Save(PlayerPrefKey::AutoAlreadyChangeTime, 0);
    h.log.Clear();
    EXPECT_EQ(rank().GetIntervalTime(), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "都读不出"));
    EXPECT_TRUE(rank().IsRankEnd());  // an unreadable end: the season is settled
}

TEST_F(AutoRankDataManagerTest, AnUnreadableHourCountGrowsNothingThatLook) {
    for (const char* text : {"abc", "500", "-3"}) {
        SCOPED_TRACE(text);
        rank().SetApplyRank(false);
        rank().SetApplyRank(true);
        const auto start = Incomes();
        WallClock::Advance(5 * kHour);
        UPlayerUtils::Save(PlayerPrefKey::AutoAlreadyChangeTime, text);
        h.log.Clear();
        EXPECT_EQ(Incomes(), start);
        EXPECT_EQ(StoredHour(), 5);
        EXPECT_TRUE(h.log.Contains(LogType::Error, "AutoAlreadyChangeTime")) << h.log.Text();
        WallClock::Advance(kHour);
        ExpectGrowth(start, Incomes(), 1.1, 2);  // and on from there
    }
}

TEST_F(AutoRankDataManagerTest, AClockSetBackNeitherShrinksNorRegrowsRivals) {
    rank().SetApplyRank(true);
    const engine::DateTime signUp = WallClock::Now();
    Incomes();
    WallClock::Set(signUp.AddHours(5));
    const auto five = Incomes();
    ASSERT_EQ(StoredHour(), 5);

    WallClock::Set(signUp.AddHours(2));  // set back within the season
    h.log.Clear();
    EXPECT_EQ(Incomes(), five);
    EXPECT_EQ(StoredHour(), 5);
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "时钟回拨"));
    WallClock::Set(signUp.AddHours(5.5));
    EXPECT_EQ(Incomes(), five);  // hours already grown are not grown again
    WallClock::Set(signUp.AddHours(6));
    ExpectGrowth(five, Incomes(), 1.1, 2);

    WallClock::Set(signUp.AddHours(-2));  // before the sign-up
    h.log.Clear();
    EXPECT_EQ(rank().GetIntervalTime(), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "早于报名时间"));
}

TEST_F(AutoRankDataManagerTest, AnEndMoreThanThreeDaysAheadComesBack) {
    // A season ends and is left; the clock is then set back two days, so the old end lies ahead
    // again. Signing up would add three days to it: the season still lasts three days.
    rank().SetApplyRank(true);
    WallClock::Advance(Rank::kSeasonSeconds + kHour);
    rank().SetApplyRank(false);
    WallClock::Set(WallClock::Now().AddDays(-2));
    rank().SetApplyRank(true);
    EXPECT_EQ(rank().GetEndSeconds(), Rank::kSeasonSeconds);
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "三天以后"));

    // Mid-season, a clock set back a week.
    WallClock::Set(WallClock::Now().AddDays(-7));
    EXPECT_FALSE(rank().IsRankEnd());
    EXPECT_EQ(rank().GetEndSeconds(), Rank::kSeasonSeconds);
}

}  // namespace
