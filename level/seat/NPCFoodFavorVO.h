#pragma once
// NPCFoodFavorVO: a seat's like icon ("Favor" + seat under "NpcGoldParent"). It follows the
// customer's patience in likes levels and flies to the target icon when a satisfied customer
// leaves there.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class NPCFoodFavorVO {
public:
    engine::Ref<engine::Transform> trans;
    engine::Vector3 starPos;

    // parentTrans is not used.
    NPCFoodFavorVO(engine::Transform* parentTrans, engine::Transform* selfTran);

    void SetFavorInit(bool active);
    // Shown, it moves to endTran's world position in kFlyTime; there it hides and goes back.
    void SetFavorFlyAnim(engine::Transform* endTran);

    static constexpr float kFlyTime = 0.5f;
};
