#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/WallClock.h"

namespace engine {
namespace {

struct System {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};

struct EngineState {
    std::vector<System> systems;
    int nextId = 1;
    double headlessStep = Time::kDefaultStep;
};

EngineState& S() {
    static EngineState s;
    return s;
}

void RunSystems(FramePhase phase) {
    auto systems = S().systems;  // a system may add or remove systems
    for (auto& s : systems)
        if (s.phase == phase) World::Guard("engine system", s.fn);
}

}  // namespace

void Engine::Init() { Debug::SetMainThread(); }

void Engine::Step(double unscaledSeconds, double realSeconds) {
    if (realSeconds < 0) realSeconds = unscaledSeconds;
    auto& world = World::Get();
    auto& scheduler = Scheduler::Get();
    Time::BeginFrame(unscaledSeconds, realSeconds);
    WallClock::Advance(unscaledSeconds);
    Debug::DeliverQueued();
    RunSystems(FramePhase::Input);
    Messages::DeliverQueued();
    world.RunStarts();
    world.RunUpdates();
    scheduler.RunTimers();
    scheduler.RunRoutines();
    RunSystems(FramePhase::Motion);
    world.RunLateUpdates();
    world.RunWillRender();
    RunSystems(FramePhase::Draw);
    scheduler.RunEndOfFrame();
    world.Flush();
}

bool Engine::StepUntil(const std::function<bool()>& done, int maxFrames, double step) {
    if (step <= 0) step = S().headlessStep;
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(step);
    }
    return done();
}

void Engine::StepFrames(int frames, double step) {
    if (step <= 0) step = S().headlessStep;
    for (int i = 0; i < frames; ++i) Step(step);
}

double Engine::HeadlessStep() { return S().headlessStep; }
void Engine::SetHeadlessStep(double seconds) { S().headlessStep = seconds > 0 ? seconds : Time::kDefaultStep; }

int Engine::AddSystem(FramePhase phase, std::function<void()> fn, int order) {
    auto& s = S();
    int id = s.nextId++;
    s.systems.push_back({id, phase, order, std::move(fn)});
    std::stable_sort(s.systems.begin(), s.systems.end(), [](const System& a, const System& b) { return a.order < b.order; });
    return id;
}

void Engine::RemoveSystem(int id) {
    std::erase_if(S().systems, [id](const System& s) { return s.id == id; });
}

void Engine::Shutdown() { World::Get().Clear(); }

ENGINE_ON_RESET(EngineLoop) { S().headlessStep = Time::kDefaultStep; }

}  // namespace engine
