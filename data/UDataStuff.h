#pragma once
// UDataStuff (ids 10001..10999): one kitchen station or ingredient source.
#include <string>
#include <string_view>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataStuff : public UDataBase {
public:
    static constexpr int MIN_ID = 10001;
    static constexpr int MAX_ID = 10999;

    // Column keys.
    static constexpr const char* name_名称 = "name";
    static constexpr const char* section_升级区域 = "section";
    static constexpr const char* StuffType_升级页签 = "StuffType";
    static constexpr const char* addNum_每级增加数量 = "addNum";
    static constexpr const char* foodIcon_成品图标 = "foodIcon";
    static constexpr const char* priority_推荐优先级 = "priority";
    static constexpr const char* levelMax_最高等级 = "levelMax";
    static constexpr const char* countMax_最多数量 = "countMax";
    static constexpr const char* modelType_工位类型 = "modelType";
    static constexpr const char* nextStuff_下一工位 = "nextStuff";
    static constexpr const char* makeTime_制作时间 = "makeTime";
    static constexpr const char* failTime_糊掉时间 = "failTime";
    static constexpr const char* goldNum_金币数 = "goldNum";
    static constexpr const char* openLevel_开启关卡 = "openLevel";
    static constexpr const char* cookAudio_制作音效 = "cookAudio";
    static constexpr const char* countDownAudio_倒计时音效 = "countDownAudio";
    static constexpr const char* lvSprite_等级图片 = "lvSprite";
    static constexpr const char* StuffIcon_图标 = "StuffIcon";
    static constexpr const char* ripeFoodIcon_成品图片 = "ripeFoodIcon";
    static constexpr const char* bgIcon_背景图片 = "bgIcon";
    static constexpr const char* stuffLevelType_等级类型 = "stuffLevelType";
    static constexpr const char* guideThree_引导三级 = "guideThree";

    std::string name;            // localisation key of the station's name
    int section = 0;             // upgrade section (the chapter whose kitchen holds it)
    std::string StuffType;       // group_flag: tab of the upgrade screen
    int addNum = 0;              // slots added by each upgrade (below 2 counts as 1)
    std::string foodIcon;        // icon of the finished product
    int priority = 0;            // tie-break of the recommended upgrade (smaller first)
    int levelMax = 0;            // highest upgrade level
    int countMax = 0;            // most slots
    // A station's levels and slots are walked one by one (nodes, prices, upgrades): larger values
    // in the table are capped here when the row is read, with a log line.
    static constexpr int kMaxLevels = 100;
    static constexpr int kMaxSlots = 64;
    int modelType = 0;           // StuffModelType of the station behaviour
    int nextStuff = 0;           // next station of the making chain; 10001 or less ends it
    std::string makeTime;        // per level, int seconds; a single 0: no cooking time
    float failTime = 0;          // seconds a finished item waits before it burns; 0: never
    std::string goldNum;         // per level, coins a dish earns for this station
    int openLevel = 0;           // chapter progress at which it opens; 0: from the start
    std::string cookAudio;       // sound while cooking
    std::string countDownAudio;  // sound once an item is done
    std::string lvSprite;        // per level, sprite of the station
    std::string StuffIcon;       // per level, sprite of the station's icon (empty: none)
    std::string ripeFoodIcon;    // per level, sprite of the finished item
    std::string bgIcon;          // per level, sprite of the station background
    int stuffLevelType = 0;      // StuffLevleType: 0 normal, 1 birthday activity
    bool guideThree = false;     // the in-level hint checks the third level of this station

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataStuff>& c);

    // Per-level entries at upgrade level `level` (index level − 1, 0 below level 1); an empty
    // sprite column gives "". See UDataFormat for levels past the list. A makeTime of "0" (one
    // entry) is a station without cooking time at every level.
    int MakeTimeAt(int level) const;
    int GoldNumAt(int level) const;
    std::string_view LvSpriteAt(int level) const;
    std::string_view StuffIconAt(int level) const;
    std::string_view RipeFoodIconAt(int level) const;
    std::string_view BgIconAt(int level) const;
    // The upgrade-screen tab: the part of StuffType before '_' (0 when it does not read).
    int StuffGroup() const;
    // nextStuff names a successor (above 10001); 10001 or less ends the making chain.
    bool HasNextStuff() const { return nextStuff > kChainEnd; }
    static constexpr int kChainEnd = 10001;
};
