/*
 * Counts an object's remaining life down frame by frame and ends the object once the count falls
 * below zero. Enabling restarts the count from life, so a hidden object can be shown again.
 */
#include "framework/autoDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(autoDestroy, engine::Component) {
    type.Field("life", &autoDestroy::life);
    type.Field("isHide", &autoDestroy::isHide);
}

void autoDestroy::OnEnable() { curLife_ = life; }

void autoDestroy::Update() {
    curLife_ -= engine::Time::TimeScale() != 1 ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    if (curLife_ >= 0) return;
    if (isHide) gameObject()->SetActive(false);
    else engine::Object::Destroy(gameObject());
}
