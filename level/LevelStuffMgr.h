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
//
// Kitchen terms: a station's successor is the station its row's nextStuff names (above 10001); a
// dish's dish station is the first station of its recipe, which shows the dish at every stage of
// assembly; a station that is neither a dish station nor has a successor is a topping, added to a
// dish on its dish station. Inside the kitchen a dish is its station ids joined by '_'.
//
// A tap (or an automatic station's end of cooking) routes the product: to the successor, to a
// customer from a dish station, or as a topping onto the dish station (StuffClick).
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "level/seat/NPCFoodFavorVO.h"
#include "level/seat/NPCFoodGoldVO.h"
#include "level/seat/NPCFoodGroupVO.h"
#include "level/stations/StuffBindVO.h"
#include "level/stations/StuffModelType.h"

class GameLevelMgr;
class LevelNPCMgr;
class StuffItemBase;

class LevelStuffMgr {
public:
    engine::Ref<engine::Transform> levelTrans;        // root of the kitchen layout
    engine::Ref<engine::Transform> stuffParentTrans;  // its child "Stuff"
    LevelNPCMgr* npcMgr = nullptr;
    GameLevelMgr* levelMgr = nullptr;

    LevelStuffMgr() = default;
    LevelStuffMgr(const LevelStuffMgr&) = delete;
    LevelStuffMgr& operator=(const LevelStuffMgr&) = delete;

    // Builds the kitchen of the layout node: InitLevelTrans (which binds the stations), then the
    // seats' objects.
    void Init(engine::Transform* levelTrans);
    // Keeps the layout and its "Stuff" node (logged when missing), takes the managers from the
    // level panel and binds the stations (InitStuffData).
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

    // ---- stations (see the header)
    std::map<int, StuffBindVO*> stuffdic;                   // bound stations by id
    std::vector<std::unique_ptr<StuffBindVO>> bindVOList;   // in build order (last child first)
    std::map<int, std::vector<engine::Ref<engine::Transform>>> stickTranDic;  // burnt pictures by station id

    // Binds every station node whose nextStuff chain ends in a station the level's dishes need
    // and destroys the others. A node name that is no integer, an id without a row, a type 0 or
    // unknown type: logged, left unbound, the node kept.
    void InitStuffData();
    // The end of the station's nextStuff chain (a cycle stops after as many steps as stations).
    int GetNextStuffId(int stuffId) const;
    // The behaviour of a type; null for type 0 and (logged) outside 0..8.
    static std::unique_ptr<StuffItemBase> CreatStuffItem(StuffModelType modelType);
    // Routes the product of slot ind: to the successor, to a customer (dish station) or as a
    // topping onto the dish station; nextBindVO gets the station that took it. trans is the node
    // the product starts from (none for automatic hand-overs).
    bool StuffClick(StuffBindVO* bindVO, int ind, engine::Transform* trans, StuffBindVO*& nextBindVO,
                    bool isAutoComplete);
    // The indexes at which tagList holds tagElement, ascending.
    static std::vector<int> GetAllEndIndex(const std::vector<int>& tagList, int tagElement);
    bool CheckShowStuff(StuffItemBase& baseStuff, const std::vector<int>& indList);

    // ---- the burnt-image pool by station id, under the same home; used like the dish pool.
    void AddStickFoodTran(int foodId, engine::Transform* obj);
    engine::Transform* GetStickFoodTran(int foodId);

    std::map<int, StuffBindVO*>& GetFoodStuffbindVODic() { return stuffdic; }
    std::vector<std::unique_ptr<StuffBindVO>>& GetStuffBindVOList() { return bindVOList; }
    std::map<int, std::vector<engine::Ref<engine::Transform>>>& FindFoodModelLib() { return foodModelLib; }
    std::map<int, std::vector<engine::Ref<engine::Transform>>>& FindStickFoodDic() { return stickTranDic; }
    // The bound station of an id; null when it is not bound.
    StuffBindVO* GetBindVO(int stuffId) const;

private:
    engine::Transform* InstantiateTrans(engine::Transform* obj);
    engine::Transform* InstanceStickTran(engine::Transform* obj);
    // A hidden copy from the pool (scale one), else a new copy of its first one.
    engine::Transform* BorrowStick(std::vector<engine::Ref<engine::Transform>>& pool);
};
