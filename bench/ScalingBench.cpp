// How the engine's and the table loader's costs grow with the work: each family at several sizes,
// reported as the cost per item ("ns_per_item"), so a per-item cost that climbs with the size
// reads at a glance as work that grows faster than linearly.
//
//   frame       one headless frame with N updating components (10 per parent)
//   idle        one headless frame with N objects that have nothing to do
//   siblings    destroying N siblings one by one, flushed in one frame
//   uimake      making N UI objects (a RectTransform replaces the Transform) in one frame
//   unstarted   making N behaviours and destroying them before their Start
//   timers      destroying N objects that each own a repeating timer
//   message     a message to a named object among N objects (and Find of the same name)
//   queued      1,000 queued messages delivered in a frame of N objects
//   tables      the rows of every shipped table, repeated 1x / 10x / 100x in a scratch copy,
//               against simdjson's DOM parse of the same bytes ("rows_vs_dom": >= 0.25 is the goal)
//   panel       a headless frame of a UI panel of 50 / 194 / 770 / 3,074 objects, idle and with a
//               finger down and moving
//   tap         the pointer passes of a tap on a panel of N hit-testable items while something
//               moves every frame
//   tweens      a headless frame with N running tweens
//
// Every family is timed by hand around the measured step only; set-up and teardown are outside.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#ifndef SIMDJSON_THREADS_ENABLED
#define SIMDJSON_THREADS_ENABLED 1  // as the library was built
#endif
#include <simdjson.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PointerPassClock.h"
#include "UiBenchPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/motion/Tweens.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/UDataManager.h"
#include "KrPaths.h"

namespace scalingbench {

using Clock = std::chrono::steady_clock;

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.f; }
};

struct Ticker : engine::Component {
    int ticks = 0;
    void Awake() override { InvokeRepeating([this] { ++ticks; }, 0.5f, 0.5f); }
};

struct ScalingReceiver : engine::Component {
    int got = 0;
    void OnMessage(const std::string&) { ++got; }
};

ENGINE_REGISTER(ScalingReceiver, engine::Component) { type.Method("OnMessage", &ScalingReceiver::OnMessage); }

// Times one measured step per iteration and reports the per-item cost.
class PerItem {
public:
    PerItem(benchmark::State& state, double items) : state_(state), items_(items) {}
    template <class F> void Time(F&& step) {
        auto start = Clock::now();
        step();
        Record(std::chrono::duration<double>(Clock::now() - start).count());
    }
    // An iteration's measured seconds, timed apart.
    void Record(double s) {
        total_ += s;
        state_.SetIterationTime(s);
    }
    ~PerItem() {
        double n = double(state_.iterations()) * items_;
        state_.counters["ns_per_item"] = n > 0 ? total_ * 1e9 / n : 0;
        state_.counters["items"] = items_;
    }

private:
    benchmark::State& state_;
    double items_;
    double total_ = 0;
};

