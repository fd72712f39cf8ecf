#pragma once
// The pointer pass of each frame, timed by two input systems on either side of it (the event
// system's runs at order 0, after the input state is applied).
#include <chrono>

#include "engine/core/Engine.h"

namespace benchkit {

class PointerPassClock {
public:
    using Clock = std::chrono::steady_clock;
    PointerPassClock()
        : before_(engine::Engine::AddSystem(engine::FramePhase::Input, [this] { start_ = Clock::now(); }, -1)),
          after_(engine::Engine::AddSystem(engine::FramePhase::Input,
                                           [this] { last_ = std::chrono::duration<double>(Clock::now() - start_).count(); }, 1)) {}
    ~PointerPassClock() {
        engine::Engine::RemoveSystem(before_);
        engine::Engine::RemoveSystem(after_);
    }
    PointerPassClock(const PointerPassClock&) = delete;
    PointerPassClock& operator=(const PointerPassClock&) = delete;
    // Seconds the last frame's pointer pass took.
    double last() const { return last_; }

private:
    int before_, after_;
    Clock::time_point start_;
    double last_ = 0;
};

}  // namespace benchkit
