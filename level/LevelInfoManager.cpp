/*
 * Turns a level row and the player's stars on it into the level type, amount and lose condition in
 * force, and keeps the booster lists that a level spends. The variant index is worked out once in
 * VariantIndex, and the type and lose-condition queries go through it to LevelEntryAt, so they
 * follow the same star count. Boosters sit in two lists, one chosen before play and one taken
 * during a pause; both are spent by SpendOneOfEach, and CombineSkillList then merges the second
 * into the first. The order matters: InitPauseSkillCnt has to run before CombineSkillList, which
 * empties the list it reads.
 */
#include "level/LevelInfoManager.h"

#include <algorithm>

#include "data/DataLinks.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/EnumManager.h"
#include "data/LevelDataSup.h"
#include "data/ServerDataManager.h"
#include "data/SkillDataManager.h"
#include "data/UDataFormat.h"
#include "engine/core/Log.h"
#include "framework/LoadSpriteManager.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "level/LevelLinks.h"

namespace {

// Progress is read and saved under this exact text; under a changed key the lookup would start
// again from the default 0.
constexpr const char* kPassLevelCnt = "PassLevelCnt";
using ServerType = EnumManager::eServerDataType;

// Accepts an entry only if it is two integers joined by '_', such as "1_30", because the callers
// read part 0 as the type and part 1 as its amount.
bool IsTypeEntry(std::string_view entry) { return UDataFormat::TryIntPair(entry, '_').has_value(); }

bool IsIntEntry(std::string_view entry) {
    int value = 0;
    return UDataFormat::TryInt(entry, value);
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void AddOnce(std::vector<int>& list, int id) {
    if (!Contains(list, id)) list.push_back(id);
}

// Erases every copy of the id, which matters once CombineSkillList has joined the lists without
// checking for duplicates.
void RemoveId(std::vector<int>& list, int id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }

// Returns true when the row is missing, so callers can log and leave in a single test before
// touching it.
bool NullRow(const UDataLevel* row) {
    if (row) return false;
    engine::Debug::LogError("当前关卡数据为空");
    return true;
}

}  // namespace

// The stored best only rises. With 12 stored, starting normal level 15 saves 15 and reports (15,
// 15); replaying level 4 then reports (4, 15) and saves nothing.
void LevelInfoManager::levelId(int value) {
    curLevelId = value;
    int best = UPlayerUtils::GetInt(kPassLevelCnt, 0);
    const UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(value);
    if (best < value && row && !row->specialLevel) {
        UPlayerUtils::Save(kPassLevelCnt, value);
        best = value;
    }
    DataLinks::SdkSetLevels(value, best);
}

// Stars 0, 1 and 2 serve directly as the index; from 3 on, the index stored for the chapter
// replaces them.
int LevelInfoManager::VariantIndex(const UDataLevel* row) const {
    int stars = LevelDataSup::GetPassLevelStar(row);
    return stars > 2 ? LevelDataSup::SpecialLevelIndex(row) : stars;
}

std::string LevelInfoManager::LevelTypeEntry(const UDataLevel* row) const {
    return ServerDataManager::LevelEntryAt(row, ServerType::levelType, VariantIndex(row), &IsTypeEntry);
}

int LevelInfoManager::FindCurLevelType(const UDataLevel* row) const {
    if (NullRow(row)) return 0;
    return UDataFormat::PartInt(LevelTypeEntry(row), 0);
}

int LevelInfoManager::FindCurLevelTypeData(const UDataLevel* row) const {
    if (NullRow(row)) return 0;
    return UDataFormat::PartInt(LevelTypeEntry(row), 1);
}

int LevelInfoManager::FindLevelFailCondition(const UDataLevel* row) const {
    if (NullRow(row)) return 0;
    std::string entry = ServerDataManager::LevelEntryAt(row, ServerType::failCondition, VariantIndex(row), &IsIntEntry);
    int condition = 0;
    if (!UDataFormat::TryInt(entry, condition))
        engine::Debug::LogError("关卡失败条件不可读:" + std::to_string(row->level) + " " + entry);
    return condition;
}

void LevelInfoManager::SetCurLevelTypeImage(engine::Image* image, const UDataLevel* row) const {
    bool customers = FindCurLevelType(row) == static_cast<int>(EnumManager::elevelType::NpcCnt);
    LoadSpriteManager::LoadSpriteByName(image, customers ? "leveltype_npc" : "leveltype_time", false);
}

// Scans the whole level table on each call. For a row in section 3, a section 2 level of the same
// chapter with keyStar 2 counts at two stars but not at one.
int LevelInfoManager::CalculateSectionLevelKey(const UDataLevel* row) const {
    if (NullRow(row)) return 0;
    int keys = 0;
    for (const UDataLevel* level : DataManagerLevel::Instance().GetAllLevelData())
        if (level->chapter == row->chapter && level->section == row->section - 1 &&
            LevelDataSup::GetPassLevelStar(level) >= level->keyStar)
            ++keys;
    return keys;
}

void LevelInfoManager::AddGameSkill(int skillId) { AddOnce(skillDataList, skillId); }
void LevelInfoManager::RemoveGameSkill(int skillId) { RemoveId(skillDataList, skillId); }
bool LevelInfoManager::SkillDtaIsOwn(int id) const { return Contains(skillDataList, id); }

// The count is read afresh for each id, so if two boosters share an item with one left, the first
// takes it from 1 to 0 and the second is skipped, without a daily-task count.
void LevelInfoManager::SpendOneOfEach(const std::vector<int>& boosters) {
    for (int id : boosters) {
        const UDataSkill* skill = SkillDataManager::Instance().FindSkillDataById(id);
        if (!skill) {
            engine::Debug::LogError("道具技能数据为空:" + std::to_string(id));
            continue;
        }
        int owned = DataManager::getCount(skill->itemId);
        if (owned < 1) continue;
        DataManager::setCount(skill->itemId, owned - 1);
        StatisticsSkillDailyTask(*skill);
    }
}

// The list is left as it is, so a second call would spend another item of each booster.
void LevelInfoManager::InitItemNum() { SpendOneOfEach(skillDataList); }

// List order decides between boosters of the same type: those chosen before the level come ahead
// of merged pause boosters.
const UDataSkill* LevelInfoManager::GetGameSkillData(int skillType) const {
    for (int id : skillDataList) {
        const UDataSkill* skill = SkillDataManager::Instance().FindSkillDataById(id);
        if (skill && skill->skillType == skillType) return skill;
    }
    return nullptr;
}

void LevelInfoManager::AddPauseSkill(int skillId) { AddOnce(pauseSkillList, skillId); }
void LevelInfoManager::RemovePauseSkill(int skillId) { RemoveId(pauseSkillList, skillId); }
bool LevelInfoManager::CheckPauseSkill(int id) const { return Contains(pauseSkillList, id); }

void LevelInfoManager::InitPauseSkillCnt() { SpendOneOfEach(pauseSkillList); }

void LevelInfoManager::CombineSkillList() {
    if (pauseSkillList.empty()) return;
    skillDataList.insert(skillDataList.end(), pauseSkillList.begin(), pauseSkillList.end());
    pauseSkillList.clear();
}

int LevelInfoManager::SkillDailyTaskType(int itemId) {
    switch (itemId) {
        case 150: return 5;
        case 151: return 7;
        case 152: return 6;
        case 153: return 4;
        default: return 0;
    }
}

// Type 0 means the item belongs to no daily task, so nothing is reported for it.
void LevelInfoManager::StatisticsSkillDailyTask(const UDataSkill& skill) {
    if (int type = SkillDailyTaskType(skill.itemId)) LevelLinks::AddDailyTaskData(type, 1);
}

void LevelInfoManager::EndlessAccountUIJump() {
    if (!isRecorved) {
        LevelLinks::MenuShow();
        return;
    }
    if (uiName.empty()) {
        engine::Debug::LogError("界面没有记录");
        LevelLinks::MenuShow();
        return;
    }
    // Cleared before opening, so the next call goes to the menu; uiName keeps its value, and the
    // flag alone decides.
    isRecorved = false;
    if (UPanelManager* panels = UPanelManager::Instance())
        panels->OpenPanel(uiName);
    else
        engine::Debug::LogError("UPanelManager 不存在,无法打开:" + uiName);
}
