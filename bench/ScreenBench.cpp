// Opening screens and loading layouts, each repetition on a fresh engine (so with every cache of
// the last one dropped). Reported, never asserted:
//   BM_MapOpening   the chapter map opened for the first time after the catalogs' start, then
//                   hidden and opened again: each opening is MenuUI::Show and the frame after it
//                   (counters "first_ms" and "second_ms"; the medians over the repetitions)
//   BM_PrefabLoad   a layout's first load (Assets::Load: its text parsed and the objects built,
//                   the layouts it places loaded too), per layout
//   BM_PrefabCopy   one copy of a loaded layout under the panel root, per layout: Instantiate of
//                   the description kept inactive, as the panel manager keeps it, so no hook runs
// Build in Release for figures that mean something.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/autoplay/LevelRunner.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "framework/UPanelManager.h"
#include "screens/MenuUI.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// The state the map opens on in a level run: the catalogs started, the panel root built and a
// player arriving at the chapter's endless level.
constexpr autoplay::RunOptions kArrival{.level = 1001, .seed = 1};

double OpenMap(engine::testkit::Harness& h) {
    const auto start = Clock::now();
    MenuUI::Show();
    h.Frame();
    return Millis(start);
}

void BM_MapOpening(benchmark::State& state) {
    for (auto _ : state) {
        engine::testkit::Harness h;
        autoplay::LevelRun run(kArrival);
        const double first = OpenMap(h);
        UPanelManager::Instance()->HidePanel(MenuUI::C_NAME);
        h.Frame();
        const double second = OpenMap(h);
        if (!UPanelManager::Instance()->GetPanel(MenuUI::C_NAME)) state.SkipWithError("the map did not open");
        state.counters["first_ms"] = first;
        state.counters["second_ms"] = second;
        state.SetIterationTime(first / 1e3);
    }
    state.SetLabel("goal: first <= 15 ms, second <= 3 ms");
}
BENCHMARK(BM_MapOpening)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

const char* const kLayouts[] = {"UIPrefabs/MenuUI", "UIPrefabs/GameUI", "UIPrefabs/GameLevel/Kitchen1_1"};

void BM_PrefabLoad(benchmark::State& state) {
    const std::string path = kLayouts[state.range(0)];
    engine::testkit::Harness h;
    for (auto _ : state) {
        engine::Assets::Clear();
        const auto start = Clock::now();
        engine::GameObject* asset = engine::Assets::Load(path);
        state.SetIterationTime(Millis(start) / 1e3);
        if (!asset) state.SkipWithError("the layout did not load");
    }
    state.SetLabel(path);
}
BENCHMARK(BM_PrefabLoad)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_PrefabCopy(benchmark::State& state) {
    const std::string path = kLayouts[state.range(0)];
    engine::testkit::Harness h;
    autoplay::LevelRun run(kArrival);  // the panel root the copies go under
    engine::GameObject* asset = engine::Assets::Load(path);
    engine::GameObject* root = UPanelManager::Instance() ? UPanelManager::Instance()->gameObject() : nullptr;
    if (!asset || !root) {
        state.SkipWithError("no layout or no panel root");
        return;
    }
    asset->SetActive(false);
    for (auto _ : state) {
        const auto start = Clock::now();
        engine::GameObject* copy = engine::Instantiate(asset, root->transform());
        state.SetIterationTime(Millis(start) / 1e3);
        engine::Object::DestroyImmediate(copy);
    }
    state.SetLabel(path);
}
BENCHMARK(BM_PrefabCopy)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
