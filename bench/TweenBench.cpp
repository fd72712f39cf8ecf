// One headless frame of a 200-object panel with 20 running tweens.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tweens.h"
#include "engine/motion/UiTweens.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// The looping tweens are set to repeat without end (-1), so none finishes while the library picks
// its iteration count and the load per frame stays even.
void BM_TweenPanelFrame(benchmark::State& state) {
    testkit::Harness h;
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<RectTransform>();
    std::vector<GameObject*> items;
    for (int i = 0; i < 200; ++i) {
        GameObject* item = GameObject::Create("Item" + std::to_string(i), panel->transform());
        item->AddComponent<RectTransform>();
        item->AddComponent<Image>();
        items.push_back(item);
    }
    for (int i = 0; i < 20; ++i) {
        // Indices 0, 10, up to 190: every tween gets an item of its own, and i % 4 gives five
        // items to each of the four kinds.
        GameObject* item = items[size_t(i) * 10];
        auto* rect = item->GetComponent<RectTransform>();
        switch (i % 4) {
        case 0: UiTweens::DoAnchorPos(rect, {float(i * 10), 50}, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
        case 1: UiTweens::DoFade(item->GetComponent<Image>(), 0.2f, 0.4f).SetLoops(-1, LoopType::Yoyo); break;
        case 2: Tweens::DoScale(rect, 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
        case 3:
            Tweens::NewSequence()
                .Append(Tweens::DoLocalRotate(rect, {0, 0, 360}, 0.5f, RotateMode::FastBeyond360))
                .AppendInterval(0.1f)
                .SetLoops(-1);
            break;
        }
    }
    // One frame runs before timing starts, so first-frame work stays out of the figure.
    h.Frame();
    // The fixed step moves the tweens equally far each iteration, however long the iteration
    // really takes.
    for (auto _ : state) Engine::Step(1.0 / 60);
    state.counters["tweens"] = double(Tweens::ActiveCount());
}
BENCHMARK(BM_TweenPanelFrame);

}  // namespace