void Sizes(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> sizes) {
    for (int64_t n : sizes) b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
void Standard(benchmark::internal::Benchmark* b) { Sizes(b, {100, 1000, 10000}); }
void WithLarge(benchmark::internal::Benchmark* b) { Sizes(b, {100, 1000, 10000, 100000}); }

// --- frames ------------------------------------------------------------------------------------

void BM_Scale_Frame(benchmark::State& state) {
    engine::testkit::Harness h;
    int n = int(state.range(0));
    for (int i = 0; i < n / 10; ++i) {
        auto* parent = engine::GameObject::Create("Group" + std::to_string(i));
        for (int k = 0; k < 10; ++k) engine::GameObject::Create("Item", parent->transform())->AddComponent<Spinner>();
    }
    h.Frame();
    PerItem timing(state, n);
    for (auto _ : state) timing.Time([&] { h.Frame(); });
}
BENCHMARK(BM_Scale_Frame)->Apply(WithLarge);

void BM_Scale_IdleObjects(benchmark::State& state) {
    engine::testkit::Harness h;
    int n = int(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("Idle");
    h.Frame();
    PerItem timing(state, n);
    for (auto _ : state) timing.Time([&] { h.Frame(); });
}
BENCHMARK(BM_Scale_IdleObjects)->Apply(WithLarge);

// --- making and destroying ---------------------------------------------------------------------

void BM_Scale_DestroySiblings(benchmark::State& state) {
    engine::testkit::Harness h;
    int n = int(state.range(0));
    PerItem timing(state, n);
    std::vector<engine::GameObject*> children;
    for (auto _ : state) {
        auto* parent = engine::GameObject::Create("Parent");
        children.clear();
        for (int i = 0; i < n; ++i) children.push_back(engine::GameObject::Create("Child", parent->transform()));
        h.Frame();
        timing.Time([&] {
            for (auto* c : children) engine::Object::Destroy(c);
            h.Frame();
        });
        engine::Object::Destroy(parent);
        h.Frame();
    }
}
BENCHMARK(BM_Scale_DestroySiblings)->Apply(Standard);

void BM_Scale_MakeUiObjects(benchmark::State& state) {
    engine::testkit::Harness h;
    int n = int(state.range(0));
    PerItem timing(state, n);
    for (auto _ : state) {
        engine::GameObject* parent = nullptr;
        timing.Time([&] {
            parent = engine::GameObject::Create("Panel");
            for (int i = 0; i < n; ++i)
                engine::GameObject::Create("Item", parent->transform())->AddComponent<engine::RectTransform>();
            h.Frame();
        });
        engine::Object::Destroy(parent);
        h.Frame();
    }
}
BENCHMARK(BM_Scale_MakeUiObjects)->Apply(Standard);

void BM_Scale_DestroyBeforeStart(benchmark::State& state) {
    engine::testkit::Harness h;
    int n = int(state.range(0));
    PerItem timing(state, n);
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        timing.Time([&] {
            made.clear();
            for (int i = 0; i < n; ++i) {
                auto* go = engine::GameObject::Create("Short");
                go->AddComponent<Spinner>();
                made.push_back(go);
            }
            for (auto* go : made) engine::Object::Destroy(go);
            h.Frame();
        });
    }
}
BENCHMARK(BM_Scale_DestroyBeforeStart)->Apply(Standard);

void BM_Scale_DestroyTimerOwners(benchmark::State& state) {
    engine::testkit::Harness h;
    int n = int(state.range(0));
    PerItem timing(state, n);
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        made.clear();
        for (int i = 0; i < n; ++i) {
            auto* go = engine::GameObject::Create("Ticker");
            go->AddComponent<Ticker>();
            made.push_back(go);
        }
        h.Frame();
        timing.Time([&] {
            for (auto* go : made) engine::Object::Destroy(go);
            h.Frame();
        });
    }
}
BENCHMARK(BM_Scale_DestroyTimerOwners)->Apply(Standard);

// --- messages ----------------------------------------------------------------------------------

// N objects with distinct names; the receiver is made last (the worst place for a scan).
void MakeNamed(int n) {
    for (int i = 0; i + 1 < n; ++i) engine::GameObject::Create("Object" + std::to_string(i));
    engine::GameObject::Create("Target")->AddComponent<ScalingReceiver>();
}

void BM_Scale_MessageToNamed(benchmark::State& state) {
    engine::testkit::Harness h;
    MakeNamed(int(state.range(0)));
    h.Frame();
    PerItem timing(state, 1);
    for (auto _ : state) timing.Time([] { benchmark::DoNotOptimize(engine::Messages::SendNow("Target", "OnMessage", "x")); });
}
BENCHMARK(BM_Scale_MessageToNamed)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {10, 100, 1000, 10000}); });

void BM_Scale_FindByName(benchmark::State& state) {
    engine::testkit::Harness h;
    MakeNamed(int(state.range(0)));
    h.Frame();
    PerItem timing(state, 1);
    for (auto _ : state) timing.Time([] { benchmark::DoNotOptimize(engine::GameObject::Find("Target")); });
}
BENCHMARK(BM_Scale_FindByName)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {10, 100, 1000, 10000}); });

// 1,000 queued messages (one in ten to nobody, dropped with a warning) in a frame of N objects.
void BM_Scale_QueuedMessages(benchmark::State& state) {
    engine::testkit::Harness h;
    engine::Debug::SetEcho(false);
    MakeNamed(int(state.range(0)));
    h.Frame();
    PerItem timing(state, 1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) engine::Messages::Post(i % 10 ? "Target" : "Nobody", "OnMessage", "x");
        timing.Time([&] { h.Frame(); });
        h.log.Clear();
    }
}
BENCHMARK(BM_Scale_QueuedMessages)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {10, 100, 1000, 10000}); });

// --- tables ------------------------------------------------------------------------------------

struct Table {
    std::string name;
    std::string text;
};

// The shipped tables with their rows repeated `times` times (ids repeat too; the loader keeps them).
std::vector<Table> ShippedTables(int times) {
    std::vector<Table> out;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KR_DEFAULT_RESOURCES) / "CFG")) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        if (name == UDataManager::kPayConfig) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        size_t open = text.find('['), close = text.rfind(']');
        if (open == std::string::npos || close == std::string::npos || close <= open) continue;
        std::string rows = text.substr(open + 1, close - open - 1);
        bool empty = rows.find('{') == std::string::npos;
        std::string repeated = "[";
        for (int k = 0; k < times && !empty; ++k) {
            if (k) repeated += ",";
            repeated += rows;
        }
        repeated += "]\n";
        out.push_back({name, std::move(repeated)});
    }
    return out;
}

