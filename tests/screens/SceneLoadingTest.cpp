// Scene loading: the level scene waits for the bar, the menu entries pass through the loading
// panel within one call, the map is destroyed only by a fresh entry, a guided level's tutorial
// state is cleared on the way back, and leaving an activity level opens the activity screen.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManagerGuide.h"
#include "economy/LevelUI.h"
#include "engine/services/Resources.h"
#include "framework/UPanelManager.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "screens/LoadingUI.h"
#include "screens/ScreensFixture.h"

namespace {

using engine::testkit::FindByPath;
using screenskit::kNormal;
using screenskit::kPopups;

class SceneLoadingTest : public screenskit::ScreensFixture {
protected:
    LevelLinks::Scoped links;
    int mapsShown = 0;

    void SetUp() override {
        LevelLinks::Get().menuShow = [this] { ++mapsShown; };
        Boot();
        LevelInfoManager::Instance().curLevelId = 1;
    }
    static void OpenMap() { UPanelManager::Instance()->OpenPanel("MenuUI"); }
};

TEST_F(SceneLoadingTest, TheLevelSceneWaitsForTheBarAndThenOpensTheLevel) {
    LoadingUI::LoadGame(true);
    LoadingUI* ui = LoadingUI::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->slider, nullptr);
    float bar = 0;
    int frames = 0;
    while (engine::SceneManager::ActiveSceneIndex() != 2 && frames++ < 64 * 5) {
        h.Frame();
        bar = ui->slider->value();
        if (engine::SceneManager::ActiveSceneIndex() != 2) {
            EXPECT_LT(bar, 0.99f + 0.0001f);
        }
    }
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 2);
    EXPECT_GE(bar, 0.99f);  // the switch came in the frame the bar was all but full
    EXPECT_GT(frames, 3);       // and the bar eased there over frames
    ASSERT_TRUE(h.Until([] { return GameUI::Live() != nullptr; }, 16));
    h.Frame();
    EXPECT_EQ(FindByPath(std::string(kPopups) + "LoadingUI"), nullptr);
}

TEST_F(SceneLoadingTest, TheWayBackClearsTheTutorialStateAndPassesThroughTheLoadingPanelAtOnce) {
    struct Case {
        const char* name;
        void (*entry)();
        int maps;
        const char* opened;  // a panel the entry opens, "" for none
    };
    const Case cases[] = {
        {"menu", [] { LoadingUI::LoadMenu(); }, 1, ""},
        {"upgrade", [] { LoadingUI::LoadLvUp(2); }, 0, "LevelUI"},
        {"endless", [] { LoadingUI::EndlessAccountLoadUI(); }, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapsShown = 0;
        DataManagerGuide::isInGuide = true;
        c.entry();
        EXPECT_FALSE(DataManagerGuide::isInGuide);
        EXPECT_EQ(DataManagerGuide::guideData, nullptr);
        EXPECT_FALSE(screenskit::Shown(std::string(kPopups) + "LoadingUI"));  // gone within the call
        EXPECT_EQ(mapsShown, c.maps);
        if (*c.opened) {
            EXPECT_TRUE(screenskit::Shown(std::string(kNormal) + c.opened));
        }
        h.Frames(2);
        EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 1);
    }
    EXPECT_EQ(LevelUI::Instance()->curSection, 2);
}

TEST_F(SceneLoadingTest, LeavingAnActivityLevelOpensTheActivityScreenNotTheMap) {
    LoadingUI::LoadActivitySettle();
    EXPECT_EQ(mapsShown, 0);
    EXPECT_TRUE(screenskit::Shown(std::string(screenskit::kNormal) + "BirthActivityUI"));
}

TEST_F(SceneLoadingTest, OnlyAFreshLevelEntryDestroysTheMap) {
    if (!engine::Resources::Exists("UIPrefabs/MenuUI")) GTEST_SKIP() << "no chapter map layout yet";
    OpenMap();
    LoadingUI::LoadGame(true);
    EXPECT_NE(UPanelManager::Instance()->GetPanel("MenuUI"), nullptr);
    ASSERT_TRUE(h.Until([] { return GameUI::Live() != nullptr; }, 64 * 5));
    LoadingUI::LoadMenu();
    h.Frames(2);
    OpenMap();
    LoadingUI::LoadGame(false);
    EXPECT_EQ(UPanelManager::Instance()->GetPanel("MenuUI"), nullptr);
}

}  // namespace
