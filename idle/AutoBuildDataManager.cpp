/*
 * Keeps the idle mode's config rows in memory and answers questions about money, income, buffs and
 * decor. Init has to run first, because lookups, sums and offers all read the lists it fills.
 * Player progress is not cached here: money, bought marks and decor levels are read from the saved
 * values on each call. Earnings and spending both pass through SetBenefit, which holds the balance
 * between 0 and the largest double. Unusable table cells are logged and replaced by a fallback
 * value, so callers need no error path.
 */
#include "idle/AutoBuildDataManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "data/ChapterDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataFormat.h"
#include "engine/core/Log.h"
#include "framework/UDataManager.h"
#include "framework/UNumberText.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoDataSup.h"
#include "idle/AutoPrefs.h"

namespace {

// The first base-config row: the game's settings (the base-config catalog keeps the same row).
const UDataBaseConfig* BaseConfig() {
    auto rows = UDataManager::Find<UDataBaseConfig>("", "");
    return rows.empty() ? nullptr : rows.front();
}

// Entry lv of a '_' list, with the same forgiving index rule as the ';' lists.
std::string_view LevelEntry(const UDataUIBuild& row, const std::string& cell, const char* column, int lv) {
    std::vector<std::string_view> entries = UDataFormat::Split(cell, '_');
    // With three entries, lv -1 gives the first, lv 2 the third, and lv 3 logs an error and gives
    // the third again.
    if (lv < 0) return entries.front();
    if (lv >= static_cast<int>(entries.size())) {
        engine::Debug::LogError("配置表数值个数不足: " + UDataCellRef{"UDataUIBuild", row.id, column}.ToString() +
                                " 没有等级" + std::to_string(lv) + ", 使用最后一项");
        return entries.back();
    }
    return entries[lv];
}

template <class Row>
void SortById(std::vector<Row*>& rows) {
    // Stable, so rows sharing an id keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) { return a->id < b->id; });
}

// Positive infinity becomes the largest double. NaN and negative infinity become 0, since neither
// is greater than 0.
double Clamped(double value) { return std::isfinite(value) ? value : (value > 0 ? DBL_MAX : 0); }

}  // namespace

// ---- Catalogs ----

void AutoBuildDataManager::Init() {
    InitAutoData();
    InitAutoBuffData();
    InitUIBuildData();
}

void AutoBuildDataManager::InitAutoData() {
    baseAutoDataList = UDataManager::Find<UDataAuto>("", "");
    // Sorted because GetBaseData picks buildings by position, so the order of ids decides which
    // building an index means.
    SortById(baseAutoDataList);
    ParseAchieveData();
}

void AutoBuildDataManager::ParseAchieveData() {
    achievementDataList.clear();
    for (UDataAuto* row : baseAutoDataList) {
        // Lists are stored under the row's id; should two rows share an id, the later one replaces
        // the earlier. An empty list is stored too and only logged.
        std::vector<AutoAchieveData>& list = achievementDataList[row->id] = row->ParseLevelAchieve();
        if (list.empty())
            engine::Debug::LogError("挂机建筑没有成就: UDataAuto " + std::to_string(row->id) + ", 收益等级上限按1计算");
    }
}

// Left in table order, unlike the other two lists: offers are made, and the next buff is chosen,
// in this order.
void AutoBuildDataManager::InitAutoBuffData() { baseAutoBuffDataList = UDataManager::Find<UDataAutoBuff>("", ""); }

void AutoBuildDataManager::InitUIBuildData() {
    baseAutoUIBuildList = UDataManager::Find<UDataUIBuild>("", "");
    SortById(baseAutoUIBuildList);
}

// Takes a position in the sorted list, not an id. Callers must handle null for an index out of
// range.
UDataAuto* AutoBuildDataManager::GetBaseData(int index) const {
    if (index < 0 || index >= static_cast<int>(baseAutoDataList.size())) {
        engine::Debug::LogError("挂机建筑下标越界: " + std::to_string(index) + " (共" +
                                std::to_string(baseAutoDataList.size()) + "个)");
        return nullptr;
    }
    return baseAutoDataList[index];
}

const std::vector<AutoAchieveData>& AutoBuildDataManager::GetAchiveDataList(int autoBuildID) const {
    // A reference is returned, so an unknown id needs an empty list that outlives the call.
    static const std::vector<AutoAchieveData> kNone;
    auto it = achievementDataList.find(autoBuildID);
    return it != achievementDataList.end() ? it->second : kNone;
}

