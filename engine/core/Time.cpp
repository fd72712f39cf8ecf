/*
 * Advances the clocks by one frame and puts them back to their starting values on reset.
 */
#include "engine/core/Time.h"

#include "engine/core/ResetRegistry.h"

namespace engine {

void Time::BeginFrame(double unscaledStep, double realStep) {
    unscaledDeltaTime_ = unscaledStep;
    // At timeScale_ 0.5 a step of 1/64 moves game time by 1/128.
    deltaTime_ = unscaledStep * timeScale_;
    unscaledTime_ += unscaledStep;
    gameTime_ += deltaTime_;
    realtime_ += realStep;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    gameTime_ = unscaledTime_ = realtime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

ENGINE_ON_RESET(EngineTime) { Time::Reset(); }

}  // namespace engine
