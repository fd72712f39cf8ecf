/*
 * Holds one equipment row as plain fields: descriptive columns first, then five statistics, each
 * with a matching Inc column. The row does no arithmetic of its own, so combining a value with its
 * increment is left to the caller.
 */
#pragma once
// UDataEquip (ids 4000..4999): loaded, never read; paired columns take value&increment.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataEquip : public UDataBase {
public:
    static constexpr int MIN_ID = 4000;
    static constexpr int MAX_ID = 4999;

    // Column keys.
    static constexpr const char* icon_图标 = "icon";
    static constexpr const char* parts_部位 = "parts";
    static constexpr const char* quality_品质 = "quality";
    static constexpr const char* level_等级 = "level";
    static constexpr const char* describe_描述 = "describe";
    static constexpr const char* attack_攻击 = "attack";
    static constexpr const char* attackInc_攻击成长 = "attackInc";
    static constexpr const char* hp_生命 = "hp";
    static constexpr const char* hpInc_生命成长 = "hpInc";
    static constexpr const char* defence_防御 = "defence";
    static constexpr const char* defenceInc_防御成长 = "defenceInc";
    static constexpr const char* dodge_闪避 = "dodge";
    static constexpr const char* dodgeInc_闪避成长 = "dodgeInc";
    static constexpr const char* critChance_暴击 = "critChance";
    static constexpr const char* critChanceInc_暴击成长 = "critChanceInc";

    // The defaults below stand until a cell is written, so a 0 or an empty text does not tell an
    // unset column from one that holds that value.
    std::string icon;
    int parts = 0;
    int quality = 0;
    int level = 0;
    std::string describe;
    float attack = 0;
    float attackInc = 0;
    // hp and hpInc are integers while the other four pairs are float, so code that treats the
    // pairs alike must allow for both types.
    int hp = 0;
    int hpInc = 0;
    float defence = 0;
    float defenceInc = 0;
    float dodge = 0;
    float dodgeInc = 0;
    float critChance = 0;
    float critChanceInc = 0;

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataEquip>& c);
};
