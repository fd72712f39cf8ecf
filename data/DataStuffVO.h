#pragma once
// DataStuffVO: the recipe index of one station or ingredient, filled once at start-up by
// DataManagerFood::InitFoodData and owned by StuffDataManager.
#include <string>
#include <utility>
#include <vector>

#include "data/UDataStuff.h"

class DataStuffVO {
public:
    UDataStuff* stuff = nullptr;
    // The first stuff of a recipe this stuff takes part in (of the last such recipe in dish table
    // order); -1 when it is in none. A station whose foodStuffId is its own id is a dish station.
    int foodStuffId = -1;
    // The recipes that start with this stuff, in dish table order: (recipe key, dish id), the key
    // being the recipe's stuff ids joined by '_' ("10010_10020").
    std::vector<std::pair<std::string, int>> foodList;
    // Parallel to foodList: the last stuff of each of those recipes.
    std::vector<int> endStuffList;
};
