// The birthday activity's map drawn offscreen on a fresh store: the first node in colour under the
// marker, the next ones grey, four closed boxes and an empty cookie bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "SdlTestSupport.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "framework/UPanelManager.h"

namespace {

using sdltest::Pixel;

// Exact equality, which black passes too; the node check therefore also asks for brightness.
bool Grey(Pixel p) { return p.r == p.g && p.g == p.b; }
// Not the opposite of Grey: (120, 100, 80) has gaps of only 20 and matches neither, while (200,
// 150, 150) is coloured.
bool Coloured(Pixel p) { return std::abs(p.r - p.g) > 40 || std::abs(p.g - p.b) > 40; }
bool Gold(Pixel p) { return p.r > 220 && p.g > 160 && p.b < 110; }
// The bar's orange filling.
bool Filling(Pixel p) { return p.r > 230 && p.g > 120 && p.g < 190 && p.b < 90; }
// The closed box's pink body.
bool ClosedBody(Pixel p) { return p.r > 170 && p.r < 230 && p.g > 40 && p.g < 100 && p.b > 100 && p.b < 160; }

constexpr const char* kMap = "UIScene/Canvas/_NormalRoot/BirthActivityUI/";
// A node's index is appended to this prefix, counted from 0.
constexpr const char* kNodes = "UIScene/Canvas/_NormalRoot/BirthActivityUI/Map/Content/Stage/Level/";

class ActivityMapScreenshot : public ::testing::Test {
protected:
    void SetUp() override { sdltest::UseHeadlessDrivers(); }
    void TearDown() override {
        // The surface is null when Shoot failed early. Setting KR_SDL_KEEP leaves the picture on
        // disk for a look.
        if (shot_) SDL_FreeSurface(shot_);
        if (!std::getenv("KR_SDL_KEEP")) std::filesystem::remove(path_);
    }

    // Returns null if the start, the run or the loading fails. The fixture owns the surface and
    // frees it in TearDown, so call this once per test and do not free the result.
    SDL_Surface* Shoot(int frames) {
        engine::SdlApp app;
        engine::SdlApp::Options o;
        o.frames = frames;
        o.screenshot = path_;
        // A fixed step without the real clock makes the picture independent of the machine's
        // speed.
        o.fixedStep = engine::Engine::HeadlessStep();
        o.realClock = false;
        o.audio = false;
        if (!app.Start(o)) return nullptr;
        DataManager::Init();
        PlayerDataManager::SetGamePower(5);
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        // as the scene loader opens it: the map alone, without the rules window over it
        ChapterDataManager::Instance().SetChapter(21001);
        UPanelManager::Instance()->OpenPanel("BirthActivityUI");
        if (app.Run() != 0) return nullptr;
        shot_ = sdltest::LoadRgba(path_);
        return shot_;
    }

    struct Box {
        int x0, y0, x1, y1;
    };
    // Maps a reference centre, with y upwards from 1920, to the half-size picture, with y
    // downwards: (540, 1500) becomes (270, 210), and dy 10 moves it down to 220. Without a centre
    // the box lies round the top left corner and the offsets are dropped.
    static Box Around(const std::string& path, int hw, int hh, int dx = 0, int dy = 0) {
        auto c = engine::testkit::ReferenceCenter(engine::testkit::FindByPath(path));
        int x = c ? int(c->x / 2) + dx : 0, y = c ? int((1920 - c->y) / 2) + dy : 0;
        return {x - hw, y - hh, x + hw, y + hh};
    }
    // The far edges are excluded and the box is clipped to the picture, so it may reach past the
    // border.
    int Count(Box b, const std::function<bool(Pixel)>& test) const {
        int n = 0;
        for (int y = std::max(0, b.y0); y < std::min(shot_->h, b.y1); ++y)
            for (int x = std::max(0, b.x0); x < std::min(shot_->w, b.x1); ++x) n += test(sdltest::At(shot_, x, y));
        return n;
    }
    // Not clipped, so a count can equal it only when the whole box lies inside the picture.
    static int Area(Box b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }

    engine::testkit::Harness h;
    std::string path_ = sdltest::TempPath("activity-map.png");
    SDL_Surface* shot_ = nullptr;
};

TEST_F(ActivityMapScreenshot, AFreshStoreShowsTheFirstNodeInColourUnderTheMarkerTheRestGreyClosedBoxesAndAnEmptyBar) {
    ASSERT_NE(Shoot(8), nullptr) << h.log.Text();
    // inside each node's disc, below its shine
    Box first = Around(std::string(kNodes) + "0/Level/LevelIcon", 6, 6, 0, 10);
    // Every one of the 12 by 12 pixels must pass, 144 in all.
    EXPECT_EQ(Count(first, Coloured), Area(first)) << "the next level in colour";
    for (int i = 1; i <= 3; ++i) {
        Box node = Around(std::string(kNodes) + std::to_string(i) + "/Level/LevelIcon", 6, 6, 0, 10);
        EXPECT_EQ(Count(node, Grey), Area(node)) << "node " << i;
        EXPECT_GT(Count(node, [](Pixel p) { return p.r > 60; }), 0) << "grey, not black";
    }
    // the marker's pointer stands above the first node (the marker hangs under it)
    ASSERT_NE(engine::testkit::FindByPath(std::string(kNodes) + "0/Marker"), nullptr);
    // Negative offsets go up in the picture: the pointer is sampled 56 pixels above the marker's
    // centre.
    Box pointer = Around(std::string(kNodes) + "0/Marker", 6, 6, 0, -56);
    // More than 108 of the 144 pixels, which leaves room for the pointer's edges.
    EXPECT_GT(Count(pointer, Coloured), Area(pointer) * 3 / 4) << "the marker's pointer";
    for (int s = 0; s < 4; ++s) {
        const std::string box = std::string(kMap) + "Boxes/Box" + std::to_string(s) + "/Img";
        // More than 256 of the 512 pixels in a 32 by 16 patch below the centre, so over half must
        // be the pink body.
        EXPECT_GT(Count(Around(box, 16, 8, 0, 16), ClosedBody), 16 * 8 * 2) << "box " << s << " closed";
        for (int side : {-22, 22})   // the lid, either side of the clasp
            EXPECT_EQ(Count(Around(box, 6, 3, side, -10), Gold), 0) << "box " << s << " has no open lid";
    }
    // A strip of 300 by 12 pixels in which a single orange pixel fails the test.
    Box bar = Around(std::string(kMap) + "CookieBar/Fill", 150, 6, 0, 0);
    EXPECT_EQ(Count(bar, Filling), 0) << "the cookie bar is empty";
}

}  // namespace
