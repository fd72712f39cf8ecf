#pragma once
// LevelStuffMgr: the kitchen of the running level. A plain object made and owned by the level panel
// (GameUI), which calls Init once the kitchen layout stands, after the order generator and the
// customer manager exist; it goes with the panel.
//
// The layout is "UIPrefabs/GameLevel/" + levelPrefab: its child "Stuff" holds one node per station,
// named by the station id.
//
// The seats' objects live under the level panel's "NPCFoodGroup": the order bubbles "FoodGroup" +
// seat, and under "NpcGoldParent" the coin piles "Gold" + seat and like icons "Favor" + seat.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "level/seat/NPCFoodFavorVO.h"
#include "level/seat/NPCFoodGoldVO.h"
#include "level/seat/NPCFoodGroupVO.h"

class GameLevelMgr;
class LevelNPCMgr;

class LevelStuffMgr {
public:
    engine::Ref<engine::Transform> levelTrans;        // root of the kitchen layout
    engine::Ref<engine::Transform> stuffParentTrans;  // its child "Stuff"
    LevelNPCMgr* npcMgr = nullptr;
    GameLevelMgr* levelMgr = nullptr;

    LevelStuffMgr() = default;
    LevelStuffMgr(const LevelStuffMgr&) = delete;
    LevelStuffMgr& operator=(const LevelStuffMgr&) = delete;

    // Builds the kitchen of the layout node: InitLevelTrans, then the seats' objects.
    void Init(engine::Transform* levelTrans);
    // Keeps the layout and its "Stuff" node (logged when missing) and takes the managers from the
    // level panel.
    void InitLevelTrans(engine::Transform* levelTrans);

    // ---- the dish-image pool: hidden copies under "NPCFoodGroup/FoodStuffParent", by dish id
    std::map<int, std::vector<engine::Ref<engine::Transform>>> foodModelLib;
    engine::Ref<engine::Transform> foodStuffParent;
    // The first call for a dish pools one copy of obj; later calls add nothing.
    void AddFoodLib(int foodId, engine::Transform* obj);
    // A hidden copy of the dish (scale one), a new one when all are in use; null, logged, for a
    // dish without pooled image. Borrowers show it; returning it is hiding it under the pool.
    engine::Transform* GetFoodTrans(int foodId);
    engine::Transform* FoodStuffParent();

    // ---- seats: order bubbles, coin piles and like icons, by seat
    static constexpr int kSeats = 4;
    static constexpr int kMaxOrder = 3;  // dishes a bubble shows
    engine::Ref<engine::Transform> foodGroupRoot;
    std::vector<std::unique_ptr<NPCFoodGroupVO>> groupList;
    std::vector<std::unique_ptr<NPCFoodGoldVO>> goldList;
    std::vector<std::unique_ptr<NPCFoodFavorVO>> favorList;

    // Builds the seats' objects (a missing node skips the seat's later objects), then the order
    // generator's pre-built orders.
    void InitFoodGroup();
    // Fills seat ind's bubble with the order of the createNum-th customer and returns the order;
    // an order of more than three dishes is cut to its first three (logged).
    std::vector<int> SetFoodGroup(int ind, int createNum);
    NPCFoodGroupVO* GetFoodGroup(int ind) const;
    // The pile of seat ind (an index past the end gives the last); null, logged, without piles.
    NPCFoodGoldVO* GetFoodGoldVO(int ind) const;
    std::vector<NPCFoodGoldVO*> GetNPCFoodGoldVO() const;
    NPCFoodFavorVO* GetNpcFoodFavorVO(int ind) const;

private:
    engine::Transform* InstantiateTrans(engine::Transform* obj);
};
