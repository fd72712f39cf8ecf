#include "idle/AutoDataSup.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "data/PlayerPrefKey.h"
#include "engine/core/Log.h"
#include "framework/UNumberText.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoPrefs.h"

namespace {

std::string RowName(const UDataAuto& row) { return "UDataAuto " + std::to_string(row.id); }

std::string LevelKey(const UDataAuto& row, bool isBenefit) {
    return AutoPrefs::Key(std::string(PlayerPrefKey::AutoLevel) + (isBenefit ? "Bene" : "Level"), row.id);
}

// The building's achievements: the catalog's list, or the row's own cell when the catalog was
// built without this row (a row read before start-up, or from another table).
std::vector<AutoAchieveData> AchieveList(const UDataAuto& row) {
    const auto& lists = AutoBuildDataManager::Instance().achievementDataList;
    auto it = lists.find(row.id);
    return it != lists.end() ? it->second : row.ParseLevelAchieve();
}

// A price growth factor that can be raised to any level: > 0, else 1 (reported once).
double Growth(const UDataAuto& row, float growth, const char* column) {
    if (growth > 0 && std::isfinite(growth)) return growth;
    AutoPrefs::TableFault(RowName(row) + " " + column + " " + UNumberText::FormatFloat(growth), "增长系数不大于0, 按1计算");
    return 1;
}

// A price the mode can pay or refuse: below 0 is 0, beyond the double range the largest double.
double Price(const UDataAuto& row, double price, const char* column) {
    if (std::isnan(price) || price < 0) {
        AutoPrefs::TableFault(RowName(row) + " " + column + " 负价格", "升级价格小于0, 按0计算");
        return 0;
    }
    if (!std::isfinite(price)) {
        AutoPrefs::TableFault(RowName(row) + " " + column + " 溢出", "升级价格超出范围, 按最大值计算");
        return DBL_MAX;
    }
    return price;
}

}  // namespace

bool AutoDataSup::IsOpen(const UDataAuto& row) {
    return UPlayerUtils::GetInt(AutoPrefs::Key(PlayerPrefKey::AutoBuildIsOpen, row.id), 0) == 1;
}

void AutoDataSup::SetOpen(const UDataAuto& row) {
    UPlayerUtils::Save(AutoPrefs::Key(PlayerPrefKey::AutoBuildIsOpen, row.id), 1);
}

int AutoDataSup::GetAutoLevel(const UDataAuto& row, bool isBenefit) {
    int start = isBenefit ? kBenefitStartLevel : kTimeStartLevel;
    return AutoPrefs::ReadInt(LevelKey(row, isBenefit), start, start, INT_MAX);
}

void AutoDataSup::AddAutoBenefitLevel(const UDataAuto& row, int addLevel, bool isBenefit) {
    if (addLevel <= 0) {
        engine::Debug::LogError("挂机建筑升级数无效: " + RowName(row) + " " + std::to_string(addLevel) + ", 等级不变");
        return;
    }
    int current = GetAutoLevel(row, isBenefit);
    int target = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(current) + addLevel, INT_MAX));
    if (isBenefit) {
        std::vector<int> reached;
        for (const AutoAchieveData& a : AchieveList(row))
            if (a.achieveLevel > current && a.achieveLevel <= target) reached.push_back(a.achieveLevel);
        std::sort(reached.begin(), reached.end());
        reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
        for (int level : reached) SetAchieveBuff(row, level);
    }
    UPlayerUtils::Save(LevelKey(row, isBenefit), target);
}

void AutoDataSup::SetAchieveBuff(const UDataAuto& row, int curLevel) {
    for (const AutoAchieveData& a : AchieveList(row)) {
        if (a.achieveLevel != curLevel) continue;
        switch (a.achieveType) {
            case EnumManager::AtuoAchieveType::升级减耗: SetLevelCostReduce(row, a.achieveBenefit); break;
            case EnumManager::AtuoAchieveType::全体收益:
                AutoBuildDataManager::Instance().AddAllBenefitMultiple(TruncateToInt(a.achieveBenefit));
                break;
            case EnumManager::AtuoAchieveType::单体收益: AddBenefitMultiple(row, TruncateToInt(a.achieveBenefit)); break;
            default: break;
        }
    }
}

