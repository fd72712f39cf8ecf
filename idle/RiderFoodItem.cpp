/*
 * Flies a food icon to a target while shrinking it, then hides it and hands control on: to the
 * rider's MoveEnd, or to the caller's callback for the train. Both paths share Fly, and their end
 * actions hold engine::Ref handles because either object may be gone when the flight ends.
 */
#include "idle/RiderFoodItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "idle/RiderItem.h"

namespace {

// A move in world space and a shrink together, then `then`.
void Fly(engine::Component* food, engine::Vector3 to, float scale, std::function<void()> then) {
    engine::Transform* t = food->transform();
    // Ends tweens left on this transform, so an earlier flight cannot pull against the new one.
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, scale, RiderFoodItem::kFlySeconds);
    engine::Tweens::DoMove(t, to, RiderFoodItem::kFlySeconds).OnComplete(std::move(then));
}

}  // namespace

void RiderFoodItem::MoveFood(int, int, RiderItem* rider, float riderEndPosX) {
    engine::Ref<RiderFoodItem> self = this;
    engine::Ref<RiderItem> keep = rider;
    // The target is read once, so the rider has to stand still during the flight. Without a rider
    // the food shrinks where it is.
    const engine::Vector3 to = rider ? rider->curTruckPos() : transform()->position();
    Fly(this, to, kRiderScale, [self, keep, riderEndPosX] {
        if (RiderFoodItem* food = self.get(); engine::IsAlive(food)) food->gameObject()->SetActive(false);
        if (RiderItem* r = keep.get(); engine::IsAlive(r)) r->MoveEnd(riderEndPosX);
    });
}

void RiderFoodItem::MoveFoodTrain(int, float x, float y, float z, std::function<void()> moveCallBack) {
    engine::Ref<RiderFoodItem> self = this;
    Fly(this, {x, y, z}, kTrainScale, [self, moveCallBack = std::move(moveCallBack)] {
        if (RiderFoodItem* food = self.get(); engine::IsAlive(food)) food->gameObject()->SetActive(false);
        if (moveCallBack) moveCallBack();
    });
}

ENGINE_REGISTER(RiderFoodItem, engine::Component) { type.Field("foodIcon", &RiderFoodItem::foodIcon); }
