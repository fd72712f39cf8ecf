// The rating prompt and the profile window drawn offscreen on the game's content: the prompt's
// text and its two buttons; the profile's grid of twenty heads with the selection frame on the
// stored head only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ScreenshotFixture.h"
#include "data/DataManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "screens/GPCommentUI.h"
#include "screens/UserSetWindows.h"

namespace {

using sdltest::Pixel;

// The brown lettering on the cream windows; the buttons' white labels.
bool Lettering(Pixel p) { return p.r > 70 && p.r < 170 && p.g < 120 && p.b < 80; }
bool White(Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }
bool Ink(Pixel p) { return p.r < 130 && p.g < 90 && p.b < 60; }
bool Green(Pixel p) { return p.g > 110 && p.r < 120 && p.b < 110; }
bool Yellow(Pixel p) { return p.r > 220 && p.g > 150 && p.g < 210 && p.b < 80; }
bool Gold(Pixel p) { return p.r > 230 && p.g > 170 && p.g < 230 && p.b < 90; }
bool Coloured(Pixel p) { return std::abs(p.r - p.g) > 30 || std::abs(p.g - p.b) > 30; }

class RatingProfileScreenshot : public sdltest::ScreenshotFixture {
protected:
    // The panel root and the catalogs, then open, then frames enough for the popup to open.
    SDL_Surface* Shoot(const std::function<void()>& open) { return PanelPicture(nullptr, open, 40); }

    // Pixels around an object's centre (the picture is drawn at half the reference size).
    int Count(const std::string& path, int hw, int hh, const std::function<bool(Pixel)>& test, int dx = 0, int dy = 0) const {
        auto c = engine::testkit::ReferenceCenter(engine::testkit::FindByPath(path));
        if (!c) return -1;
        const int cx = int(c->x / 2) + dx, cy = int((1920 - c->y) / 2) + dy;
        int n = 0;
        for (int y = std::max(0, cy - hh); y < std::min(shot_->h, cy + hh); ++y)
            for (int x = std::max(0, cx - hw); x < std::min(shot_->w, cx + hw); ++x) n += test(sdltest::At(shot_, x, y));
        return n;
    }
};

TEST_F(RatingProfileScreenshot, TheRatingPromptShowsItsTextAndTwoButtons) {
    ASSERT_NE(Shoot([] { GPCommentUI::Show(); }), nullptr) << h.log.Text();
    const std::string window = "UIScene/Canvas/_PopupRoot/GPCommentUI/Window/";
    EXPECT_GT(Count(window + "Text", 180, 70, Lettering), 600) << "the text's glyphs are drawn";
    EXPECT_GT(Count(window + "Title", 100, 20, Lettering), 200);
    EXPECT_GT(Count(window + "CommentBtn", 70, 20, Green), 140 * 40 / 3) << "the green rate button";
    EXPECT_GT(Count(window + "DialogBtn", 70, 20, Yellow), 140 * 40 / 3) << "the yellow feedback button";
    // white on the green face, dark ink on the yellow one
    EXPECT_GT(Count(window + "CommentBtn/Text", 60, 16, White), 60) << "CommentBtn's label";
    EXPECT_GT(Count(window + "DialogBtn/Text", 60, 16, Ink), 60) << "DialogBtn's label";
}

TEST_F(RatingProfileScreenshot, TheProfileShowsTwentyHeadsAndFramesOnlyTheStoredOne) {
    ASSERT_NE(Shoot([] {
        UserDataManager::Instance().SetUserHead(7);
        UserSetWindows::Show();
    }), nullptr) << h.log.Text();
    const std::string grid = "UIScene/Canvas/_PopupRoot/UserSetWindows/Window/HeadView/Grid/HeadItem_";
    for (int i = 0; i < 20; ++i) {
        const std::string cell = grid + std::to_string(i);
        // the coloured ring round the face, left of it, where the cell is plain cream
        EXPECT_GT(Count(cell + "/Head", 2, 10, Coloured, -27), 4 * 20 * 3 / 4) << "head " << i + 1 << " is drawn";
        // the frame's top edge, above the head's disc
        const int frame = Count(cell, 25, 2, Gold, 0, -35);
        if (i == 6) EXPECT_GT(frame, 50 * 4 / 2) << "the stored head's frame";
        else EXPECT_EQ(frame, 0) << "no frame on head " << i + 1;
    }
}

}  // namespace
