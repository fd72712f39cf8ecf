#pragma once
// SkillDataManager: the boosters chosen before a level, sorted by id. Booster ids run without
// gaps from 2000, so the row of id n sits at index n − 2000; a look-up checks the index and the
// row's id, a table with a gap is reported once when the catalog is built, and its boosters are
// then found by search.
#include <vector>

#include "data/UDataSkill.h"
#include "framework/TavroInstanceEasy.h"

class SkillDataManager : public TavroInstanceEasy<SkillDataManager> {
public:
    static constexpr int FIRSTSKILL_ID = 2000;

    // Every booster row, sorted by id ascending.
    std::vector<UDataSkill*> skillList;

    void InitData();
    // The booster of this id; null when there is none.
    UDataSkill* FindSkillDataById(int id) const;
    const std::vector<UDataSkill*>& GetAllSkillData() const { return skillList; }
};
