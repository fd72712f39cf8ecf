// Game data: DataManager::Init over the shipped tables (resources/CFG), the tables already loaded
// and the idle restaurant linked as the boot links it. Every catalog is rebuilt per iteration,
// as a second Init does. BM_DataManagerInitWithTables adds the table load itself (a fresh
// catalog per iteration, reset outside the timing): the whole game-data start of the boot.
// Goal: Init well under a frame (16 ms) so the boot's loading bar never stalls on it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "data/DataManager.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Resources.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"

namespace {

void BM_DataManagerInit(benchmark::State& state) {
    engine::testkit::Harness h;
    UDataManager::Initialize();
    for (auto _ : state) {
        DataManager::Init();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DataManagerInit)->Unit(benchmark::kMicrosecond);

void BM_DataManagerInitWithTables(benchmark::State& state) {
    engine::testkit::Harness h;
    const auto root = engine::Resources::Root();
    for (auto _ : state) {
        engine::ResetRegistry::Restart();  // a fresh catalog and fresh managers, outside the timing
        engine::Resources::SetRoot(root);
        auto start = std::chrono::steady_clock::now();
        UDataManager::Initialize();
        DataManager::Init();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_DataManagerInitWithTables)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