// Finds the achievement after curLevel; the list is expected in rising level order. With
// achievements at 10, 25 and 50, level 5 gives lastLevel 1 and index 0, level 10 gives lastLevel
// 10 and index 1, and level 50 falls through to the default result.
StructManager::AutoBenefitLeStru AutoBuildDataManager::GetBenefitNextLevel(int curLevel,
                                                                          const std::vector<AutoAchieveData>& list) {
    StructManager::AutoBenefitLeStru result;  // at the end: lastLevel 0, no next achievement
    if (list.empty()) return result;
    if (curLevel < list.front().achieveLevel) {
        result.lastLevel = 1;
        result.levelData = list.front();
        result.curIndex = 0;
        return result;
    }
    for (size_t i = 1; i < list.size(); ++i) {
        if (list[i - 1].achieveLevel <= curLevel && curLevel < list[i].achieveLevel) {
            result.lastLevel = list[i - 1].achieveLevel;
            result.levelData = list[i];
            result.curIndex = static_cast<int>(i);
        }
    }
    return result;
}

// ---- Idle money ----

double AutoBuildDataManager::GetAllBenefit() const {
    return AutoPrefs::ReadDouble(PlayerPrefKey::AutoAllBenefit, 0, 0, 0);
}

// Gives the stored text as it is, without converting it to a number and back.
std::string AutoBuildDataManager::GetAllBenefitStr() const {
    return UPlayerUtils::GetString(PlayerPrefKey::AutoAllBenefit, "0");
}

// Adds a signed change, so purchases pass a negative amount. Owning 100, a change of -30 stores
// 70, while -150 would reach -50 and is logged and stored as 0. Callers that must not overspend
// compare with GetAllBenefit beforehand.
void AutoBuildDataManager::SetBenefit(double singleBenefut) {
    // Infinity or NaN would spoil the saved balance, so such a change is dropped before any sum is
    // made.
    if (!std::isfinite(singleBenefut)) {
        engine::Debug::LogError("挂机金币变化无效: " + UNumberText::FormatDouble(singleBenefut) + ", 不变");
        return;
    }
    double owned = GetAllBenefit();
    double total = owned + singleBenefut;
    if (total < 0) {
        engine::Debug::LogError("挂机金币不足: 拥有 " + UNumberText::FormatDouble(owned) + ", 花费 " +
                                UNumberText::FormatDouble(-singleBenefut) + ", 记为0");
        total = 0;
    } else if (!std::isfinite(total)) {
        engine::Debug::LogError("挂机金币超出范围, 按最大值计算");
        total = DBL_MAX;
    }
    AutoPrefs::WriteDouble(PlayerPrefKey::AutoAllBenefit, total, true);
}

// ---- All buildings ----

double AutoBuildDataManager::GetBenefitByTime(double second) const {
    // Bad times earn 0, which makes AddBenefitByTime leave the balance as it is.
    if (!std::isfinite(second) || second < 0) {
        engine::Debug::LogError("挂机收益时间无效: " + UNumberText::FormatDouble(second) + ", 按0计算");
        return 0;
    }
    double sum = 0;
    // Only open buildings earn. Two of them at 2 and 5 a second bring 25200 over 3600 seconds.
    for (const UDataAuto* row : baseAutoDataList)
        if (AutoDataSup::IsOpen(*row)) sum += AutoDataSup::GetSecAutoBenefit(*row) * second;
    return Clamped(sum);
}

void AutoBuildDataManager::AddBenefitByTime(double time) { SetBenefit(GetBenefitByTime(time)); }

double AutoBuildDataManager::GetAllBuildSecBene() const {
    double sum = 0;
    for (const UDataAuto* row : baseAutoDataList)
        if (AutoDataSup::IsOpen(*row)) sum += AutoDataSup::GetSecAutoBenefit(*row);
    return Clamped(sum);
}

int AutoBuildDataManager::GetOpenBuildCount() const {
    return static_cast<int>(
        std::count_if(baseAutoDataList.begin(), baseAutoDataList.end(), [](const UDataAuto* row) { return AutoDataSup::IsOpen(*row); }));
}

