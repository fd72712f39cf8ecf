#pragma once
// The engine's clock. Game code reads time only from here (and the device's wall clock).
// Headless frames are fixed steps (1/64 s by default: exactly representable, so clocks add up
// exactly); the window build steps by real time and caps a long frame.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime() { return float(deltaTime_); }              // scaled
    static float UnscaledDeltaTime() { return float(unscaledDeltaTime_); }
    static double GameTime() { return gameTime_; }                      // scaled, since start
    static float time() { return float(gameTime_); }
    static double UnscaledTime() { return unscaledTime_; }
    static double RealtimeSinceStartup() { return realtime_; }
    static uint64_t FrameCount() { return frameCount_; }
    static float TimeScale() { return float(timeScale_); }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    static constexpr double kDefaultStep = 1.0 / 64.0;
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;

    // The frame loop: starts a frame of the given unscaled length.
    static void BeginFrame(double unscaledStep, double realStep);
    static void Reset();

private:
    static inline double deltaTime_ = 0, unscaledDeltaTime_ = 0;
    static inline double gameTime_ = 0, unscaledTime_ = 0, realtime_ = 0;
    static inline double timeScale_ = 1;
    static inline uint64_t frameCount_ = 0;
};

}  // namespace engine
