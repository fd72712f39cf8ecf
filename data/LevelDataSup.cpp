/*
 * Reads and writes level progress through UPlayerUtils, building each key from a prefix and a
 * number of the level row. The stored stars also steer the targets: they serve as the entry index
 * until the list runs out, after which the index stored by the chapter map takes over. Target text
 * comes through ServerDataManager, with IsTargetEntry as the test an entry must pass. The two
 * guide queries share one walk over the level's dishes and differ in when they stop it.
 */
#include "data/LevelDataSup.h"

#include <algorithm>

#include "data/DataManagerFood.h"
#include "data/PlayerPrefKey.h"
#include "data/PlayerPrefManager.h"
#include "data/ServerDataManager.h"
#include "data/UDataFormat.h"
#include "data/UDataFood.h"
#include "framework/TavroLog.h"
#include "framework/UPlayerUtils.h"

namespace {

std::string Key(const char* prefix, int id) { return prefix + std::to_string(id); }

std::string TargetText(const UDataLevel* level) {
    return ServerDataManager::LevelText(level, EnumManager::eServerDataType::levelCondition);
}

// A well-formed target entry: two ints type_count.
bool IsTargetEntry(std::string_view entry) {
    // value is only scratch space for the conversions: 3_20 passes, while 3 and 3_20_1 fail on the
    // part count and 3_x on the second number.
    std::vector<std::string_view> parts = UDataFormat::Split(entry, '_');
    int value = 0;
    return parts.size() == 2 && UDataFormat::TryInt(parts[0], value) && UDataFormat::TryInt(parts[1], value);
}

// Entry [index] of the target list in use (the server's when usable there, else the table's).
std::string EntryAt(const UDataLevel* level, int index) {
    return ServerDataManager::LevelEntryAt(level, EnumManager::eServerDataType::levelCondition, index, &IsTargetEntry);
}

// Empty text counts as no entries, so even a level with 0 stars then goes to the stored index.
int EntryCount(const std::string& text) { return text.empty() ? 0 : UDataFormat::EntryCount(text); }

}  // namespace

int LevelDataSup::GetPassLevelStar(const UDataLevel* level) {
    return level ? UPlayerUtils::GetInt(Key(PlayerPrefKey::PassLevelStar, level->id), 0) : 0;
}

void LevelDataSup::SetPassLevelStar(const UDataLevel* level, int star, bool isSave) {
    if (!level) return;
    if (isSave && star <= GetPassLevelStar(level)) return;
    UPlayerUtils::Save(Key(PlayerPrefKey::PassLevelStar, level->id), star);
}

int LevelDataSup::GetPassLevelCnt(const UDataLevel* level) {
    return level ? UPlayerUtils::GetInt(Key(PlayerPrefKey::PassLevelCnt, level->level), 0) : 0;
}

void LevelDataSup::SetPassLevelCnt(const UDataLevel* level, int times) {
    if (!level || times <= 0) return;
    UPlayerUtils::Save(Key(PlayerPrefKey::PassLevelCnt, level->level), times);
}

int LevelDataSup::GetLevelMaxScore(const UDataLevel* level) {
    return level ? UPlayerUtils::GetInt(Key(PlayerPrefKey::LevelMaxScore, level->id), 0) : 0;
}

void LevelDataSup::SetLevelMaxScore(const UDataLevel* level, int score) {
    // An absent record reads as 0, so a first score of 0 or below is not stored.
    if (!level || score <= GetLevelMaxScore(level)) return;
    UPlayerUtils::Save(Key(PlayerPrefKey::LevelMaxScore, level->id), score);
}

std::vector<int> LevelDataSup::GetLevelFoodLib(const UDataLevel* levelData) {
    return levelData ? levelData->FoodIds() : std::vector<int>{};
}

std::vector<int> LevelDataSup::GetLevelNPCLib(const UDataLevel* levelData) {
    return levelData ? levelData->NpcIds() : std::vector<int>{};
}

namespace {
// The level's dishes the first-dish hint has still to show, in order, each passed to take until
// it returns false; each one read from the store only when reached.
template <class F>
void ForGuideFoods(const UDataLevel* levelData, F&& take) {
    DataManagerFood& foods = DataManagerFood::Instance();
    for (int id : LevelDataSup::GetLevelFoodLib(levelData)) {
        const UDataFood* food = foods.GetFood(id);
        // The order of the tests matters: the row must exist before its flag is read, and take
        // runs only for a dish that passed them all. A false from take ends the whole walk, not
        // just this dish.
        if (food && food->isFirstGuide && !foods.IsFirstGuide(id) && !take(id)) return;
    }
}
}  // namespace

std::vector<int> LevelDataSup::GetGuideFoodList(const UDataLevel* levelData) {
    std::vector<int> out;
    ForGuideFoods(levelData, [&](int id) {
        out.push_back(id);
        return true;
    });
    return out;
}

bool LevelDataSup::IsExistFoodGuide(const UDataLevel* levelData) {
    bool any = false;
    ForGuideFoods(levelData, [&](int) {
        any = true;
        return false;  // one is enough
    });
    return any;
}

int LevelDataSup::SpecialLevelIndex(const UDataLevel* level) {
    if (!level) return 0;
    // The lookup adds up the values of every entry for the level number, so the index is right
    // only while the map holds one entry per level; values 1 and 2 for the same level would give
    // 3.
    return PlayerPrefManager::Instance().GetStringPlayerPrefVal(Key(PlayerPrefKey::SpecialLevelList, level->chapter),
                                                                level->level);
}

std::string LevelDataSup::FindLevelTarget(const UDataLevel* leveldata) {
    if (!leveldata) return "";
    int stars = GetPassLevelStar(leveldata);
    std::string text = TargetText(leveldata);
    // With three entries, 0, 1 or 2 stars pick the entry of that number; 3 stars is past the end
    // and takes the stored index, 0 when the map chose nothing.
    int index = stars < EntryCount(text) ? stars : SpecialLevelIndex(leveldata);
    return EntryAt(leveldata, index);
}

EnumManager::LevelWinCondition LevelDataSup::FindLevelWinTarget(const UDataLevel* leveldata) {
    if (!leveldata) return EnumManager::LevelWinCondition::None;
    // From 3 stars on the stored index is used whatever the list's length, so with a fourth entry
    // this can name another target than FindLevelTarget, which would still pick entry 3.
    std::string entry = GetPassLevelStar(leveldata) < 3
                            ? FindLevelTarget(leveldata)
                            : EntryAt(leveldata, SpecialLevelIndex(leveldata));
    return static_cast<EnumManager::LevelWinCondition>(UDataFormat::PartInt(entry, 0));
}
