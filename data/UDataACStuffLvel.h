#pragma once
// UDataACStuffLvel (ids 22001..22999): the station levels of one activity level.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataACStuffLvel : public UDataBase {
public:
    static constexpr int MIN_ID = 22001;
    static constexpr int MAX_ID = 22999;

    // Column keys.
    static constexpr const char* name_名称 = "name";
    static constexpr const char* levelID_关卡编号 = "levelID";
    static constexpr const char* cakeLevl_蛋糕等级 = "cakeLevl";
    static constexpr const char* cakePotLevel_蛋糕锅等级 = "cakePotLevel";
    static constexpr const char* cakePlateLevel_蛋糕盘等级 = "cakePlateLevel";
    static constexpr const char* chocolateLevel_巧克力酱等级 = "chocolateLevel";
    static constexpr const char* creamLevel_奶油等级 = "creamLevel";
    static constexpr const char* fruitLevek_水果等级 = "fruitLevek";
    static constexpr const char* fruitBasketLevel_水果篮等级 = "fruitBasketLevel";
    static constexpr const char* candleLevel_蜡烛等级 = "candleLevel";
    static constexpr const char* cafeLevel_咖啡等级 = "cafeLevel";
    static constexpr const char* cafeMecLevel_咖啡机等级 = "cafeMecLevel";

    std::string name;          // no reader
    int levelID = 0;           // UDataLevel::level of the activity level
    int cakeLevl = 0;          // station 10070
    int cakePotLevel = 0;      // station 10071
    int cakePlateLevel = 0;    // station 10072
    int chocolateLevel = 0;    // station 10073
    int creamLevel = 0;        // station 10074
    int fruitLevek = 0;        // station 10075
    int fruitBasketLevel = 0;  // station 10079
    int candleLevel = 0;       // station 10076
    int cafeLevel = 0;         // station 10077
    int cafeMecLevel = 0;      // station 10078

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataACStuffLvel>& c);

    // The activity level of a station: 10070-10079 map to their columns (10079 is
    // fruitBasketLevel); any other station is at level 1.
    int GetStuffLevel(int stuffId) const;
};
