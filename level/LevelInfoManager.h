#pragma once
// LevelInfoManager: the player's choice carried from the screens into a level and back: the level
// number, the boosters chosen before it and those taken in the pause screen, the coin-target rate
// of a replayed three-star level, and the panel to reopen after an endless level. It also answers
// which variant of a level's type and lose condition applies now.
//
// Variant of a level row: the stars earned on it (0-2); a three-star level uses the variant the
// chapter map stored for it ("SpecialLevelList" + chapter, 0 when none). The lists come from the
// server's override when it has a usable entry there, else from the row; an index past the row's
// list takes its last entry (logged).
//
// Stored: "PassLevelCnt" (int): the highest level number started that is not an endless level.
#include <string>
#include <vector>

#include "data/UDataLevel.h"
#include "data/UDataSkill.h"
#include "engine/ui/Image.h"
#include "framework/TavroInstanceEasy.h"

class LevelInfoManager : public TavroInstanceEasy<LevelInfoManager> {
public:
    bool isRecorved = false;
    std::string uiName;
    std::vector<int> pauseSkillList;
    std::vector<int> skillDataList;
    int curLevelId = 0;
    float specialRate = 1;

    // ---- the level
    // Sets the level to play, reports it to the SDK as the current level, and raises
    // "PassLevelCnt" to it unless it is an endless level (or has no row); the SDK gets that as the
    // passed level.
    void levelId(int value);
    int levelID() const { return curLevelId; }
    float SpecialRate() const { return specialRate; }
    void SpecialRate(float rate) { specialRate = rate; }

    // The current variant's level type (elevelType), its customers or seconds, and lose condition
    // (LevelLostCondition). A null row logs "当前关卡数据为空" and gives 0.
    int FindCurLevelType(const UDataLevel* row) const;
    int FindCurLevelTypeData(const UDataLevel* row) const;
    int FindLevelFailCondition(const UDataLevel* row) const;
    // "leveltype_npc" for a customer-count level, else "leveltype_time".
    void SetCurLevelTypeImage(engine::Image* image, const UDataLevel* row) const;
    // Golden keys toward the row's section: levels of its chapter in the section before whose
    // stars reach their keyStar.
    int CalculateSectionLevelKey(const UDataLevel* row) const;

    // ---- boosters chosen before the level
    void ClearGameSkill() { skillDataList.clear(); }
    void AddGameSkill(int skillId);
    void RemoveGameSkill(int skillId);
    bool SkillDtaIsOwn(int id) const;
    const std::vector<int>& AllSkillData() const { return skillDataList; }
    // At the level's start: one item of each chosen booster the player owns is spent and counted
    // for the daily tasks; boosters with no item left stay chosen. An id without a booster row is
    // logged and skipped.
    void InitItemNum();
    // The first chosen booster of that skillType; null when none.
    const UDataSkill* GetGameSkillData(int skillType) const;

    // ---- boosters taken in the pause screen
    void AddPauseSkill(int skillId);
    void RemovePauseSkill(int skillId);
    bool CheckPauseSkill(int id) const;
    // When play continues: one item of each booster taken that the player owns is spent, then
    // counted for the daily tasks.
    void InitPauseSkillCnt();
    // Moves the pause boosters behind the chosen ones; from then on they act alike.
    void CombineSkillList();

    // ---- return after an endless level
    bool IsRecored() const { return isRecorved; }
    void IsRecored(bool value) { isRecorved = value; }
    const std::string& UIName() const { return uiName; }
    void UIName(std::string name) { uiName = std::move(name); }
    // After the menu scene loaded from an endless settle: reopens the remembered panel once, else
    // the chapter map ("界面没有记录" when a panel was to be reopened but none is named).
    void EndlessAccountUIJump();

    // The daily task a booster counts for: item 150 → 5, 151 → 7, 152 → 6, 153 → 4; 0 otherwise.
    static int SkillDailyTaskType(int itemId);

private:
    int VariantIndex(const UDataLevel* row) const;
    std::string LevelTypeEntry(const UDataLevel* row) const;
    static void StatisticsSkillDailyTask(const UDataSkill& skill);
    // Spends one item of each booster of the list the player owns and counts its daily task; an id
    // without a booster row is logged and skipped.
    static void SpendOneOfEach(const std::vector<int>& boosters);
};
