// One headless frame of the chapter map alone, of the shop open on its item tab over the map, and
// of the daily tasks counting down to 22:00 over the map (the game's content, a player with three
// tasks in progress). Reported, never asserted: the time per frame once the window is open.
// Build in Release for figures that mean something.
#include <benchmark/benchmark.h>

#include <functional>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerPrefKey.h"
#include "economy/DailyTask.h"
#include "economy/PowerTimeManager.h"
#include "economy/ShopUI.h"
#include "economy/TaskDataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"
#include "framework/USoundManager.h"
#include "screens/MenuUI.h"

namespace {

// The map shown on the game's content, then open over it, then frames enough for the popups to
// open; then one frame per iteration.
void FrameOver(benchmark::State& state, const std::function<void()>& open) {
    engine::testkit::Harness h;
    DataManager::Init();
    USoundManager::LoadScene("Menu");
    engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
    engine::GameObject::Create("PowerTimeManager")->AddComponent<PowerTimeManager>();
    ChapterDataManager::Instance().SetChapter(1);
    UPlayerUtils::Save(PlayerPrefKey::DailyTaskData, "1_8_5");
    TaskDataManager::Instance().AddDailyTaskData(TaskType::Level_Gold, 320);
    h.Frame();
    MenuUI::Show();
    h.Frames(16);
    if (open) open();
    h.Frames(64);
    for (auto _ : state) h.Frame();
}

void BM_FrameMap(benchmark::State& state) { FrameOver(state, nullptr); }
BENCHMARK(BM_FrameMap)->Unit(benchmark::kMicrosecond);

void BM_FrameShopItemTab(benchmark::State& state) {
    FrameOver(state, [] { ShopUI::ShowUI(nullptr, ShopUI::shopType::eItem); });
}
BENCHMARK(BM_FrameShopItemTab)->Unit(benchmark::kMicrosecond);

void BM_FrameDailyTasksCountingDown(benchmark::State& state) {
    FrameOver(state, [] { DailyTask::Show(nullptr); });
}
BENCHMARK(BM_FrameDailyTasksCountingDown)->Unit(benchmark::kMicrosecond);

}  // namespace
