/*
 * Builds the sorted booster list and finds rows in it by id. InitData has to run first; until then
 * every look-up gives null.
 */
#include "data/SkillDataManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "framework/UDataManager.h"

void SkillDataManager::InitData() {
    skillList = UDataManager::Find<UDataSkill>("", "");
    std::stable_sort(skillList.begin(), skillList.end(),
                     [](const UDataSkill* a, const UDataSkill* b) { return a->id < b->id; });
    for (size_t i = 0; i < skillList.size(); ++i) {
        // A duplicate id trips this as well as a gap: 2000, 2001, 2001 is reported at the third
        // row.
        if (skillList[i]->id != FIRSTSKILL_ID + static_cast<int>(i)) {
            engine::Debug::LogError("道具id不连续: 第" + std::to_string(i + 1) + "个道具的id是 " +
                                    std::to_string(skillList[i]->id));
            break;
        }
    }
}

UDataSkill* SkillDataManager::FindSkillDataById(int id) const {
    int index = id - FIRSTSKILL_ID;
    // Id 2003 is tried at index 3. If 2001 is missing it sits at index 2, the id test fails, and
    // the search below finds it.
    if (index >= 0 && index < static_cast<int>(skillList.size()) && skillList[index]->id == id) return skillList[index];
    for (UDataSkill* row : skillList)
        if (row->id == id) return row;
    return nullptr;
}
