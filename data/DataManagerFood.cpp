/*
 * Turns the dish table into a list and an id lookup, and writes a recipe index into the stuff
 * entries held by StuffDataManager. Recipes are resolved against those entries, so they must be
 * filled before InitFoodData runs, and the getters then read what it built. The first-time hint
 * flags bypass these lists and go straight to the player records.
 */
#include "data/DataManagerFood.h"

#include <string>

#include "data/DataStuffVO.h"
#include "data/PlayerPrefKey.h"
#include "data/StuffDataManager.h"
#include "engine/core/Log.h"
#include "framework/TavroLog.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"

void DataManagerFood::InitFoodData() {
    foodData.clear();
    foodDic.clear();
    auto& stuffDic = StuffDataManager::Instance().stuffDic;
    // These fields live in another object, so clearing foodData alone would let a second run
    // append every recipe twice. A stuff that stays at -1 is in no indexed dish.
    for (auto& [id, vo] : stuffDic) {
        vo.foodStuffId = -1;
        vo.foodList.clear();
        vo.endStuffList.clear();
    }
    for (UDataFood* food : UDataManager::Find<UDataFood>("", "")) {
        if (!foodDic.emplace(food->id, food).second) {
            engine::Debug::LogError("食物id重复: " + std::to_string(food->id) + " (只用第一行)");
            continue;
        }
        foodData.push_back(food);
        if (food->stuff.empty()) continue;
        int first = food->stuff.front();
        std::string key;
        // A recipe of 3, 5, 8 gives the key "3_5_8". A stuff without a row is logged but stays in
        // the key.
        for (int stuffId : food->stuff) {
            if (!key.empty()) key += '_';
            key += std::to_string(stuffId);
            auto it = stuffDic.find(stuffId);
            if (it == stuffDic.end()) {
                engine::Debug::LogError("食物配方原料不存在: 食物 " + std::to_string(food->id) + " 原料 " +
                                        std::to_string(stuffId));
                continue;
            }
            // A stuff shared by several recipes keeps the value from the last dish in table order.
            it->second.foodStuffId = first;
        }
        auto firstIt = stuffDic.find(first);
        if (firstIt == stuffDic.end()) continue;
        // Both lists grow together, so the same index in each means the same dish.
        firstIt->second.foodList.emplace_back(key, food->id);
        firstIt->second.endStuffList.push_back(food->stuff.back());
    }
}

UDataFood* DataManagerFood::GetFood(int id) {
    auto it = foodDic.find(id);
    if (it != foodDic.end()) return it->second;
    TavroLog::Error("食物数据查找不到：", id);
    return nullptr;
}

std::vector<UDataFood*> DataManagerFood::GetAllDisPlayFoodData() const {
    std::vector<UDataFood*> out;
    for (UDataFood* food : foodData)
        if (food->desplay) out.push_back(food);
    return out;
}

bool DataManagerFood::IsFirstGuide(int foodID) const {
    return UPlayerUtils::GetFloat(std::string(PlayerPrefKey::RecordFirstGuide) + std::to_string(foodID), 0) == 1.0f;
}

void DataManagerFood::SetFirstGuide(int foodID) {
    UPlayerUtils::Save(std::string(PlayerPrefKey::RecordFirstGuide) + std::to_string(foodID), 1);
}
