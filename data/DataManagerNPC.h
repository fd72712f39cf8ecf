#pragma once
// DataManagerNPC: the customer kinds. The row with id 8000 (first id of the customer range) stays
// in npcData but is never found by GetNPC.
#include <unordered_map>
#include <vector>

#include "data/UDataNPC.h"

class DataManagerNPC {
public:
    static constexpr int kHiddenId = 8000;

    // Every customer row, table order.
    static inline std::vector<UDataNPC*> npcData;
    // id → row, every row but 8000.
    static inline std::unordered_map<int, UDataNPC*> npcDic;

    static void Init();
    // The customer row of id; null, logged, when npcDic has none (a configuration error).
    static UDataNPC* GetNPC(int id);
};