int AutoDataSup::GetMaxLevel(const UDataAuto& row, bool isBenefit) {
    if (!isBenefit) return kTimeMaxLevel;
    std::vector<AutoAchieveData> list = AchieveList(row);
    return list.empty() ? kBenefitStartLevel : list.back().achieveLevel;
}

bool AutoDataSup::IsLevelMax(const UDataAuto& row, bool isBenefit) {
    return GetAutoLevel(row, isBenefit) >= GetMaxLevel(row, isBenefit);
}

float AutoDataSup::GetAutoTime(const UDataAuto& row) {
    float time = (1.0f - row.timeReduce * static_cast<float>(GetAutoLevel(row, false))) * static_cast<float>(row.timeBaseCount);
    return time > 0 ? time : 0;
}

double AutoDataSup::GetAutoBenefit(const UDataAuto& row) {
    double k = GetBenefitMultiple(row);
    int level = GetAutoLevel(row, true);
    double b = row.beneBaseCount;
    // The multiplier scales the whole income, so a higher level never earns less at any K.
    float grown = level <= 1 ? 0.0f : row.beneBaseCount * static_cast<float>(level - 1);
    double benefit = k * (b + static_cast<double>(grown) * 0.5);
    if (!std::isfinite(benefit)) return benefit > 0 ? DBL_MAX : 0;
    return benefit;
}

double AutoDataSup::GetSecAutoBenefit(const UDataAuto& row) {
    float time = GetAutoTime(row);
    return GetAutoBenefit(row) / (time == 0 ? 1.0 : static_cast<double>(time));
}

double AutoDataSup::GetBenefitMultiple(const UDataAuto& row) {
    return AutoPrefs::ReadDouble(AutoPrefs::Key(PlayerPrefKey::AutoBenefitMltiple, row.id), 1, 0, 1, true);
}

void AutoDataSup::AddBenefitMultiple(const UDataAuto& row, int addLevel) {
    if (addLevel == 0) {
        engine::Debug::LogError("挂机收益倍数变化为0: " + RowName(row) + ", 倍数不变");
        return;
    }
    double k = GetBenefitMultiple(row);
    double next = addLevel > 0 ? k * addLevel : k / -static_cast<double>(addLevel);
    if (!std::isfinite(next)) {
        engine::Debug::LogError("挂机收益倍数超出范围: " + RowName(row) + ", 按最大值计算");
        next = DBL_MAX;
    } else if (next <= 0) {
        engine::Debug::LogError("挂机收益倍数过小: " + RowName(row) + ", 按最小正数计算");
        next = DBL_MIN;
    }
    AutoPrefs::WriteDouble(AutoPrefs::Key(PlayerPrefKey::AutoBenefitMltiple, row.id), next, false);
}

float AutoDataSup::GetLevelCostReduce(const UDataAuto& row) {
    return AutoPrefs::ReadFloat(AutoPrefs::Key(PlayerPrefKey::AutoLevelReduce, row.id), 1, 0, 1);
}

void AutoDataSup::SetLevelCostReduce(const UDataAuto& row, float curLevelRecude) {
    if (!std::isfinite(curLevelRecude)) {
        engine::Debug::LogError("挂机升级减耗无效: " + RowName(row) + ", 不变");
        return;
    }
    float reduce = (1.0f - curLevelRecude) * GetLevelCostReduce(row);
    if (reduce < 0) {
        engine::Debug::LogError("挂机升级减耗超过100%: " + RowName(row) + " " + UNumberText::FormatFloat(curLevelRecude) +
                                ", 按0计算");
        reduce = 0;
    }
    UPlayerUtils::Save(AutoPrefs::Key(PlayerPrefKey::AutoLevelReduce, row.id), reduce);
}

double AutoDataSup::GetLevelCost(const UDataAuto& row, bool isBenefit) {
    int level = GetAutoLevel(row, isBenefit);
    if (isBenefit) {
        float reduce = GetLevelCostReduce(row);
        if (reduce == 0) return 0;
        double growth = Growth(row, row.beneLevelAdd, UDataAuto::beneLevelAdd_收益花费增长);
        return Price(row, row.beneLevelCost * std::pow(growth, level - 1) * reduce, UDataAuto::beneLevelCost_收益升级花费);
    }
    double growth = Growth(row, row.timeLevelAdd, UDataAuto::timeLevelAdd_时间花费增长);
    return Price(row, row.timeLevelCost * std::pow(growth, level - 1), UDataAuto::timeLevelCost_时间升级花费);
}

int AutoDataSup::TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}
