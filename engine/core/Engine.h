#pragma once
// The frame loop. One frame, in order:
//   1. input (Input systems) and queued log entries; queued messages (also those from Java)
//   2. pending Starts
//   3. Update
//   4. timed calls, then routines
//   5. tweens, animators and particles (Motion systems)
//   6. LateUpdate
//   7. OnWillRender ("about to be drawn")
//   8. drawing and the overlay pass (Draw systems)
//   9. routines waiting for the end of the frame
//  10. the end-of-frame flush: destruction, then a pending scene switch
// The headless build and tests step fixed frames as fast as the machine allows; the window build
// steps real time, a long frame capped at Time::kMaxDeltaTime.
#include <functional>
#include <string>

namespace engine {

enum class FramePhase { Input, Motion, Draw };

class Engine {
public:
    // Marks the calling thread as the main thread.
    static void Init();
    // Runs one frame of the given unscaled length (the real length defaults to the same).
    static void Step(double unscaledSeconds, double realSeconds = -1);
    // Runs frames until the predicate is true or maxFrames ran; true if the predicate held.
    static bool StepUntil(const std::function<bool()>& done, int maxFrames, double step = 0);
    static void StepFrames(int frames, double step = 0);

    // The fixed step of headless frames (Time::kDefaultStep unless set).
    static double HeadlessStep();
    static void SetHeadlessStep(double seconds);

    // Systems are the engine's own per-frame work (input, tweens, drawing). Lower order runs first.
    static int AddSystem(FramePhase phase, std::function<void()> fn, int order = 0);
    static void RemoveSystem(int id);

    // Destroys every object and scene, stops everything (the end of the program).
    static void Shutdown();
};

}  // namespace engine
