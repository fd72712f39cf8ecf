// The upgrade screen beside the chapter map, on the shipped content (chapter 1 passed up to level
// 10, headless). Reported, never asserted:
//   BM_OpenUpgradeScreen  opening the screen on section 1 (its eleven cards made anew each time)
//                         until its first frame has run, then closing it
//   BM_UpgradeScreenFrame one frame with the screen open and nothing changing
//   BM_OpenMap, BM_MapFrame  the same for the chapter map
// Build in Release for figures that mean something.
#include <benchmark/benchmark.h>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "economy/LevelUI.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "framework/UPanelManager.h"
#include "screens/MenuUI.h"

namespace {

// The catalogs and the panel root of a player past level 10 of chapter 1.
void Prepare(engine::testkit::Harness& h) {
    DataManager::Init();
    ChapterDataManager::Instance().SetChapter(1);
    ChapterDataManager::SetChapterLevel(1, 10);
    engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
    h.Frame();
}

template <class Open>
void OpenAndClose(benchmark::State& state, const char* panel, Open open) {
    engine::testkit::Harness h;
    Prepare(h);
    for (auto _ : state) {
        open();
        h.Frame();
        state.PauseTiming();
        UPanelManager::Instance()->HidePanel(panel, true);
        h.Frame();
        state.ResumeTiming();
    }
}

template <class Open>
void Frame(benchmark::State& state, Open open) {
    engine::testkit::Harness h;
    Prepare(h);
    open();
    h.Frames(8);
    for (auto _ : state) h.Frame();
}

void BM_OpenUpgradeScreen(benchmark::State& state) {
    OpenAndClose(state, LevelUI::C_NAME, [] { LevelUI::Show(1, nullptr); });
}
BENCHMARK(BM_OpenUpgradeScreen)->Unit(benchmark::kMicrosecond);

void BM_UpgradeScreenFrame(benchmark::State& state) { Frame(state, [] { LevelUI::Show(1, nullptr); }); }
BENCHMARK(BM_UpgradeScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_OpenMap(benchmark::State& state) { OpenAndClose(state, MenuUI::C_NAME, [] { MenuUI::Show(); }); }
BENCHMARK(BM_OpenMap)->Unit(benchmark::kMicrosecond);

void BM_MapFrame(benchmark::State& state) { Frame(state, [] { MenuUI::Show(); }); }
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