void BM_Scale_TableRows(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    auto tables = ShippedTables(int(state.range(0)));
    size_t bytes = 0;
    for (auto& t : tables) bytes += t.text.size();
    std::vector<simdjson::padded_string> padded;
    for (auto& t : tables) padded.emplace_back(t.text);
    simdjson::dom::parser parser;
    double domSeconds = 0, rowSeconds = 0;
    size_t rows = 0;
    for (auto _ : state) {
        engine::ResetRegistry::ResetAll();  // a fresh catalog, outside the timing
        UDataManager::TableNames();
        auto start = Clock::now();
        for (auto& p : padded) {
            simdjson::dom::element doc;
            auto error = parser.parse(p).get(doc);
            benchmark::DoNotOptimize(error);
        }
        auto mid = Clock::now();
        for (auto& t : tables) UDataManager::ParseConfig(t.name, t.text);
        auto end = Clock::now();
        domSeconds += std::chrono::duration<double>(mid - start).count();
        double s = std::chrono::duration<double>(end - mid).count();
        rowSeconds += s;
        state.SetIterationTime(s);
        rows = 0;
        for (auto& t : tables)
            if (auto* r = UDataManager::Table(t.name)) rows += r->size();
    }
    engine::ResetRegistry::ResetAll();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["rows_vs_dom"] = rowSeconds > 0 ? domSeconds / rowSeconds : 0;
    state.counters["ns_per_item"] = rows ? rowSeconds * 1e9 / (double(rows) * double(state.iterations())) : 0;
    state.counters["items"] = double(rows);
}
BENCHMARK(BM_Scale_TableRows)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- UI panels ---------------------------------------------------------------------------------

// Items for a panel of about n objects: 2 + items + items / 5.
int ItemsFor(int objects) { return (objects - 2) * 5 / 6; }

void BM_Scale_Panel(benchmark::State& state) {
    engine::testkit::Harness h;
    uibench::Panel panel = uibench::BuildPanel(ItemsFor(int(state.range(0))));
    bool finger = state.range(1) != 0;
    if (finger) engine::Input::InjectMouseButton(0, true, {300, 1500});
    h.Frame();
    PerItem timing(state, panel.objects);
    float x = 300;
    for (auto _ : state) {
        if (finger) {
            x = x > 900 ? 300 : x + 1;
            engine::Input::InjectMouseMove({x, 1500});
        }
        timing.Time([&] { h.Frame(); });
    }
    state.counters["objects"] = double(panel.objects);
}
BENCHMARK(BM_Scale_Panel)
    ->ArgsProduct({{50, 194, 770, 3074}, {0, 1}})
    ->ArgNames({"objects", "finger"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// --- a tap -------------------------------------------------------------------------------------

// Moves its object a little every frame, so that every frame's drawing order is a new walk.
struct Drifter : engine::Component {
    float x = 0;
    void Update() override {
        x = x > 100 ? 0 : x + 1;
        engine::RectTransform::Of(gameObject())->SetAnchoredPosition({x, 0});
    }
};

// A tap on the first item of a panel with N hit-testable items while an object moves every frame,
// as on a running level: the pointer passes of the frame the finger comes down, the one it lifts
// and the one after, per hit-testable item.
void BM_Scale_Tap(benchmark::State& state) {
    engine::testkit::Harness h;
    uibench::Panel panel = uibench::BuildPanel(int(state.range(0)));
    panel.canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* mover = engine::GameObject::Create("Mover", panel.canvas->transform());
    mover->AddComponent<engine::RectTransform>()->SetSizeDelta({20, 20});
    mover->AddComponent<engine::Image>()->raycastTarget = false;
    mover->AddComponent<Drifter>();
    h.Frame();
    const engine::Vector2 at = *engine::testkit::ReferenceCenter(panel.items.front()->gameObject());
    benchkit::PointerPassClock clock;
    PerItem timing(state, double(panel.items.size()));
    for (auto _ : state) {
        double tap = 0;
        engine::Input::InjectMouseButton(0, true, at);
        h.Frame();
        tap += clock.last();
        engine::Input::InjectMouseButton(0, false, at);
        h.Frame();
        tap += clock.last();
        h.Frame();
        tap += clock.last();
        timing.Record(tap);
    }
}
BENCHMARK(BM_Scale_Tap)->Apply(Standard);

// --- tweens ------------------------------------------------------------------------------------

void BM_Scale_Tweens(benchmark::State& state) {
    engine::testkit::Harness h;
    int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create("Tweened");
        engine::Tweens::DoScale(go->transform(), 1.5f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    h.Frame();
    PerItem timing(state, n);
    for (auto _ : state) timing.Time([&] { h.Frame(); });
}
BENCHMARK(BM_Scale_Tweens)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {200, 2000, 20000}); });

}  // namespace scalingbench
