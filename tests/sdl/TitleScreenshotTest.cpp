// `game --screenshot FILE --frames N` boots into the title screen: the picture shows the big start
// button with its label, the speaker and the title's glyphs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SdlTestSupport.h"
#include "engine/testing/TempDir.h"

namespace {

using sdltest::GameBinary;

// Pixels of the rectangle (in the 540 x 960 picture) that satisfy the test.
template <class F>
int Count(const SDL_Surface* s, int x0, int y0, int x1, int y1, F test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(sdltest::At(s, x, y))) ++n;
    return n;
}

bool Green(sdltest::Pixel p) { return p.g > 100 && p.g > p.r + 40 && p.g > p.b + 40; }
bool Light(sdltest::Pixel p) { return p.r > 220 && p.g > 220 && p.b > 140; }

TEST(TitleScreenshot, TheGameBootsIntoTheTitle) {
    if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game executable is not built: " << GameBinary();
    engine::testkit::TempDir data("kr-title");
    const std::string png = sdltest::TempPath("title.png");
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + GameBinary() + " --screenshot " + png +
                      " --frames 200 --data-dir " + data.path.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    SDL_Surface* s = sdltest::LoadRgba(png);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 540);
    ASSERT_EQ(s->h, 960);
    // the start button, green, with its light label
    EXPECT_TRUE(Green(sdltest::At(s, 160, 645)));
    EXPECT_TRUE(Green(sdltest::At(s, 380, 645)));
    EXPECT_GT(Count(s, 200, 615, 340, 675, Light), 150);
    // the speaker at the top left: a green button with a white speaker and waves
    EXPECT_TRUE(Green(sdltest::At(s, 50, 70)));
    EXPECT_GT(Count(s, 30, 30, 75, 70, [](sdltest::Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }), 60);
    // the title's glyphs on the red sign
    EXPECT_GT(Count(s, 80, 170, 460, 250, Light), 300);
    EXPECT_GT(Count(s, 80, 170, 460, 250, [](sdltest::Pixel p) { return p.r > 180 && p.g < 110; }), 300);
    SDL_FreeSurface(s);
    std::filesystem::remove(png);
}

}  // namespace
