#pragma once
// GameLvUpManager: station upgrades inside a level, and the stations' effects that wait for the
// level to start.
//
// Effect queue (every level): the non-stick effect of each cooking place is hidden and queued when
// the place is built; the level shows the whole queue once its Add_FoodStick booster takes effect
// (after the start countdown, or on resuming from the pause screen). Without that booster the
// effects stay hidden for the whole level. The level panel empties the queue when it sets a level
// up.
//
// Upgrade queue: rows upgraded while the level waits for an upgrade panel, applied to the stations
// already built when that panel closes (GameLevelUpLogic), after which the level runs again. A
// row is queued once. Re-timing uses the table's make time of the new level, without the dynamic
// difficulty factor; a running make timer carries on towards its new total.
//
// ChangeFoodImage gives the ingredient pictures under one item object the sprites of their
// stations' current levels: a child "Stuff_<id>" the station's icon, a child "Stuff_<a>_<id>..."
// (three parts or more; the id is the third) its ripe picture.
#include <vector>

#include "data/UDataStuff.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/TavroInstanceEasy.h"

class StuffBindVO;

class GameLvUpManager : public TavroInstanceEasy<GameLvUpManager> {
public:
    std::vector<const UDataStuff*> stuffDataList;
    std::vector<engine::Ref<engine::Transform>> effectTranList;

    // ---- effect queue
    // Hides the node and queues it; nothing for a null node.
    void AddEffectTranList(engine::Transform* trans);
    // Shows every queued node still alive, then empties the queue.
    void SetEffectTanActive();
    void ClearEffectList() { effectTranList.clear(); }

    // ---- pictures
    static void ChangeFoodImage(engine::Transform* itemTrans);

    // ---- upgrade queue
    void AddStuffData(const UDataStuff* data);
    void ClearDataList() { stuffDataList.clear(); }
    const std::vector<const UDataStuff*>& GetGameLvUpData() const { return stuffDataList; }
    // Applies the queue to the running level's stations and lets the level run again.
    void GameLevelUpLogic();

private:
    static void ReTime(StuffBindVO& bindVO, const UDataStuff& row);
};
