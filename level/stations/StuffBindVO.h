#pragma once
// StuffBindVO: one bound station of the running level: its id (the row id and the node's name),
// its layout node, its row and recipe index, its behaviour and its item slots (slot index = list
// position). Made by the kitchen manager; owns the behaviour and the slots.
//
// Item object keys: a station that is not a dish station has the one key "Stuff_" + id; a dish
// station (its recipe index's foodStuffId is its own id) one key per foodList entry, "Stuff_" +
// the entry's key (the dish's station ids joined by '_'), in foodList order.
#include <memory>
#include <string>
#include <vector>

#include "data/DataStuffVO.h"
#include "data/UDataStuff.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "level/stations/StuffItemVO.h"
#include "level/stations/StuffModelType.h"

class StuffItemBase;

class StuffBindVO {
public:
    bool isFood = false;
    std::vector<std::string> stuffKeys;
    StuffModelType modelType = StuffModelType::空;
    std::unique_ptr<StuffItemBase> item;
    std::vector<std::unique_ptr<StuffItemVO>> itemVOList;

    // The row comes from StuffDataManager::GetStuffVO (null, logged there, for an id without row).
    StuffBindVO(int stuffId, engine::Transform* trans);
    ~StuffBindVO();
    StuffBindVO(const StuffBindVO&) = delete;
    StuffBindVO& operator=(const StuffBindVO&) = delete;

    void InitStuffKeys();
    // The slot at ind; null at or beyond the count (or below 0).
    StuffItemVO* GetItemVO(int ind) const;
    int GetItemCount() const { return int(itemVOList.size()); }
    StuffItemVO* AddItemVO(std::unique_ptr<StuffItemVO> itemVO);

    int stuffId() const { return stuffId_; }
    void stuffId(int id) { stuffId_ = id; }
    engine::Transform* trans() const { return trans_.get(); }
    void trans(engine::Transform* t) { trans_ = t; }
    DataStuffVO* stuffVO() const { return stuffVO_; }
    void stuffVO(DataStuffVO* vo) { stuffVO_ = vo; }
    const UDataStuff* stuffData() const { return stuffVO_ ? stuffVO_->stuff : nullptr; }
    // The foodList entry's key and dish id; "" and 0 outside the list.
    const std::string& EntryKey(int entry) const;
    int EntryFood(int entry) const;

private:
    int stuffId_ = 0;
    engine::Ref<engine::Transform> trans_;
    DataStuffVO* stuffVO_ = nullptr;
};
