#pragma once
// NPCFoodVO: one dish slot of an order bubble ("Food" + k, k = ind + 1). It shows the ordered
// dish's icon, takes the serve of that dish (a copy of the dish flies from the tapped station to
// the icon), ticks it off and tells the bubble. Its state: 2 waiting, 1 flying, 0 served.
//
// Icons and flying copies are borrowed from the kitchen's dish-image pool and always returned:
// hidden and put back under the pool's parent.
#include <functional>

#include "data/UDataFood.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class LevelStuffMgr;

class NPCFoodVO {
public:
    static constexpr int kWaiting = 2;
    static constexpr int kFlying = 1;
    static constexpr int kServed = 0;
    static constexpr float kFlyTime = 0.5f;    // the dish's flight to the icon
    static constexpr float kTickGrow = 0.2f;   // the tick growing from nothing
    static constexpr float kTickShown = 0.8f;  // the tick standing before the bubble is told

    int ind = 0;
    bool hasFood = false;
    engine::Vector3 specialPos;
    const UDataFood* data = nullptr;
    engine::Ref<engine::Transform> foodTrans;
    engine::Ref<engine::GameObject> completeObj;
    engine::Ref<engine::Transform> completeTrans;
    LevelStuffMgr* stuffMgr = nullptr;
    int isComplete = kWaiting;
    engine::Ref<engine::Transform> foodParent;
    engine::Ref<engine::Transform> flyFoodTran;

    // Destroys the placeholder "Food" + (ind + 1) under the bubble (its place was read before),
    // finds the icons' parent "FoodParent" and hides the tick "Food" + (ind + 1) + "Complete"
    // (beside the icons, or directly in the bubble).
    NPCFoodVO(int ind, engine::Transform* parentTrans, LevelStuffMgr* stuffMgr);

    void SetFood(const UDataFood* data, engine::Vector3 pos);
    // Shows the ordered dish's icon at its place (nothing for an empty slot).
    void Show(int index = 0);
    void Hide();
    // The icon and the tick stand on the parent's vertical centre line at the height pos gives.
    void SetFoodPostion(engine::Vector3 pos);
    // Drops a flying copy, if any, back into the pool.
    void InitFoodTran();

    // Holds that dish and waits for it.
    bool CheckFood(int foodId) const;
    // Starts the serve: a copy flies from clickTran to the icon; onArrive runs on landing (the
    // combo), onTicked 0.8 s after the tick has grown (the bubble's count).
    void StartFly(engine::Transform* clickTran, std::function<void()> onArrive, std::function<void()> onTicked);
    // The dish id while waiting, else 0.
    int GetFoodId() const;
    int GetFoodGoldNum() const { return hasFood ? CalculateFoodGoldNum() : 0; }

    // The dish's price: the current-level goldNum entry of every station of its recipe and of its
    // stuff_gold stations.
    int CalculateFoodGoldNum() const;
    static int GetStuffLvGold(int stuffId);

private:
    void ReturnToPool(engine::Ref<engine::Transform>& copy);
    void OnFlyArrive(std::function<void()> onArrive, std::function<void()> onTicked);
};