void AutoBuildDataManager::CheckOpenBuild() {
    int passed = ChapterDataManager::GetMaxPassLevelID();
    // This step opens buildings but does not close any. Those already open are skipped, so
    // repeating the call does not write them again.
    for (const UDataAuto* row : baseAutoDataList)
        if (!AutoDataSup::IsOpen(*row) && row->openLevel <= passed) AutoDataSup::SetOpen(*row);
}

void AutoBuildDataManager::AddAllBenefitMultiple(int curMulite) {
    // Zero is refused as no change; negative values pass, so a multiple can also be taken back.
    if (curMulite == 0) {
        engine::Debug::LogError("挂机全体收益倍数变化为0, 倍数不变");
        return;
    }
    // There is no IsOpen test, so buildings still closed get the change as well.
    for (const UDataAuto* row : baseAutoDataList) AutoDataSup::AddBenefitMultiple(*row, curMulite);
}

// The flag counts as set only when the stored value is exactly 1; a missing value reads as not
// taken.
bool AutoBuildDataManager::IsGetAccelerate() { return UPlayerUtils::GetInt(PlayerPrefKey::AutoAccelerateGet, 0) == 1; }

void AutoBuildDataManager::SetAccelerate(bool isGet) { UPlayerUtils::Save(PlayerPrefKey::AutoAccelerateGet, isGet ? 1 : 0); }

// ---- Buffs ----

void AutoBuildDataManager::GetCurBuffData(std::vector<UDataAutoBuff*>& list) const {
    if (static_cast<int>(list.size()) >= kMaxBuffOffers) return;
    size_t start = 0;
    if (!list.empty()) {
        auto at = std::find(baseAutoBuffDataList.begin(), baseAutoBuffDataList.end(), list.back());
        // If the last offer is not in the table, start stays 0 and the duplicate test below keeps
        // offers from appearing twice.
        if (at != baseAutoBuffDataList.end()) start = static_cast<size_t>(at - baseAutoBuffDataList.begin()) + 1;
    }
    for (size_t i = start; i < baseAutoBuffDataList.size() && static_cast<int>(list.size()) < kMaxBuffOffers; ++i) {
        UDataAutoBuff* buff = baseAutoBuffDataList[i];
        if (IsBuyAutoBuff(buff->id) || std::find(list.begin(), list.end(), buff) != list.end()) continue;
        list.push_back(buff);
    }
}

bool AutoBuildDataManager::IsBuyAutoBuff(int buffID) {
    return UPlayerUtils::GetInt(AutoPrefs::Key(PlayerPrefKey::AutoBuffBuy, buffID), 0) == 1;
}

void AutoBuildDataManager::SetBuyAutoBuff(int buffID, bool isBuy) {
    UPlayerUtils::Save(AutoPrefs::Key(PlayerPrefKey::AutoBuffBuy, buffID), isBuy ? 1 : 0);
}

double AutoBuildDataManager::GetBuffCost(int buffID) {
    const UDataBaseConfig* config = BaseConfig();
    if (!config) {
        engine::Debug::LogError("基础配置数据为空");
        return 0;
    }
    double growth = config->buffCostC;
    // Written as a negated test so that NaN is caught along with zero and negative values.
    if (!(growth > 0) || !std::isfinite(growth)) {
        AutoPrefs::TableFault("UDataBaseConfig " + std::to_string(config->id) + " buffCostC " +
                                  UNumberText::FormatFloat(config->buffCostC),
                              "增长系数不大于0, 按1计算");
        growth = 1;
    }
    // The price grows by one factor per id. With growth 2 and base 100, kFirstBuffId costs 100 and
    // the id three higher costs 800; ids below the first would cost less than the base.
    double cost = std::pow(growth, buffID - kFirstBuffId) * config->baseBuffCost;
    if (cost < 0) {
        AutoPrefs::TableFault("UDataBaseConfig " + std::to_string(config->id) + " baseBuffCost " +
                                  std::to_string(config->baseBuffCost),
                              "价格小于0, 按0计算");
        return 0;
    }
    // Priced at the largest double, a buff stays out of reach of ordinary balances instead of
    // passing infinity on to the money sums.
    if (!std::isfinite(cost)) {
        AutoPrefs::TableFault("UDataAutoBuff " + std::to_string(buffID) + " 溢出", "价格超出范围, 按最大值计算");
        return DBL_MAX;
    }
    return cost;
}

bool AutoBuildDataManager::IsCanBuyBuff() const {
    for (const UDataAutoBuff* buff : baseAutoBuffDataList)
        if (!IsBuyAutoBuff(buff->id)) return GetAllBenefit() >= GetBuffCost(buff->id);
    return false;
}

