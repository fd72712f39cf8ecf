#pragma once
// OptionalGuideManager: the in-level dish hint. For a dish marked for a first-time guide that the
// player has never served, a finger on the kitchen points at the station to press next for the
// most urgent customer (a ready dish first). The level screen asks FindFoodPath every 0.2 s while
// no forced sequence runs; serving the dish once ends its hint for good.
//
// Paths are "<station node>/<pressable child>" below the level layout's "Stuff" node, prepared
// once per level by InitFoodPath: single stations "LV_<level>", stations with places "Num_1".."Num_n",
// the auto-deliver station "ClickBtn".
#include <map>
#include <string>
#include <vector>

#include "data/UDataLevel.h"
#include "engine/core/Transform.h"
#include "framework/TavroInstanceEasy.h"

class StuffBindVO;

class OptionalGuideManager : public TavroInstanceEasy<OptionalGuideManager> {
public:
    static constexpr int kPlainDish = 9008;  // looked at only when nothing else is on the order
    static constexpr int kRecipeTailLength = 6;  // '_' and a five-digit station id

    std::map<int, std::vector<std::string>> foodPathDic;
    int foodId = 0;  // the dish whose ready-to-serve hint was given last; 0: none
    std::vector<int> curLevelGuideFoodList;

    void InitFoodPath(engine::Transform* levelParent, const UDataLevel* udata);
    std::string FindFoodPath();
    // The dish the hint looks at now: a ready dish a waiting customer ordered, else the most
    // urgent customer's first dish (9008 only when alone), when it still needs its guide; else 0.
    int ChooseFood() const;
    // Whether a customer in this state (NPCState) can be served: WAIT, AngerWait, GetFood.
    static bool CheckNPCState(int npcState);

    // The slot test of a station with places: recipe index v of station a can take the next step.
    static bool CheckSlotRecipe(const StuffBindVO* a, int v);

private:
    bool NeedsGuide(int dish) const;
    std::string FindPathForFood(int dish);
    std::string PathOf(int stuffId, int index) const;
};
