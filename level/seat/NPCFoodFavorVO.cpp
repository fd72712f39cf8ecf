/*
 * Shows and hides a like icon and flies it to a target. The icon's world position at construction
 * is its home, to which each completed flight returns it. With no icon, the methods do nothing.
 */
#include "level/seat/NPCFoodFavorVO.h"

#include "engine/core/GameObject.h"
#include "engine/motion/Tweens.h"
#include "framework/TavroLog.h"

NPCFoodFavorVO::NPCFoodFavorVO(engine::Transform*, engine::Transform* selfTran) : trans(selfTran) {
    if (!selfTran) {
        TavroLog::Error("赞的组件为空");
        return;
    }
    starPos = selfTran->position();
    selfTran->gameObject()->SetActive(false);
}

void NPCFoodFavorVO::SetFavorInit(bool active) {
    if (trans) trans->gameObject()->SetActive(active);
}

void NPCFoodFavorVO::SetFavorFlyAnim(engine::Transform* endTran) {
    engine::Transform* icon = trans.get();
    if (!icon) return;
    icon->gameObject()->SetActive(true);
    if (!endTran) {
        TavroLog::Error("点赞飞行没有目标");
        SetFavorInit(false);
        return;
    }
    // The end action holds its own reference to the icon and a copy of its home, so it does not
    // depend on this object still existing when the tween completes.
    engine::Ref<engine::Transform> self = icon;
    engine::Vector3 home = starPos;
    engine::Tweens::DoMove(icon, endTran->position(), kFlyTime).OnComplete([self, home] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        self->SetPosition(home);
    });
}
