// A headless frame of a 200-object UI panel: layout, draw list and the pointer pass.
#include <benchmark/benchmark.h>

#include "UiBenchPanel.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Drawing.h"

namespace {

void BM_UiPanelFrame(benchmark::State& state) {
    engine::testkit::Harness h;
    uibench::Panel panel = uibench::BuildPanel();
    h.Frame();
    for (auto _ : state) h.Frame();
    state.counters["objects"] = double(panel.objects);
    state.counters["drawItems"] = double(engine::Drawing::Current().items.size());
    state.SetLabel("goal <= 1 ms");
}
BENCHMARK(BM_UiPanelFrame)->Unit(benchmark::kMicrosecond);

// The same with a finger held down and moving over the panel (hit test every frame).
void BM_UiPanelFrameWithPointer(benchmark::State& state) {
    engine::testkit::Harness h;
    uibench::Panel panel = uibench::BuildPanel();
    engine::Input::InjectMouseButton(0, true, {300, 1500});
    h.Frame();
    float x = 300;
    for (auto _ : state) {
        x = x > 900 ? 300 : x + 1;
        engine::Input::InjectMouseMove({x, 1500});
        h.Frame();
    }
    state.counters["objects"] = double(panel.objects);
}
BENCHMARK(BM_UiPanelFrameWithPointer)->Unit(benchmark::kMicrosecond);

}  // namespace
