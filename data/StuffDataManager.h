#pragma once
// StuffDataManager: the stations and ingredients (table order) with their recipe index, the level
// art of a stuff, the upgrade suggestion and its red dot, and the recipe-book unlocks.
//
// Stored records: "FoodDeBlockingList" (PrefIdList, dishes unlocked in the recipe book),
// "FoodNewBlockList" (PrefIdList, unlocked dishes not yet looked at; the recipe book removes
// them), "LevelUpWatchTimes" (int, read here: 1 = today's free upgrade video is used up).
#include <string>
#include <unordered_map>
#include <vector>

#include "data/DataStuffVO.h"
#include "data/UDataLevel.h"
#include "data/UDataStuff.h"
#include "framework/TavroInstanceEasy.h"

class StuffDataManager : public TavroInstanceEasy<StuffDataManager> {
public:
    // Ids of the stuffs the upgrade suggestion considers lie strictly between these.
    static constexpr int kRecommendAbove = 10001;
    static constexpr int kRecommendBelow = 10999;

    std::vector<UDataStuff*> stuffData;
    std::unordered_map<int, DataStuffVO> stuffDic;

    // Fills stuffData and one DataStuffVO per row (its recipe fields are filled by the dishes).
    void Init();

    // The entry / row of a stuff id; null, logged, for an id that is not a stuff row.
    DataStuffVO* GetStuffVO(int id);
    UDataStuff* GetStuff(int id);
    const std::vector<UDataStuff*>& GetUDataStuffList() const { return stuffData; }
    // Rows of an upgrade section, table order.
    std::vector<UDataStuff*> GetStuffDataListBySection(int section) const;
    // Rows of section `chapter` whose StuffType group is `type`.
    std::vector<UDataStuff*> GetStuffDataListByType(int type, int chapter) const;
    // First row whose StuffType group is `type`; null if none.
    UDataStuff* GetStuffDataByType(int type) const;

    // Entry of lvSprite / bgIcon / ripeFoodIcon / StuffIcon for the stuff's current level
    // (StuffDataSup::GetStuffLv; entry lv − 1, entry 0 below level 1, the last entry past the end
    // with an error line). A null stuff logs "原料数据获取失败:" and gives "".
    std::string GetStuffLvSprite(const UDataStuff* data) const;
    std::string GetStuffGameBgSprite(const UDataStuff* data) const;
    std::string GetStuffGameRipeSprite(const UDataStuff* data) const;
    std::string GetStuffGameRipeSprite(int stuffId);
    std::string GetStuffLvLastSprite(const UDataStuff* data) const;  // "" when StuffIcon is empty
    std::string GetStuffLvLastSprite(int stuffId);

    // The stuff to suggest for an upgrade in upgrade section chapterId: among its rows with ids
    // 10002..10998 whose set-up level (StuffDataSup::GetStuffInitLv, which may unlock a stuff as a
    // side effect) is from 1 to below levelMax, the lowest level; on equal levels the strictly
    // lower priority, then the earlier row. Null when none.
    UDataStuff* FindRecommondStuffId(int chapterId);
    // The upgrade screen's red dot: a suggestion exists and either today's free video is still
    // there ("LevelUpWatchTimes" is not 1) or its next level is affordable (a coin price needs
    // the current chapter's currency, else a diamond price the diamonds; no price at all counts as
    // affordable). A suggestion without a price entry gives no dot, logged.
    bool CheckIsShowRedDot(int chapterId);
    // The row whose nextStuff is stuffId (its predecessor in a chain); null if none or stuffId ≤ 0.
    UDataStuff* FindCurStuffLastStuff(int stuffId) const;
    // Records the level's recipe-book dishes (desplay 1) as unlocked, and as new unless already
    // there; nothing for a null level.
    void CheckHaveNewFoodDeLock(const UDataLevel* levelData);
    // The level number at which a dish becomes available: the first level (in id order) whose
    // foodLib holds it, if its number is positive, else (or when no level holds it) the openLevel
    // of the dish's first stuff. 0, logged, for an unknown dish.
    int CalculateFoodDeLockLevel(int foodId);
};
