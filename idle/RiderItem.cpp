/*
 * Moves a rider in two legs. MoveBuild drives it to a stop and reports to the live AutoModeUI; the
 * rider then stays put until MoveEnd is called, which RiderFoodItem does when the food lands.
 * MoveEnd drives it off and hides it.
 */
#include "idle/RiderItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/LoadSpriteManager.h"
#include "idle/AutoModeUI.h"

engine::Vector3 RiderItem::curTruckPos() const {
    // Kind 1 uses box 0. A kind of 0 wraps to a huge index, which fails the range test and falls
    // back to the rider's own position.
    const size_t at = size_t(curRiderInex - 1);
    if (at < truckBoxTra.size() && truckBoxTra[at]) return truckBoxTra[at]->position();
    return transform()->position();
}

void RiderItem::MoveBuild(int rider, int buildIndex, float buildPos) {
    curRiderInex = rider;
    if (riderIcon) LoadSpriteManager::LoadSpriteByName(riderIcon.get(), "rider" + std::to_string(rider), false);
    engine::Ref<RiderItem> self = this;
    engine::Tweens::Kill(transform());
    engine::Tweens::DoLocalMoveX(transform(), buildPos, kDriveSeconds).SetEase(engine::Ease::Linear).OnComplete([self, buildIndex] {
        RiderItem* item = self.get();
        if (!engine::IsAlive(item)) return;
        // With no live screen nobody would send the rider on, so it runs MoveEnd towards its own
        // x: it stands for kLeaveSeconds, then hides.
        if (AutoModeUI* screen = AutoModeUI::Live()) screen->RiderArriveCall(buildIndex, item);
        else item->MoveEnd(item->transform()->localPosition().x);
    });
}

void RiderItem::MoveEnd(float endPosX) {
    engine::Ref<RiderItem> self = this;
    engine::Tweens::Kill(transform());
    engine::Tweens::DoLocalMoveX(transform(), endPosX, kLeaveSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (RiderItem* item = self.get(); engine::IsAlive(item)) item->gameObject()->SetActive(false);
    });
}

ENGINE_REGISTER(RiderItem, engine::Component) {
    type.Field("riderIcon", &RiderItem::riderIcon);
    type.Field("truckBoxTra", &RiderItem::truckBoxTra);
}
