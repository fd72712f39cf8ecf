// A whole level played by the automatic player: the endless level 1001 (180 s), seed 1, headless
// steps of 1/64 s, as a player arriving at it has it. Reported, never asserted:
//   BM_EndlessLevel       from the level panel's creation to the endless settle (the median and
//                         p99 of 10 runs); the catalogs' start before it is the counter
//                         "catalog_ms", apart from the level's time
//   BM_FrameFourSeated    one frame while four customers wait at the counter (the median of every
//                         such frame of one run, counter "median_us")
//   BM_LevelTap           the pointer work of one of the player's taps on the level: the pointer
//                         passes of the frame its finger comes down, the frame it lifts and the
//                         frame after (the pointer that stays hovers there), summed per tap; the
//                         median over every tap of one run ("tap_us"), with the hit-testable
//                         graphics the tap was tested against ("candidates")
// Build in Release for figures that mean something.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "PointerPassClock.h"
#include "app/autoplay/LevelRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DrawOrder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr autoplay::RunOptions kEndless{.level = 1001, .seed = 1};

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

double P99(const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0 : s[std::min(s.size() - 1, size_t(double(s.size()) * 0.99))];
}

void BM_EndlessLevel(benchmark::State& state) {
    double catalog = 0;
    int runs = 0;
    for (auto _ : state) {
        engine::testkit::Harness h;
        auto t0 = Clock::now();
        autoplay::LevelRun run(kEndless);
        auto t1 = Clock::now();
        run.Open();
        while (run.Step()) {
        }
        auto t2 = Clock::now();
        autoplay::RunResult r = run.Finish();
        if (!r.ended) state.SkipWithError("the endless level did not reach its settle");
        catalog += Seconds(t0, t1);
        ++runs;
        state.SetIterationTime(Seconds(t1, t2));
    }
    state.counters["catalog_ms"] = runs ? catalog / runs * 1e3 : 0;
    state.SetLabel("goal <= 250 ms");
}
BENCHMARK(BM_EndlessLevel)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ComputeStatistics("p99", P99)
    ->ReportAggregatesOnly(true);

void BM_FrameFourSeated(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        engine::testkit::Harness h;
        autoplay::LevelRun run(kEndless);
        run.Open();
        for (;;) {
            const bool four = run.Seated() == 4;
            auto t0 = Clock::now();
            const bool more = run.Step();
            auto t1 = Clock::now();
            if (four) frames.push_back(Seconds(t0, t1));
            if (!more) break;
        }
        run.Finish();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames.empty() ? 0 : frames[frames.size() / 2] * 1e6;
    state.counters["frames"] = double(frames.size());
    state.SetLabel("goal <= 20 us median");
}
BENCHMARK(BM_FrameFourSeated)->Unit(benchmark::kMillisecond)->Iterations(1);

using benchkit::PointerPassClock;

// What the finger did in the frame just stepped.
bool TouchIn(engine::TouchPhase phase) {
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == phase) return true;
    return false;
}

// Walked apart from the kept order.
int HitCandidates() {
    std::vector<engine::OrderEntry> order;
    engine::DrawOrder::Collect(order);
    int n = 0;
    for (const engine::OrderEntry& e : order)
        for (const engine::GraphicEntry& g : e.graphics) n += g.hitTestable && g.blocksRaycasts;
    return n;
}

void BM_LevelTap(benchmark::State& state) {
    std::vector<double> taps;
    std::vector<int> candidates;
    for (auto _ : state) {
        engine::testkit::Harness h;
        autoplay::LevelRun run(kEndless);
        run.Open();
        PointerPassClock clock;
        double tap = 0;
        int left = 0;  // frames of the tap still to count: 0 while no finger is down
        bool more = true;
        while (more) {
            more = run.Step();
            if (TouchIn(engine::TouchPhase::Began)) {  // a second press at once starts a tap of its own
                tap = 0;
                left = -1;  // until the finger lifts
            }
            if (left == 0) continue;
            tap += clock.last();
            if (left < 0 && TouchIn(engine::TouchPhase::Ended)) left = 2;
            if (left > 0 && --left == 0) {
                taps.push_back(tap);
                candidates.push_back(HitCandidates());  // after the tap, so that no pass of it finds work done
            }
        }
        run.Finish();
    }
    std::sort(taps.begin(), taps.end());
    std::sort(candidates.begin(), candidates.end());
    state.counters["tap_us"] = taps.empty() ? 0 : taps[taps.size() / 2] * 1e6;
    state.counters["p90_us"] = taps.empty() ? 0 : taps[taps.size() * 9 / 10] * 1e6;
    state.counters["taps"] = double(taps.size());
    state.counters["candidates"] = candidates.empty() ? 0 : candidates[candidates.size() / 2];
    state.SetLabel("goal <= 20 us");
}
BENCHMARK(BM_LevelTap)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
