// The idle screen with a full street: eight open shops running their collect cycles (of 7 to 21 s,
// so most frames pay nothing), headless steps of 1/64 s over 120 s. Reported, never asserted:
//   BM_IdleFrame   the median frame without a completion ("median_us") and with one
//                  ("collect_median_us"), over one run
// Build in Release for figures that mean something.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UPanelManager.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoModeUI.h"
#include "idle/IdleLinks.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Street() {
    std::string rows = "[";
    for (int i = 0; i < 8; ++i) {
        rows += std::string(i ? ", " : "") + "{\"id\": " + std::to_string(23001 + i) + ", \"name\": \"auto_bench" +
                std::to_string(i) + "\", \"openLevel\": 1, \"psName\": \"\", \"beneLevelCost\": 50.0, " +
                "\"beneLevelAdd\": 1.2, \"beneBaseCount\": 3.0, \"timeLevelCost\": 100, \"timeLevelAdd\": 1.5, " +
                "\"timeBaseCount\": " + std::to_string(7 + 2 * i) + ", \"timeReduce\": 0.05, \"LevelAchieve\": \"10_1_2\"}";
    }
    return rows + "]";
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_IdleFrame(benchmark::State& state) {
    std::vector<double> quiet, collect;
    for (auto _ : state) {
        engine::testkit::Harness h;
        DataManager::Init();
        if (!UDataManager::ParseConfig("UDataAuto", Street())) state.SkipWithError("the street table did not load");
        AutoBuildDataManager::Instance().Init();
        ChapterDataManager::SetChapterLevel(1, 10);
        for (int type : {1, 2, 3}) IdleLinks::SetGuideAuto(type);
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        engine::Engine::StepFrames(1);
        UPanelManager::Instance()->OpenPanel(AutoModeUI::C_NAME);
        engine::Engine::StepFrames(64);  // the chest lands
        AutoBuildDataManager& idle = AutoBuildDataManager::Instance();
        for (int frame = 0; frame < 64 * 120; ++frame) {
            const double before = idle.GetAllBenefit();
            auto t0 = Clock::now();
            engine::Engine::StepFrames(1);
            auto t1 = Clock::now();
            (idle.GetAllBenefit() != before ? collect : quiet).push_back(std::chrono::duration<double>(t1 - t0).count());
        }
    }
    state.counters["median_us"] = Median(quiet) * 1e6;
    state.counters["collect_median_us"] = Median(collect) * 1e6;
    state.counters["collects"] = double(collect.size());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
