/*
 * Drives one frame as a fixed sequence of calls into the world, the scheduler, the clocks and the
 * registered systems. Registration builds a new sorted list and splits it by phase, and a frame
 * then runs the three phase lists at their places between the world's own passes. All of this
 * shares one function-local state, which also holds the default step used when frames are run in a
 * loop.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <memory>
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

// Relies on Draw being the last enumerator: a phase added after it would index past the phases
// array.
constexpr size_t kPhases = size_t(FramePhase::Draw) + 1;

using Systems = std::shared_ptr<const std::vector<System>>;

struct EngineState {
    // Replaced whole on every change, so a frame holds the list it started with while a system
    // adds or removes systems, and a steady frame copies nothing.
    Systems systems = std::make_shared<const std::vector<System>>();
    // Null until the first system is added or removed, which RunSystems treats as empty.
    std::array<Systems, kPhases> phases;  // each phase's systems, in the order of systems
    int nextId = 1;
    double headlessStep = Time::kDefaultStep;
};

EngineState& S() {
    static EngineState s;
    return s;
}

// Filtering the sorted list keeps its order within each phase. The move into the state comes last
// because the loop still reads the list.
void SetSystems(std::shared_ptr<std::vector<System>> systems) {
    auto& s = S();
    for (size_t p = 0; p < kPhases; ++p) {
        auto phase = std::make_shared<std::vector<System>>();
        for (const System& one : *systems)
            if (size_t(one.phase) == p) phase->push_back(one);
        s.phases[p] = std::move(phase);
    }
    s.systems = std::move(systems);
}

void RunSystems(FramePhase phase) {
    // The list is fetched per phase: a system that Input adds to Motion runs in the same frame,
    // while one added to the phase under way waits for the next, and one removed there still
    // finishes this pass.
    const Systems systems = S().phases[size_t(phase)];  // a system may add or remove systems
    if (!systems) return;
    for (auto& s : *systems) World::Guard("engine system", nullptr, s.fn);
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

// The predicate is tested before each frame and once after the last, so one that already holds
// costs no frame, and maxFrames 0 still tests it once.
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
    auto systems = std::make_shared<std::vector<System>>(*s.systems);
    systems->push_back({id, phase, order, std::move(fn)});
    // Stable, so equal orders run in the order they were added: adding 0 to orders -1, 0, 5 places
    // it just before the 5.
    std::stable_sort(systems->begin(), systems->end(), [](const System& a, const System& b) { return a.order < b.order; });
    SetSystems(std::move(systems));
    return id;
}

void Engine::RemoveSystem(int id) {
    auto systems = std::make_shared<std::vector<System>>(*S().systems);
    std::erase_if(*systems, [id](const System& s) { return s.id == id; });
    SetSystems(std::move(systems));
}

void Engine::Shutdown() { World::Get().Clear(); }

ENGINE_ON_RESET(EngineLoop) { S().headlessStep = Time::kDefaultStep; }

}  // namespace engine
