/*
 * Runs the idle ranking: a season with a stored start and end, a table of the player among
 * invented rivals, and rewards by place. Init loads the names and reward tiers that the rest draws
 * on. Each look at the table replaces the player's row, works out the hours since sign-up,
 * creates, restores or grows the rivals, and sorts. Rivals live in rankDataList and, with their
 * starting incomes, in three stored lists, so growth is kept in memory only and drawn again after
 * a restart.
 */
#include "idle/AutoRankDataManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "data/DataManager.h"
#include "data/DataManagerTime.h"
#include "data/PlayerPrefKey.h"
#include "data/PrefRecordLog.h"
#include "data/UDataBaseConfig.h"
#include "data/UDataFormat.h"
#include "data/UserDataManager.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "framework/UDataManager.h"
#include "framework/UNumberText.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoPrefs.h"

namespace {

constexpr const char* kLog = "挂机排行: ";

// ReadList splits at the same ';', so a part must not contain one; ReadLoaclName takes care of
// that for the names.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ";" : "") + parts[i];
    return out;
}

// The stored ';' list of key, each piece read by read; empty when the text is empty or any piece
// does not read.
template <class T, class Read>
std::vector<T> ReadList(const char* key, Read read) {
    std::string text = UPlayerUtils::GetString(key, "");
    std::vector<T> out;
    if (text.empty()) return out;
    for (std::string_view piece : UDataFormat::Split(text, ';')) {
        T value{};
        // One bad piece rejects the whole list: "3;x;5" read as numbers gives an empty list, not
        // two entries. Dropping just the piece would shift the later ones against the other stored
        // lists.
        if (!read(piece, value)) return {};
        out.push_back(std::move(value));
    }
    return out;
}

}  // namespace

// ---- start-up

void AutoRankDataManager::Init() {
    ReadLoaclName();
    ParseRewardData();
}

void AutoRankDataManager::ReadLoaclName() {
    // Cleared before loading, so a failed load leaves no names and RandomName falls back to
    // numbered ones.
    randomNameList.clear();
    std::optional<std::string> text = engine::Resources::LoadText(kNamePath);
    if (!text) {
        engine::Debug::LogError(std::string("随机名字文件加载失败: ") + kNamePath);
        return;
    }
    int separators = 0;
    for (std::string_view line : UDataFormat::Split(*text, '\n')) {
        std::string name(UNumberText::Trim(line));
        if (name.empty()) continue;
        // The rivals' names are stored as one ';' list; a ';' inside a name would split it in two,
        // and the field would no longer have the right count when read back.
        if (name.find(';') != std::string::npos) {
            std::replace(name.begin(), name.end(), ';', ' ');
            ++separators;
        }
        randomNameList.push_back(std::move(name));
    }
    if (separators > 0)
        engine::Debug::LogError(std::string(kLog) + "名字里的 ';' 换成了空格: " + std::to_string(separators) + " 个名字");
    if (randomNameList.size() < size_t(kNamePool))
        engine::Debug::LogError(std::string(kLog) + "随机名字不足 " + std::to_string(kNamePool) + " 个: " +
                                std::to_string(randomNameList.size()) + " (" + kNamePath + ")");
}

void AutoRankDataManager::ParseRewardData() {
    rewardDataList.clear();
    auto rows = UDataManager::Find<UDataBaseConfig>("", "");
    if (rows.empty()) {
        engine::Debug::LogError("基础配置数据为空");
        // Empty tiers let GetCurRankReward look up a place as usual and find nothing to pay.
        rewardDataList.assign(kTierCount, {});
        return;
    }
    const UDataBaseConfig& config = *rows.front();
    rewardDataList = config.ParseAutoReward();
    std::string where = UDataCellRef{"UDataBaseConfig", config.id, UDataBaseConfig::autoRewardStr_排行奖励}.ToString();
    if (rewardDataList.size() != size_t(kTierCount)) {
        engine::Debug::LogError(std::string(kLog) + "排行奖励应有 " + std::to_string(kTierCount) + " 档, 配置有 " +
                                std::to_string(rewardDataList.size()) + " 档, 缺的档不发奖励, 多的档不用: " + where);
        // Pads with empty tiers or cuts the extra ones, so the list can be indexed by tier number
        // whatever the table holds.
        rewardDataList.resize(kTierCount);
    }
    for (RewardTier& tier : rewardDataList) {
        auto bad = std::remove_if(tier.begin(), tier.end(), [](const ACBirthRewadData& r) { return r.acRewardCount <= 0; });
        for (auto it = bad; it != tier.end(); ++it)
            engine::Debug::LogError(std::string(kLog) + "奖励数量不大于 0, 不发: " + std::to_string(it->acRewardID) + "_" +
                                    std::to_string(it->acRewardCount) + " " + where);
        tier.erase(bad, tier.end());
    }
}

