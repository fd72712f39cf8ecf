#pragma once
// DataManagerFood: the dishes (table order) and the recipe index of the stations, built from the
// dishes' recipes at start-up (after StuffDataManager::Init).
//
// Stored record: "RecordFirstGuide" + dish id, int 1 once the dish's first-time hint has run.
#include <unordered_map>
#include <vector>

#include "data/UDataFood.h"
#include "framework/TavroInstanceEasy.h"

class DataManagerFood : public TavroInstanceEasy<DataManagerFood> {
public:
    std::vector<UDataFood*> foodData;
    std::unordered_map<int, UDataFood*> foodDic;

    void Init() { InitFoodData(); }
    // For each dish in table order: every stuff of its recipe gets foodStuffId = the recipe's
    // first stuff; the first stuff's entry gets (recipe key, dish id) in foodList and the last
    // stuff in endStuffList; the dish joins foodDic. Rebuilds the recipe fields from scratch.
    // Configuration errors are logged and left out: a second dish with the same id (the first
    // stays), a recipe stuff that is not a stuff row (a recipe whose first stuff is missing is not
    // indexed).
    void InitFoodData();

    // The dish row; error "食物数据查找不到：" with the id, null, when missing.
    UDataFood* GetFood(int id);
    const std::vector<UDataFood*>& GetAllFoodData() const { return foodData; }
    // New list of the recipe-book dishes (desplay set), table order.
    std::vector<UDataFood*> GetAllDisPlayFoodData() const;
    // "RecordFirstGuide" + id, read as a float, equals 1.
    bool IsFirstGuide(int foodID) const;
    void SetFirstGuide(int foodID);
};
