/*
 * Loads the customer rows once and serves them by id: Init fills the row list and the index over
 * it, and GetNPC reads the index alone.
 */
#include "data/DataManagerNPC.h"

#include "engine/core/ResetRegistry.h"
#include "framework/TavroLog.h"
#include "framework/UDataManager.h"

namespace {
ENGINE_ON_RESET(DataManagerNPC) {
    DataManagerNPC::npcData.clear();
    DataManagerNPC::npcDic.clear();
}
}  // namespace

void DataManagerNPC::Init() {
    npcData = UDataManager::Find<UDataNPC>("", "");
    npcDic.clear();
    // emplace keeps the first row when two rows share an id.
    for (UDataNPC* row : npcData)
        if (row->id != kHiddenId) npcDic.emplace(row->id, row);
}

UDataNPC* DataManagerNPC::GetNPC(int id) {
    auto it = npcDic.find(id);
    if (it != npcDic.end()) return it->second;
    TavroLog::Error("没有当前ID的顾客", id);
    return nullptr;
}
