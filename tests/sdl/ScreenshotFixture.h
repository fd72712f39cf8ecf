#pragma once
// The fixture of the tests that take pictures in the offscreen window: the headless drivers, a
// harness, the picture's file in the temp folder (kept for a look with KR_SDL_KEEP=1, else
// removed) and its pixels, freed after the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "SdlTestSupport.h"
#include "data/DataManager.h"
#include "engine/core/Assets.h"
#include "engine/testing/Harness.h"

namespace sdltest {

class ScreenshotFixture : public ::testing::Test {
protected:
    explicit ScreenshotFixture(const std::string& resourcesRoot = "") : h(resourcesRoot) {}

    void SetUp() override { UseHeadlessDrivers(); }
    void TearDown() override {
        if (shot_) SDL_FreeSurface(shot_);
        if (!std::getenv("KR_SDL_KEEP")) std::filesystem::remove(path_);
    }

    // The offscreen window opened, setup run in it, frames drawn; the last one is the picture (null
    // when the window or the run failed). ran, when given, sees the app after its run.
    SDL_Surface* Picture(const std::function<void()>& setup, int frames,
                         const std::function<void(engine::SdlApp&)>& ran = nullptr) {
        shot_ = Offscreen(path_, frames, setup, ran);
        return shot_;
    }
    // The same on the game's content: its data read, prepare run (the player and what the screen
    // needs), the panel root made, then open.
    SDL_Surface* PanelPicture(const std::function<void()>& prepare, const std::function<void()>& open, int frames) {
        return Picture([&] {
            DataManager::Init();
            if (prepare) prepare();
            engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
            open();
        }, frames);
    }
    int Count(Box b, const std::function<bool(Pixel)>& test) const { return sdltest::Count(shot_, b, test); }

    engine::testkit::Harness h;
    std::string path_ = TempPath(TestFileName());
    SDL_Surface* shot_ = nullptr;

private:
    // The running test's suite and name, a parameter's "/" made "-".
    static std::string TestFileName() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "picture";
        for (char& c : name)
            if (c == '/') c = '-';
        return name + ".png";
    }
};

}  // namespace sdltest