// ---- season

bool AutoRankDataManager::IsApplyRank() const {
    // An unreadable flag counts as not signed up, while a number above 1 is clamped to 1 and
    // counts as signed up.
    return AutoPrefs::ReadInt(PlayerPrefKey::IsApplyAutoRank, 0, 0, 1) == 1;
}

// Leaving clears the field and then the flag. Signing up prepares the rivals, both times and the
// hour mark first and writes the flag last, so a sign-up cut short leaves the player not signed
// up.
void AutoRankDataManager::SetApplyRank(bool isApply) {
    if (!isApply) {
        ResetScoendData();
        UPlayerUtils::Save(PlayerPrefKey::IsApplyAutoRank, 0);
        return;
    }
    if (IsApplyRank()) {
        engine::Debug::LogWarning(std::string(kLog) + "已经报名, 再次报名不改变赛季");
        return;
    }
    ResetScoendData();
    SetVirDataTime();
    SetEndTime();
    GetEndSeconds();  // an end left ahead by a clock set back comes back to three days
    // A mark left from an earlier season, say 40, would make hour 0 look like a clock set back,
    // and the rivals would not grow until hour 40 had passed.
    UPlayerUtils::Save(PlayerPrefKey::AutoAlreadyChangeTime, 0);
    UPlayerUtils::Save(PlayerPrefKey::IsApplyAutoRank, 1);
}

// Besides reading the seconds left, this can rewrite the stored end. If the clock goes back one
// day right after sign-up, four days (345600 s) seem to remain; that is over the three-day limit
// of 259200, so the end becomes three days from now.
int AutoRankDataManager::GetEndSeconds() {
    DataManagerTime& time = DataManagerTime::Instance();
    int left = time.GetSubtimeNow(PlayerPrefKey::AutoRankEndTime, false);
    if (left > kSeasonSeconds) {
        engine::Debug::LogWarning(std::string(kLog) + "结算时间在三天以后 (时钟回拨), 改为三天后: 剩余 " +
                                  std::to_string(left) + " 秒");
        time.SaveTime(PlayerPrefKey::AutoRankEndTime, time.nowTime().AddSeconds(kSeasonSeconds));
        left = kSeasonSeconds;
    }
    return left;
}

// GetIntervalTime counts the season's hours from this stored moment.
void AutoRankDataManager::SetVirDataTime() {
    DataManagerTime::Instance().AddTime(PlayerPrefKey::AutoRankIntervalTime, 0, EnumManager::TimeType::分);
}

void AutoRankDataManager::SetEndTime() {
    DataManagerTime::Instance().AddTime(PlayerPrefKey::AutoRankEndTime, kSeasonDays, EnumManager::TimeType::天);
}

// Both the stored lists and the one in memory have to go: AddVirtualNpc uses the rivals in memory
// if there are some, and otherwise the stored ones, so either left behind would bring the old
// field back.
void AutoRankDataManager::ResetScoendData() {
    UPlayerUtils::Save(PlayerPrefKey::AutoAirNPCName, "");
    UPlayerUtils::Save(PlayerPrefKey::AutoAirNPCHead, "");
    UPlayerUtils::Save(PlayerPrefKey::AutoAirBene, "");
    rankDataList.clear();
    readyRadomName.clear();
    changeTimeValue = 0;
}

// ---- table

const std::vector<AutoRankDataManager::AutoRankData>& AutoRankDataManager::GetRankDataList() {
    // The order matters: the player's row goes in first, then GetIntervalTime sets
    // changeTimeValue, which AddVirtualNpc needs to grow the rivals.
    AddMyRank();
    int hour = GetIntervalTime();
    AddVirtualNpc(hour);
    // Highest income first. The sort is stable, so a rival with the same income as the player,
    // inserted ahead of the player, stays ahead.
    std::stable_sort(rankDataList.begin(), rankDataList.end(),
                     [](const AutoRankData& a, const AutoRankData& b) { return a.benefit > b.benefit; });
    return rankDataList;
}

