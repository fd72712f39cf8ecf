#pragma once
// NPCFoodGoldVO: a seat's coin pile ("Gold" + seat under "NpcGoldParent"). The customer shows it
// with the payment when it leaves; the coins later fly to the target icon, asked by the player's
// tap, by the customer 0.9 s after paying, by the seat's next customer, or by the level's end.
// The first request wins; a request while no coins wait does nothing and never calls back.
//
// Layout: "Text" (the amount), "CoinsAni" whose children are the coins (each coin's children
// its sparkles), with the idle coin animator; the pile's own preset tween (TweenAnimation); and,
// if the layout has one, "Plate" under the amount, shown only while the amount is.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "level/seat/CoinFly.h"

class NPCFoodGoldVO {
public:
    engine::Ref<engine::Transform> trans;
    engine::Vector3 starPos;
    engine::Ref<engine::Text> valTxt;
    engine::Ref<engine::GameObject> plate;
    int state = 0;  // 1 while coins wait to be collected
    std::vector<engine::Ref<engine::Transform>> goldTranList;
    std::vector<engine::Vector3> coinPosList;
    std::vector<engine::Ref<engine::Transform>> particleList;
    engine::Ref<engine::Animator> animator;
    engine::Ref<CoinFly> coinFly;
    std::function<void()> FlyEnd;

    // rectTran is not used.
    NPCFoodGoldVO(engine::Transform* rectTran, engine::Transform* selfTrans);
    // The flight calls back into this object: it stays where it was made.
    NPCFoodGoldVO(const NPCFoodGoldVO&) = delete;
    NPCFoodGoldVO& operator=(const NPCFoodGoldVO&) = delete;

    // "+" and the amount; a negative amount shows as 0.
    void InitGoldNum(int goldNum);
    // Shows the pile with the amount, its coins waiting.
    void SetFoodGoldAnim(int goldNum);
    // Collects the waiting coins: they fly to endTran and OnFlyEnd runs when the last one is there.
    void SetGoldFlyAnim(engine::Transform* endTran, std::function<void()> OnFlyEnd);
    void OnCoinFlyEnd();
    // What the payer runs when its coins have landed, whoever asked for the flight: once, before
    // the requester's own end action. A new one while one is still pending runs the pending one
    // first (its coins were collected already).
    void SetCollectEnd(std::function<void()> collectEnd);
    void HideUI();
    // True when no coins wait.
    bool GetGoldState() const { return state == 0; }

private:
    void SetSparklesActive(bool active);
    void RunCollectEnd();
    std::function<void()> collectEnd_;
};
