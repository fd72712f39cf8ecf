// The birthday activity's result window drawn offscreen on the game's content after a first win
// of its first level: the title, the level's name, the first slot of the stage passed and the
// player's marker landed on it after its jump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ScreenshotFixture.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "level/GameLevelMgr.h"
#include "screens/ActivitySettleWindows.h"

namespace {

using sdltest::Around;
using sdltest::Pixel;

bool Gold(Pixel p) { return p.r > 220 && p.g > 160 && p.b < 110; }
bool Pink(Pixel p) { return p.r > 180 && p.g < 120 && p.b > 120; }
bool Lettering(Pixel p) { return p.r > 70 && p.r < 170 && p.g < 120 && p.b < 80; }

class ActivitySettleScreenshot : public sdltest::ScreenshotFixture {};

constexpr const char* kWindow = "UIScene/Canvas/_PopupRoot/ActivitySettleWindows/Window/";

TEST_F(ActivitySettleScreenshot, AFirstWinShowsTheTitleThePassedSlotAndTheMarkerOnIt) {
    GameLevelMgr level;
    engine::SdlApp app;
    engine::SdlApp::Options o;
    o.frames = 64;  // past the marker's jump
    o.screenshot = path_;
    o.fixedStep = engine::Engine::HeadlessStep();
    o.realClock = false;
    o.audio = false;
    ASSERT_TRUE(app.Start(o));
    DataManager::Init();
    engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
    ChapterDataManager::Instance().SetChapter(ChapterDataManager::kFirstActivityChapter);
    ChapterDataManager::Instance().SetCurLevelID(301);
    level.Init(301);
    ActivitySettleWindows::Show(&level, true);
    ASSERT_EQ(app.Run(), 0) << h.log.Text();
    shot_ = sdltest::LoadRgba(path_);
    ASSERT_NE(shot_, nullptr);

    const std::string row = std::string(kWindow) + "Progress/";
    EXPECT_GT(Count(Around(std::string(kWindow) + "Win", 150, 25), Lettering), 150) << "the win title";
    EXPECT_GT(Count(Around(std::string(kWindow) + "Level", 80, 16), Lettering), 60) << "the level's name";
    // the lower half of each slot (the marker stands over the upper half of its own)
    EXPECT_GT(Count(Around(row + "Pro0", 8, 4, 0, 8), Gold), 40) << "level 1 passed";
    EXPECT_EQ(Count(Around(row + "Pro1", 8, 4, 0, 8), Gold), 0) << "level 2 not yet";
    EXPECT_GT(Count(Around(row + "Pro0", 14, 14, 0, -14), Pink), 80) << "the marker over the first slot";
    EXPECT_EQ(Count(Around(row + "Pro0", 8, 8, -32, -12), Pink), 0) << "nothing left where it started";
}

}  // namespace