// Places count from 1. This goes through GetRankDataList, so merely asking for the place can
// create the rivals or grow them.
int AutoRankDataManager::GetUserRank() {
    const auto& list = GetRankDataList();
    auto me = std::find_if(list.begin(), list.end(), [](const AutoRankData& d) { return d.isUser; });
    return static_cast<int>(me - list.begin()) + 1;
}

void AutoRankDataManager::AddMyRank() {
    // The old row is removed rather than updated, which leaves exactly one player row, with the
    // present income and at the end of the list.
    std::erase_if(rankDataList, [](const AutoRankData& d) { return d.isUser; });
    const UserDataManager& user = UserDataManager::Instance();
    AutoRankData me;
    me.benefit = AutoBuildDataManager::Instance().GetAllBuildSecBene();
    me.nick = user.UserName();
    me.rank = user.UserRank();
    me.headIcon = user.UserHead();
    me.isUser = true;
    rankDataList.push_back(std::move(me));
}

void AutoRankDataManager::CheckSignUpMoment() {
    DataManagerTime& time = DataManagerTime::Instance();
    if (!IsApplyRank() || time.ReadTime(PlayerPrefKey::AutoRankIntervalTime)) return;
    std::optional<engine::DateTime> end = time.ReadTime(PlayerPrefKey::AutoRankEndTime);
    if (!end) {
        engine::Debug::LogError(std::string(kLog) + "报名时间和结算时间都读不出, 按 0 小时计");
        return;
    }
    // The end lies a fixed number of days after the start, so the start can be worked back from
    // it: a season ending on the 10th began on the 7th.
    time.SaveTime(PlayerPrefKey::AutoRankIntervalTime, end->AddDays(-kSeasonDays));
    engine::Debug::LogError(std::string(kLog) + "报名时间读不出, 按结算时间前三天补上");
}

// Returns the full hours since sign-up and leaves the newly passed ones in changeTimeValue. With 5
// stored and 30000 s gone, the hour is 30000 / 3600 = 8, the change is 3 and 8 is stored; a second
// look within that hour finds a change of 0.
int AutoRankDataManager::GetIntervalTime() {
    changeTimeValue = 0;
    CheckSignUpMoment();
    int seconds = DataManagerTime::Instance().GetSubtimeNow(PlayerPrefKey::AutoRankIntervalTime, true);
    int hour = seconds >= kSeasonSeconds ? kMaxHour : seconds / 3600;
    // Integer division rounds towards zero, so a clock less than an hour before sign-up still
    // gives 0, and only a full hour or more comes out negative.
    if (hour < 0) {
        engine::Debug::LogWarning(std::string(kLog) + "现在早于报名时间 (时钟回拨), 按 0 小时计");
        hour = 0;
    }

    const char* key = PlayerPrefKey::AutoAlreadyChangeTime;
    int stored = 0;
    if (UPlayerUtils::HasKey(key)) {
        std::string text = UPlayerUtils::GetString(key, "");
        if (!UNumberText::ParseInt32(text, stored) || stored < 0 || stored > kMaxHour) {
            PrefRecordLog::Report("int 0.." + std::to_string(kMaxHour), key, text);
            // With the old mark lost, the present hour is taken as already counted, so the rivals
            // do not grow at this look.
            stored = hour;
            UPlayerUtils::Save(key, hour);
        }
    }
    if (hour < stored) {
        engine::Debug::LogWarning(std::string(kLog) + "小时数少于上次增长时 (时钟回拨), 对手不变: " +
                                  std::to_string(hour) + " < " + std::to_string(stored));
        // The stored mark stays as it is, so hours already counted are not counted a second time
        // when the clock catches up again.
        return hour;
    }
    if (hour != stored) {
        changeTimeValue = hour - stored;
        UPlayerUtils::Save(key, hour);
    }
    return hour;
}

