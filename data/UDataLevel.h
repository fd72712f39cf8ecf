#pragma once
// UDataLevel (ids 11000..11999): one playable level, found by its level number.
#include <string>
#include <string_view>
#include <vector>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataLevel : public UDataBase {
public:
    static constexpr int MIN_ID = 11000;
    static constexpr int MAX_ID = 11999;

    // Column keys.
    static constexpr const char* name_关卡名称 = "name";
    static constexpr const char* level_关卡编号 = "level";
    static constexpr const char* specialLevel_无尽关卡 = "specialLevel";
    static constexpr const char* npcLib_顾客库 = "npcLib";
    static constexpr const char* foodLib_食物库 = "foodLib";
    static constexpr const char* fixFood_固定订单 = "fixFood";
    static constexpr const char* sameFoodNum_相同食物数 = "sameFoodNum";
    static constexpr const char* foodScreenNum_食物上限 = "foodScreenNum";
    static constexpr const char* specialFood_特殊订单 = "specialFood";
    static constexpr const char* countLib_订单数量权重 = "countLib";
    static constexpr const char* waveTime_出怪时间 = "waveTime";
    static constexpr const char* interValTime_出怪间隔浮动 = "interValTime";
    static constexpr const char* levelType_关卡类型 = "levelType";
    static constexpr const char* lostCondition_失败条件 = "lostCondition";
    static constexpr const char* levelTarget_胜利目标 = "levelTarget";
    static constexpr const char* section_地图区域 = "section";
    static constexpr const char* keyStar_钥匙星数 = "keyStar";
    static constexpr const char* keyDelockCnt_解锁钥匙数 = "keyDelockCnt";
    static constexpr const char* discardCnt_失败上限 = "discardCnt";
    static constexpr const char* guideStep_引导步骤 = "guideStep";
    static constexpr const char* storyId_剧情ID = "storyId";
    static constexpr const char* levelPrefab_厨房布局 = "levelPrefab";
    static constexpr const char* chapter_章节 = "chapter";
    static constexpr const char* powerCost_体力消耗 = "powerCost";
    static constexpr const char* levelBg_背景图 = "levelBg";
    static constexpr const char* desk_餐桌图 = "desk";
    static constexpr const char* Decorate_装饰 = "Decorate";
    static constexpr const char* recordSkillID_推荐道具 = "recordSkillID";
    static constexpr const char* stuffSection_升级区域 = "stuffSection";
    static constexpr const char* isAcLevel_活动关卡 = "isAcLevel";

    std::string name;           // no reader
    int level = 0;              // level number: normal levels count up from 1 along the map, activity levels from 301
    bool specialLevel = false;  // the chapter's endless level (orders from its UDataEndLessLevel row, no stars)
    std::string npcLib;         // ';' customer ids that may come
    std::string foodLib;        // ';' dish ids that may be ordered
    std::string fixFood;        // ';' orders of '_' dish ids handed out first
    int sameFoodNum = 0;        // a dish is refused after this many equal dishes in a row; 0 or less: no limit
    std::string foodScreenNum;  // ';' entries dishId_max: per-dish cap among the recent dishes
    std::string specialFood;    // ';' orders of '_' dish ids before everything else (customer-count coin levels)
    std::string countLib;       // ';' entries dishes_weight: order sizes and their weights
    float waveTime = 0;         // seconds between arrivals; also added to every customer's patience
    float interValTime = 0;     // spread of the arrival interval
    std::string levelType;      // per star, type_value (elevelType)
    std::string lostCondition;  // per star, one LevelLostCondition
    std::string levelTarget;    // per star, type_count (LevelWinCondition)
    int section = 0;            // map section of the level
    int keyStar = 0;            // stars needed on this level for its golden key (0: always counts)
    int keyDelockCnt = 0;       // golden keys needed before this level can be played; 0: no key lock
    int discardCnt = 0;         // limit of the lose condition
    int guideStep = 0;          // first forced-tutorial step of this level; 0: none
    int storyId = 0;            // no reader
    std::string levelPrefab;    // name_trashIndex: kitchen layout under "UIPrefabs/GameLevel/"
    int chapter = 0;            // chapter number of the level
    int powerCost = 0;          // energy taken when the level starts
    std::string levelBg;        // sprite of the kitchen background
    std::string desk;           // sprite of the dining table
    std::string Decorate;       // no reader
    int recordSkillID = 0;      // booster marked as recommended
    int stuffSection = 0;       // upgrade section the upgrade screen shows from this level
    bool isAcLevel = false;     // activity level: results go to the activity settle screen

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataLevel>& c);

    // Per-star entries ("5;4;3": index = stars earned); see UDataFormat for indices out of range.
    std::string_view LevelTypeAt(int index) const;
    std::string_view LostConditionAt(int index) const;
    std::string_view LevelTargetAt(int index) const;
    // Ids of the customers / dishes that may come ("" pieces skipped, bad pieces logged).
    std::vector<int> NpcIds() const;
    std::vector<int> FoodIds() const;
    // Orders of fixFood / specialFood: ';' orders of '_' dish ids.
    std::vector<std::vector<int>> FixFoodOrders() const;
    std::vector<std::vector<int>> SpecialFoodOrders() const;
    // The integer after the first '_' of levelPrefab (0 when there is none).
    int TrashIndex() const;
};
