#pragma once
// AutoBuildDataManager: the idle restaurant's catalogs and the operations over all buildings,
// buffs and decor builds. One building's own formulas are AutoDataSup's.
//
//   catalogs     Init (once, from DataManager::Init), GetBaseData, BaseAutoDataList,
//                GetAchiveDataList, GetBenefitNextLevel
//   idle money   GetAllBenefit, GetAllBenefitStr, SetBenefit          "AutoAllBenefit"
//   all shops    GetBenefitByTime, AddBenefitByTime, GetAllBuildSecBene, GetOpenBuildCount,
//                CheckOpenBuild, AddAllBenefitMultiple
//   boost flag   IsGetAccelerate, SetAccelerate                      "AutoAccelerateGet"
//   buffs        GetCurBuffData, IsBuyAutoBuff, SetBuyAutoBuff,     "AutoBuffBuy" + id
//                GetBuffCost, IsCanBuyBuff
//   decor        GetAutoUIBuildList, GetAutoUIBuildLv,              "AutoUIBuildLv" + id
//                AddAutoUIBuildLv, GetAutoBuildLvBuff, GetAutoBuildLvCost, GetAutoUIBuildMaxLv,
//                IsCanLvBuildUI
//
// A building's index is its place in the id-sorted building list (its slot on the idle screen;
// a buff's BuffBuild is index + 1). Nothing is cached but the parsed tables: every query reads
// the settings store afresh, every change is written at once.
//
// The idle money is a double stored as fixed decimal text ("52.5", "100000000000000000000").
// Faults mended, each with an error line: a stored text that does not read, or is negative,
// reads as 0 (once per text; the next change rewrites it); a change that is not a finite number
// is ignored; spending more than is owned leaves 0; a total beyond the double range stays the
// largest double. A negative or non-finite time earns nothing.
#include <map>
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "data/StructManager.h"
#include "data/UDataAuto.h"
#include "data/UDataAutoBuff.h"
#include "data/UDataBaseConfig.h"
#include "data/UDataUIBuild.h"
#include "framework/TavroInstanceEasy.h"

class AutoBuildDataManager : public TavroInstanceEasy<AutoBuildDataManager> {
public:
    static constexpr int kMaxBuffOffers = 8;
    static constexpr int kAutoUIBuildMaxLv = 10;
    static constexpr int kRoadId = 25001;
    static constexpr int kTrainId = 25002;
    static constexpr int kFirstBuffId = 24001;

    // Catalogs: InitAutoData (buildings sorted by id, then ParseAchieveData), InitAutoBuffData
    // (table order), InitUIBuildData (sorted by id). A second call rebuilds them.
    void Init();
    void InitAutoData();
    // Every building's LevelAchieve into achievementDataList; a building without any achievement
    // is reported (its benefit track is then at its end from level 1).
    void ParseAchieveData();
    void InitAutoBuffData();
    void InitUIBuildData();

    // The building at that index; null (logged) outside the list.
    UDataAuto* GetBaseData(int index) const;
    const std::vector<UDataAuto*>& BaseAutoDataList() const { return baseAutoDataList; }
    // The building's achievements in written order; empty for an id without a list.
    const std::vector<AutoAchieveData>& GetAchiveDataList(int autoBuildID) const;
    // Where curLevel stands on an achievement track: before the first achievement lastLevel 1,
    // the first as levelData, curIndex 0; between A(i−1) and A(i) lastLevel A(i−1), entry i,
    // curIndex i (the last matching i); at or past the end, or for an empty list, lastLevel 0,
    // curIndex 0 and a default levelData (achieveLevel 0): there is no next achievement.
    static StructManager::AutoBenefitLeStru GetBenefitNextLevel(int curLevel, const std::vector<AutoAchieveData>& list);

    double GetAllBenefit() const;
    // The stored text itself ("0" when none).
    std::string GetAllBenefitStr() const;
    // Stores GetAllBenefit() + singleBenefut; a negative amount spends (callers check the price).
    void SetBenefit(double singleBenefut);

    // Σ over open buildings of B ÷ T′ × second, T′ = T or 1 when T is 0.
    double GetBenefitByTime(double second) const;
    void AddBenefitByTime(double time);
    // Σ over open buildings of B ÷ T′: the income per second.
    double GetAllBuildSecBene() const;
    int GetOpenBuildCount() const;
    // Opens every closed building whose openLevel ≤ the highest passed level id; open stays open.
    void CheckOpenBuild();
    // AutoDataSup::AddBenefitMultiple on every building, open or not; 0 changes nothing (logged
    // once, not per building).
    void AddAllBenefitMultiple(int curMulite);

    static bool IsGetAccelerate();
    static void SetAccelerate(bool isGet);

    // Tops list up to 8 unbought buffs in table order, continuing after the table position of
    // its last element (from the start for an empty list); a full list is left alone. A buff
    // already in the list is never added twice.
    void GetCurBuffData(std::vector<UDataAutoBuff*>& list) const;
    static bool IsBuyAutoBuff(int buffID);
    static void SetBuyAutoBuff(int buffID, bool isBuy);
    // baseBuffCost × buffCostC^(buffID − 24001) of the base config. No base config: 0 (logged);
    // a growth ≤ 0 counts as 1; below 0: 0; beyond the double range: the largest double.
    static double GetBuffCost(int buffID);
    // The first unbought buff in table order exists and the idle money covers its price.
    bool IsCanBuyBuff() const;

    const std::vector<UDataUIBuild*>& GetAutoUIBuildList() const { return baseAutoUIBuildList; }
    // Stored decor level, 0 to 10 (a stored value outside is mended to the nearer end, logged).
    static int GetAutoUIBuildLv(int id);
    // Level + 1, unless the decor is at its highest level (logged, unchanged).
    void AddAutoUIBuildLv(int id);
    // Entry lv of the '_' separated buffNum / levelCost (lv below 0: the first entry; past the
    // end: the last, logged). A cost entry m;e is m × 10^e; one that does not read costs the
    // largest double (never affordable, logged).
    static int GetAutoBuildLvBuff(const UDataUIBuild& row, int lv);
    static double GetAutoBuildLvCost(const UDataUIBuild& row, int lv);
    // The highest level of a decor: 10, or fewer when its row lists fewer levels.
    static int GetAutoUIBuildMaxLv(const UDataUIBuild& row);
    // Some decor below its highest level whose next price the idle money covers.
    bool IsCanLvBuildUI() const;

    std::vector<UDataAuto*> baseAutoDataList;
    std::vector<UDataAutoBuff*> baseAutoBuffDataList;
    std::vector<UDataUIBuild*> baseAutoUIBuildList;
    std::map<int, std::vector<AutoAchieveData>> achievementDataList;
    // Older name of baseAutoDataList, still read by the start-up checks.
    std::vector<UDataAuto*>& buildList = baseAutoDataList;

private:
    const UDataUIBuild* FindUIBuild(int id) const;
};