void AutoRankDataManager::AddVirtualNpc(int hour) {
    // The player's row is already in the list, so two or more rows mean the rivals are in memory.
    // They grow only by the hours since the last look.
    if (rankDataList.size() >= 2) {
        if (hour <= 0 || changeTimeValue <= 0) return;
        for (AutoRankData& d : rankDataList) {
            if (d.isUser) continue;
            // Each rival draws its own factor: for 3 new hours it lies between 0.1 * 3 + 1 = 1.3
            // and 1.0 * 3 + 1 = 4.
            float factor = engine::Random::Range(0.1f, 1.0f) * changeTimeValue + 1.0f;
            // The cap turns an overflow to infinity into the largest finite double.
            d.benefit = std::min(d.benefit * factor, DBL_MAX);
        }
        return;
    }
    if (HasVirName()) {
        std::vector<std::string> names = ParseVirNpcName();
        std::vector<int> heads = ParseVirHead();
        std::vector<double> benefits = ParseVirNpcBenefit();
        const size_t n = kRivalCount;
        // The three lists are joined by index, so they are used only when each has exactly one
        // entry per rival.
        if (names.size() == n && heads.size() == n && benefits.size() == n) {
            // Titles are not stored; restored rivals take the player's present one, as new rivals
            // do in NewField.
            std::string title = UserDataManager::Instance().UserRank();
            std::vector<AutoRankData> rivals;
            for (size_t i = 0; i < n; ++i) {
                // The stored incomes are those from the start of the field, so the whole hour
                // count applies here and not just the new hours. At hour 10 the factor lies
                // between 2 and 11.
                float factor = hour <= 0 ? 1.0f : engine::Random::Range(0.1f, 1.0f) * hour + 1.0f;
                rivals.push_back({names[i], heads[i], title, std::min(benefits[i] * factor, DBL_MAX), false});
            }
            // Before the player, as at every later look, so ties with the player fall the same way.
            rankDataList.insert(rankDataList.begin(), rivals.begin(), rivals.end());
            return;
        }
        engine::Debug::LogError(std::string(kLog) + "存档的对手读不出 (名字 " + std::to_string(names.size()) + ", 头像 " +
                                std::to_string(heads.size()) + ", 收入 " + std::to_string(benefits.size()) + " 个, 应为 " +
                                std::to_string(kRivalCount) + "), 重新生成");
    }
    // Reached when no field is stored yet or the stored one could not be used.
    NewField();
}

// Draws head, name and income for each rival around the player's present income: at 1000 per
// second they start between about 900 and 1200. The result is stored at once, before any growth.
void AutoRankDataManager::NewField() {
    readyRadomName.clear();
    size_t pool = std::min(randomNameList.size(), size_t(kNamePool));
    if (pool == 0)
        engine::Debug::LogError(std::string(kLog) + "没有随机名字, 对手用编号名字");
    else if (pool < size_t(kRivalCount))
        engine::Debug::LogError(std::string(kLog) + "随机名字少于对手 (" + std::to_string(pool) + " < " +
                                std::to_string(kRivalCount) + "), 名字会重复");
    double base = AutoBuildDataManager::Instance().GetAllBuildSecBene();
    std::string title = UserDataManager::Instance().UserRank();
    std::vector<AutoRankData> rivals;
    for (int i = 0; i < kRivalCount; ++i) {
        AutoRankData rival;
        rival.headIcon = RandonHead();
        rival.nick = RandomName();
        rival.benefit = base * engine::Random::Range(0.9f, 1.2f);
        rival.rank = title;
        rivals.push_back(std::move(rival));
    }
    rankDataList.insert(rankDataList.begin(), rivals.begin(), rivals.end());  // before the player
    StoreField();
}

void AutoRankDataManager::StoreField() const {
    std::vector<std::string> names, heads, benefits;
    for (const AutoRankData& d : rankDataList) {
        // The player is left out, and position i means the same rival in each of the three lists,
        // which is how AddVirtualNpc puts them together again.
        if (d.isUser) continue;
        names.push_back(d.nick);
        heads.push_back(std::to_string(d.headIcon));
        benefits.push_back(UNumberText::FormatDouble(d.benefit));
    }
    UPlayerUtils::Save(PlayerPrefKey::AutoAirNPCName, Join(names));
    UPlayerUtils::Save(PlayerPrefKey::AutoAirNPCHead, Join(heads));
    UPlayerUtils::Save(PlayerPrefKey::AutoAirBene, Join(benefits));
}

