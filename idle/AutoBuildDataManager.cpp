#include "idle/AutoBuildDataManager.h"

#include <charconv>
#include <cmath>

#include "data/PlayerPrefKey.h"
#include "data/UDataFormat.h"
#include "engine/core/Log.h"
#include "framework/UDataManager.h"
#include "framework/UNumberText.h"
#include "framework/UPlayerUtils.h"

namespace {

// The first base-config row: the game's settings (the base-config catalog keeps the same row).
const UDataBaseConfig* BaseConfig() {
    auto rows = UDataManager::Find<UDataBaseConfig>("", "");
    return rows.empty() ? nullptr : rows.front();
}

// Entry lv of a '_' list, with the same forgiving index rule as the ';' lists.
std::string_view LevelEntry(const UDataUIBuild& row, const std::string& cell, const char* column, int lv) {
    std::vector<std::string_view> entries = UDataFormat::Split(cell, '_');
    if (lv < 0) return entries.front();
    if (lv >= static_cast<int>(entries.size())) {
        engine::Debug::LogError("配置表数值个数不足: " + UDataCellRef{"UDataUIBuild", row.id, column}.ToString() +
                                " 没有等级" + std::to_string(lv) + ", 使用最后一项");
        return entries.back();
    }
    return entries[lv];
}

}  // namespace

void AutoBuildDataManager::Init() {
    buildList = UDataManager::Find<UDataAuto>("", "");
    buffList = UDataManager::Find<UDataAutoBuff>("", "");
    uiBuildList = UDataManager::Find<UDataUIBuild>("", "");
    ParseAchieveData();
}

void AutoBuildDataManager::ParseAchieveData() {
    achieveData.clear();
    for (UDataAuto* row : UDataManager::Find<UDataAuto>("", "")) achieveData[row->id] = row->ParseLevelAchieve();
}

double AutoBuildDataManager::GetBuffCost(int buffID) {
    const UDataBaseConfig* config = BaseConfig();
    if (!config) {
        engine::Debug::LogError("基础配置数据为空");
        return 0;
    }
    return config->BuffCost(buffID);
}

int AutoBuildDataManager::GetAutoBuildLvBuff(const UDataUIBuild& row, int lv) {
    int value = 0;
    std::string_view entry = LevelEntry(row, row.buffNum, UDataUIBuild::buffNum_加成, lv);
    if (!UDataFormat::TryInt(entry, value)) return 0;
    return value;
}

double AutoBuildDataManager::GetAutoBuildLvCost(const UDataUIBuild& row, int lv) {
    std::string_view entry = LevelEntry(row, row.levelCost, UDataUIBuild::levelCost_升级花费, lv);
    std::vector<std::string_view> parts = UDataFormat::Split(entry, ';');
    double mantissa = 0;
    int exponent = 0;
    if (parts.size() != 2 || !UNumberText::ParseDouble(parts[0], mantissa) || !UDataFormat::TryInt(parts[1], exponent)) {
        engine::Debug::LogError("挂机建筑花费格式错误: UDataUIBuild " + std::to_string(row.id) + " \"" + std::string(entry) + "\"");
        return 0;
    }
    return mantissa * std::pow(10.0, exponent);
}

double AutoBuildDataManager::GetBenefit() {
    double value = 0;
    if (!UNumberText::ParseDouble(UPlayerUtils::GetString(PlayerPrefKey::AutoAllBenefit, "0"), value)) return 0;
    return value;
}

void AutoBuildDataManager::SetBenefit(double singleBenefut) {
    double total = GetBenefit() + singleBenefut;
    char buf[512];
    auto result = std::to_chars(buf, buf + sizeof buf, total, std::chars_format::fixed);
    UPlayerUtils::Save(PlayerPrefKey::AutoAllBenefit, std::string_view(buf, result.ptr - buf));
}
