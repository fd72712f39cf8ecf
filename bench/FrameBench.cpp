// One headless frame with many active components.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace {

// Times whole headless frames over 100 parents with ten Spinner children each, so the figure
// covers 1,000 trivial updates plus the engine's own per-frame work.
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.f; }
};

void BM_FrameWith1000Components(benchmark::State& state) {
    engine::testkit::Harness h;
    for (int i = 0; i < 100; ++i) {
        auto* parent = engine::GameObject::Create("Group" + std::to_string(i));
        for (int k = 0; k < 10; ++k)
            engine::GameObject::Create("Item", parent->transform())->AddComponent<Spinner>();
    }
    // Stepped before the timed loop, so that first-frame work on the new objects stays out of the
    // figure.
    h.Frame();
    for (auto _ : state) h.Frame();
    state.SetLabel("goal <= 0.5 ms");
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