// Returns a name not drawn since readyRadomName was last cleared, as long as one is left; the
// indexes drawn are remembered there.
std::string AutoRankDataManager::RandomName() {
    size_t pool = std::min(randomNameList.size(), size_t(kNamePool));
    if (pool == 0) {  // numbered names in draw order
        // The entry serves only to make the list longer: its size is the number, so the first name
        // ends in 1 and the second in 2.
        readyRadomName.push_back(static_cast<int>(readyRadomName.size()));
        return kFallbackName + std::to_string(readyRadomName.size());
    }
    std::vector<int> unused;
    for (int i = 0; i < static_cast<int>(pool); ++i)
        if (std::find(readyRadomName.begin(), readyRadomName.end(), i) == readyRadomName.end()) unused.push_back(i);
    if (unused.empty()) {  // every name is taken: start over, names repeat
        // With 3 names in the pool, the fourth draw forgets the first three and can repeat any of
        // them.
        readyRadomName.clear();
        for (int i = 0; i < static_cast<int>(pool); ++i) unused.push_back(i);
    }
    // One draw among the unused names: the same odds as drawing 0..49 until an unused one comes
    // up, without the unbounded loop.
    int index = unused[engine::Random::Range(0, static_cast<int>(unused.size()))];
    readyRadomName.push_back(index);
    return randomNameList[index];
}

// The upper bound is exclusive, hence the + 1. Heads run from 1 to kHeadCount, the same range
// ParseVirHead accepts.
int AutoRankDataManager::RandonHead() { return engine::Random::Range(1, kHeadCount + 1); }

// The name list alone stands for a stored field; whether heads and incomes match it is checked in
// AddVirtualNpc.
bool AutoRankDataManager::HasVirName() const {
    return !UPlayerUtils::GetString(PlayerPrefKey::AutoAirNPCName, "").empty();
}

std::vector<std::string> AutoRankDataManager::ParseVirNpcName() const {
    return ReadList<std::string>(PlayerPrefKey::AutoAirNPCName, [](std::string_view piece, std::string& out) {
        out = std::string(piece);
        // A blank name makes the whole list unreadable, which leads to a new field.
        return !UNumberText::Trim(piece).empty();
    });
}

std::vector<int> AutoRankDataManager::ParseVirHead() const {
    return ReadList<int>(PlayerPrefKey::AutoAirNPCHead, [](std::string_view piece, int& out) {
        return UNumberText::ParseInt32(piece, out) && out >= 1 && out <= kHeadCount;
    });
}

std::vector<double> AutoRankDataManager::ParseVirNpcBenefit() const {
    return ReadList<double>(PlayerPrefKey::AutoAirBene, [](std::string_view piece, double& out) {
        // Infinite, NaN or negative incomes are refused, since they would upset the sorting and
        // the growth by factors.
        return UNumberText::ParseDouble(piece, out) && std::isfinite(out) && out >= 0;
    });
}

// ---- rewards

int AutoRankDataManager::RankTierIndex(int rank) {
    // Place 1 is tier 0, 2 to 10 tier 1, 11 to 30 tier 2 and the rest tier 3, so place 10 and
    // place 11 are paid differently. A place below 1 is logged and also ends in tier 3.
    if (rank == 1) return 0;
    if (rank >= 2 && rank <= 10) return 1;
    if (rank >= 11 && rank <= 30) return 2;
    if (rank < 1) engine::Debug::LogError(std::string(kLog) + "名次无效, 按最后一档: " + std::to_string(rank));
    return 3;
}

const AutoRankDataManager::RewardTier& AutoRankDataManager::GetCurRankReward(int rank) const {
    // Static because the function returns a reference, which must outlive the call.
    static const RewardTier kNone;
    size_t tier = static_cast<size_t>(RankTierIndex(rank));
    if (tier >= rewardDataList.size()) {
        engine::Debug::LogError(std::string(kLog) + "排行奖励还没有读取 (ParseRewardData)");
        return kNone;
    }
    return rewardDataList[tier];
}

// Adds the tier's items to the player's counts and returns a copy of what was paid. Nothing here
// records the payment, so each call pays again and the caller has to make it just once per season.
AutoRankDataManager::RewardTier AutoRankDataManager::PayRankReward(int rank) const {
    RewardTier paid = GetCurRankReward(rank);
    for (const ACBirthRewadData& reward : paid) DataManager::addCount(reward.acRewardID, reward.acRewardCount);
    return paid;
}
