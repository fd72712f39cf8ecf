#pragma once
// AutoBuildDataManager: the idle restaurant's table data (stand-in for the idle catalogs): the
// buildings, boosts and decor in table order, the buildings' level achievements, the boost
// prices and the per-level values of the decor rows. The idle logic proper comes later.
#include <map>
#include <vector>

#include "data/DataClassManager.h"
#include "data/UDataAuto.h"
#include "data/UDataAutoBuff.h"
#include "data/UDataBaseConfig.h"
#include "data/UDataUIBuild.h"
#include "framework/TavroInstanceEasy.h"

class AutoBuildDataManager : public TavroInstanceEasy<AutoBuildDataManager> {
public:
    // Reads the building, boost and decor tables (table order) and the buildings' achievements.
    void Init();
    // Parses every building's LevelAchieve into achieveData, keyed by row id.
    void ParseAchieveData();

    // buffCostC^(buffID − 24001) × baseBuffCost of the base config (0, logged, without one).
    static double GetBuffCost(int buffID);
    // Entry lv of the '_' separated buffNum / levelCost of a decor row (index = level; past the
    // end: the last entry, logged). A cost entry m;e is m × 10^e.
    static int GetAutoBuildLvBuff(const UDataUIBuild& row, int lv);
    static double GetAutoBuildLvCost(const UDataUIBuild& row, int lv);

    // Adds to the idle money, stored as decimal text under "AutoAllBenefit".
    void SetBenefit(double singleBenefut);
    static double GetBenefit();

    std::vector<UDataAuto*> buildList;
    std::vector<UDataAutoBuff*> buffList;
    std::vector<UDataUIBuild*> uiBuildList;
    std::map<int, std::vector<AutoAchieveData>> achieveData;
};
