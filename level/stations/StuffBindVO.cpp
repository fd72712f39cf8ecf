/*
 * Ties a station id to its row, recipe entries and slots. The constructor fetches the recipe index
 * first, since stuffData() and InitStuffKeys both read it. The id and index setters leave
 * stuffKeys as they are, so InitStuffKeys must run again after a change.
 */
#include "level/stations/StuffBindVO.h"

#include "data/StuffDataManager.h"
#include "level/stations/StuffItemBase.h"

StuffBindVO::StuffBindVO(int stuffId, engine::Transform* trans) : stuffId_(stuffId), trans_(trans) {
    stuffVO_ = StuffDataManager::Instance().GetStuffVO(stuffId);
    if (const UDataStuff* row = stuffData()) modelType = static_cast<StuffModelType>(row->modelType);
    InitStuffKeys();
}

// Defined here because unique_ptr needs the complete StuffItemBase to delete it, and the header
// merely declares that class.
StuffBindVO::~StuffBindVO() = default;

void StuffBindVO::InitStuffKeys() {
    stuffKeys.clear();
    isFood = false;
    if (!stuffVO_ || stuffVO_->foodStuffId != stuffId_) {
        stuffKeys.push_back("Stuff_" + std::to_string(stuffId_));
        return;
    }
    for (const auto& [key, food] : stuffVO_->foodList) stuffKeys.push_back("Stuff_" + key);
    isFood = true;
}

StuffItemVO* StuffBindVO::GetItemVO(int ind) const {
    if (ind < 0 || ind >= int(itemVOList.size())) return nullptr;
    return itemVOList[ind].get();
}

// The list owns the slot. The returned pointer survives growth of the vector, which moves the
// unique_ptr and not the slot.
StuffItemVO* StuffBindVO::AddItemVO(std::unique_ptr<StuffItemVO> itemVO) {
    itemVOList.push_back(std::move(itemVO));
    return itemVOList.back().get();
}

const std::string& StuffBindVO::EntryKey(int entry) const {
    static const std::string kNone;
    if (!stuffVO_ || entry < 0 || entry >= int(stuffVO_->foodList.size())) return kNone;
    return stuffVO_->foodList[entry].first;
}

int StuffBindVO::EntryFood(int entry) const {
    if (!stuffVO_ || entry < 0 || entry >= int(stuffVO_->foodList.size())) return 0;
    return stuffVO_->foodList[entry].second;
}
