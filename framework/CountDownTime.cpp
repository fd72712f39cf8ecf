/*
 * Shows a falling number, each one drawn by a sprite that shrinks away. SetCountDownTime stores
 * the start state and shows the first number; Update then does the counting and calls Show again
 * for each lower one. Until a positive time is set, Update returns at once.
 */
#include "framework/CountDownTime.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TweenHelper.h"

ENGINE_REGISTER(CountDownTime, engine::Component) { type.Field("scaleTime", &CountDownTime::scaleTime); }

void CountDownTime::SetCountDownTime(int time, float scale, std::function<void()> OnTimeEnd) {
    time_ = time;
    scale_ = scale;
    onTimeEnd_ = std::move(OnTimeEnd);
    secondTimer_ = 0;
    Show(time_);
}

void CountDownTime::Show(int n) {
    engine::Transform* t = transform();
    // Back to full size first, because the last shrink left the scale at or near 0.
    t->SetLocalScale({scale_, scale_, scale_});
    auto* picture = GetComponent<engine::Image>();
    LoadSpriteManager::LoadSpriteByName(picture, std::to_string(n), false);
    if (picture) picture->gameObject()->SetActive(true);
    // A shrink still running from the last number (scaleTime above 1 s) gives way to this one.
    TweenHelper::KillTweens(t, false);
    TweenHelper::ScaleTo(t, 0.f, scaleTime);
}

void CountDownTime::Update() {
    if (time_ <= 0) return;
    secondTimer_ += engine::Time::DeltaTime();
    // At most one number drops per frame: after a 2.5 s frame 1.5 s stay in the timer, and the
    // next frame drops another.
    if (secondTimer_ < 1) return;
    secondTimer_ -= 1;  // the part over the second counts towards the next one
    --time_;
    if (time_ > 0) {
        Show(time_);
        return;
    }
    if (auto* picture = GetComponent<engine::Image>()) picture->gameObject()->SetActive(false);
    // Runs a copy, since the action may call SetCountDownTime, which replaces onTimeEnd_ while it
    // is running.
    if (auto done = onTimeEnd_) done();
}
