#pragma once
// AutoDataSup: the stored progress and formulas of one idle building (a UDataAuto row).
//
//   opening       IsOpen, SetOpen                               "AutoBuildIsOpen" + id
//   two tracks    GetAutoLevel, AddAutoBenefitLevel,            "AutoLevelBene" + id (Lb, from 1)
//                 GetMaxLevel, IsLevelMax                       "AutoLevelLevel" + id (Lt, from 0)
//   achievements  SetAchieveBuff                                (the building's LevelAchieve)
//   formulas      GetAutoTime (T), GetAutoBenefit (B),
//                 GetSecAutoBenefit (B ÷ T, a T of 0 counting as 1 s), GetLevelCost
//   multiplier    GetBenefitMultiple, AddBenefitMultiple        "AutoBenefitMltiple" + id (K)
//   cost factor   GetLevelCostReduce, SetLevelCostReduce        "AutoLevelReduce" + id (R)
//
// Every query reads the settings store afresh; every change is written at once. Formulas:
//   T = (1 − timeReduce × Lt) × timeBaseCount in single precision, 0 when that is ≤ 0;
//   B = K × (b + f × 0.5), f = b × (Lb − 1) in single precision (b = beneBaseCount): K × b at
//       Lb 1, 1.5 × K × b at Lb 2;
//   benefit price = beneLevelCost × beneLevelAdd^(Lb − 1) × R; time price = timeLevelCost ×
//       timeLevelAdd^(Lt − 1), so the first time upgrade costs timeLevelCost ÷ timeLevelAdd.
//
// Faults mended (each logged; stored values once per key and text, table cells once per run):
//   - a stored level, K or R that does not read, or lies where the mode never puts it (Lb < 1,
//     Lt < 0, K ≤ 0, R < 0), reads as the default (levels: the lowest level);
//   - a growth factor ≤ 0 (a division by zero at Lt 0, or prices of alternating sign) counts as
//     1; a price below 0 is 0; a price beyond the double range is the largest double, which no
//     idle money reaches;
//   - a multiplier change by 0 (a value below 1 truncated) leaves K as it is, since K = 0 would
//     end the building's income for good; K beyond the double range stays the largest double;
//   - R never falls below 0 (a reduction above 100 % would make prices negative);
//   - raising a track by 0 or less changes nothing; raising the benefit track by several
//     levels fires the achievements of every level passed, in level order.
#include "data/UDataAuto.h"

class AutoDataSup {
public:
    static constexpr int kBenefitStartLevel = 1;
    static constexpr int kTimeStartLevel = 0;
    static constexpr int kTimeMaxLevel = 20;

    static bool IsOpen(const UDataAuto& row);
    static void SetOpen(const UDataAuto& row);

    // Lb (isBenefit) or Lt.
    static int GetAutoLevel(const UDataAuto& row, bool isBenefit);
    // Raises one track by addLevel (> 0); the benefit track first fires the achievements of the
    // levels reached, then stores the new level.
    static void AddAutoBenefitLevel(const UDataAuto& row, int addLevel, bool isBenefit);
    // Applies, in list order, every achievement of the building whose level equals curLevel:
    // type 3 SetLevelCostReduce(value), type 2 AddAllBenefitMultiple(n), type 1
    // AddBenefitMultiple(n), n the value truncated toward zero.
    static void SetAchieveBuff(const UDataAuto& row, int curLevel);
    // The benefit track ends at its last achievement's level (a building without achievements
    // is at its end from level 1); the time track at 20.
    static int GetMaxLevel(const UDataAuto& row, bool isBenefit);
    static bool IsLevelMax(const UDataAuto& row, bool isBenefit);

    static float GetAutoTime(const UDataAuto& row);
    static double GetAutoBenefit(const UDataAuto& row);
    static double GetSecAutoBenefit(const UDataAuto& row);

    static double GetBenefitMultiple(const UDataAuto& row);
    // K × addLevel for addLevel > 0, K ÷ −addLevel below 0; exact for ×2 then ÷2.
    static void AddBenefitMultiple(const UDataAuto& row, int addLevel);

    static float GetLevelCostReduce(const UDataAuto& row);
    // R′ = (1 − curLevelRecude) × R in single precision.
    static void SetLevelCostReduce(const UDataAuto& row, float curLevelRecude);

    // Price of the next level of that track.
    static double GetLevelCost(const UDataAuto& row, bool isBenefit);

    // A float truncated toward zero into the int range (NaN gives 0).
    static int TruncateToInt(float value);
};