// ---- Decor ----

const UDataUIBuild* AutoBuildDataManager::FindUIBuild(int id) const {
    for (const UDataUIBuild* row : baseAutoUIBuildList)
        if (row->id == id) return row;
    return nullptr;
}

int AutoBuildDataManager::GetAutoUIBuildLv(int id) {
    return AutoPrefs::ReadInt(AutoPrefs::Key(PlayerPrefKey::AutoUIBuildLv, id), 0, 0, kAutoUIBuildMaxLv);
}

void AutoBuildDataManager::AddAutoUIBuildLv(int id) {
    const UDataUIBuild* row = FindUIBuild(id);
    // An id without a row has no lists to measure, so the general maximum applies.
    int maxLv = row ? GetAutoUIBuildMaxLv(*row) : kAutoUIBuildMaxLv;
    int lv = GetAutoUIBuildLv(id);
    // Tested before saving, so a call at the top level logs an error and leaves the stored level
    // alone.
    if (lv >= maxLv) {
        engine::Debug::LogError("挂机装饰已满级: UDataUIBuild " + std::to_string(id) + " Lv" + std::to_string(lv) + ", 不变");
        return;
    }
    UPlayerUtils::Save(AutoPrefs::Key(PlayerPrefKey::AutoUIBuildLv, id), lv + 1);
}

// The level is the position in the list, so level 0 reads the first entry.
int AutoBuildDataManager::GetAutoBuildLvBuff(const UDataUIBuild& row, int lv) {
    int value = 0;
    std::string_view entry = LevelEntry(row, row.buffNum, UDataUIBuild::buffNum_加成, lv);
    if (!UDataFormat::TryInt(entry, value)) {
        AutoPrefs::TableFault(UDataCellRef{"UDataUIBuild", row.id, UDataUIBuild::buffNum_加成}.ToString() + " Lv" +
                                  std::to_string(lv) + " \"" + std::string(entry) + "\"",
                              "不是整数, 按0计算");
        return 0;
    }
    return value;
}

double AutoBuildDataManager::GetAutoBuildLvCost(const UDataUIBuild& row, int lv) {
    std::string_view entry = LevelEntry(row, row.levelCost, UDataUIBuild::levelCost_升级花费, lv);
    std::vector<std::string_view> parts = UDataFormat::Split(entry, ';');
    double mantissa = 0;
    int exponent = 0;
    // The count is tested first, so parts[0] and parts[1] are read only when both exist. A
    // negative mantissa counts as malformed too.
    if (parts.size() != 2 || !UNumberText::ParseDouble(parts[0], mantissa) || !UDataFormat::TryInt(parts[1], exponent) ||
        mantissa < 0) {
        AutoPrefs::TableFault(UDataCellRef{"UDataUIBuild", row.id, UDataUIBuild::levelCost_升级花费}.ToString() + " Lv" +
                                  std::to_string(lv) + " \"" + std::string(entry) + "\"",
                              "挂机建筑花费格式错误, 不可购买");
        // The largest double serves as a price that normal balances do not reach, so the level is
        // not sold for a broken cell.
        return DBL_MAX;
    }
    // The cell holds mantissa and power of ten: "1.5;3" gives 1500. Too large an exponent is held
    // at the largest double.
    return Clamped(mantissa * std::pow(10.0, exponent));
}

int AutoBuildDataManager::GetAutoUIBuildMaxLv(const UDataUIBuild& row) {
    // A level needs both a buff and a price, so the shorter list decides: 5 buffs with 4 prices
    // allow 4 levels, or fewer if the general maximum is lower.
    int listed = static_cast<int>(std::min(UDataFormat::Split(row.buffNum, '_').size(), UDataFormat::Split(row.levelCost, '_').size()));
    return std::min(listed, kAutoUIBuildMaxLv);
}

bool AutoBuildDataManager::IsCanLvBuildUI() const {
    double money = GetAllBenefit();
    for (const UDataUIBuild* row : baseAutoUIBuildList) {
        int lv = GetAutoUIBuildLv(row->id);
        // The level test comes first: at the top level there may be no price entry, and asking for
        // one would log an error and return the last price. One affordable piece is enough to
        // answer true.
        if (lv < GetAutoUIBuildMaxLv(*row) && money >= GetAutoBuildLvCost(*row, lv)) return true;
    }
    return false;
}
