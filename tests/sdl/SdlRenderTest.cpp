// The SDL renderer draws a fixture layout offscreen; the screenshot's pixels are checked per
// element. The window is 540x960, so one reference unit is half a pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/text/Text.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "sdk/pay/UTestPayConfirm.h"
#include "sdl/ScreenshotFixture.h"
#include "KrPaths.h"

namespace {

using sdltest::Box;  // window pixels: x0 <= x < x1, y0 <= y < y1
using sdltest::Pixel;

bool Bright(Pixel p) { return p.r > 128 && p.g > 128 && p.b > 128; }
bool Lit(Pixel p) { return p.r + p.g + p.b > 30; }

// A mesh effect made here (the toolkit has no outline component yet): copies of every vertex
// moved by (+-3, +-3) reference units in red, drawn before the text itself.
class RedOutline : public engine::Component, public engine::IMeshModifier {
public:
    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override {
        std::vector<engine::UIVertex> out;
        for (auto [dx, dy] : {std::pair{3.f, 3.f}, {-3.f, 3.f}, {3.f, -3.f}, {-3.f, -3.f}})
            for (auto v : vertices) {
                v.position.x += dx;
                v.position.y += dy;
                v.color = {1, 0, 0, v.color.a};
                out.push_back(v);
            }
        out.insert(out.end(), vertices.begin(), vertices.end());
        vertices = std::move(out);
    }
};

class SdlRenderTest : public sdltest::ScreenshotFixture {
protected:
    SdlRenderTest() : ScreenshotFixture(std::string(KR_TEST_FIXTURES) + "/sdl") {}

    engine::GameObject* LoadLayout() {
        auto* asset = engine::Assets::Load("UIPrefabs/RenderCheck");
        return asset ? engine::Instantiate(asset) : nullptr;
    }

    // Runs frames in the offscreen window and returns the last one's pixels.
    SDL_Surface* Shoot(const std::function<void()>& setup, int frames = 2) {
        return Picture(setup, frames, [this](engine::SdlApp& app) { stats_ = app.renderBackend()->lastFrame(); });
    }

    // The pixels of the picture's box that pass pred.
    static int Count(const SDL_Surface* s, Box b, const std::function<bool(Pixel)>& pred) { return sdltest::Count(s, b, pred); }

    engine::SdlRenderBackend::Stats stats_;
};

TEST_F(SdlRenderTest, FixtureLayoutDrawsEachElement) {
    SDL_Surface* s = Shoot([&] {
        auto* root = LoadLayout();
        ASSERT_NE(root, nullptr);
        // The fill type is set in code: a description's "type" key names the component.
        for (const char* filled : {"Half", "Radial"})
            root->transform()->Find(filled)->gameObject()->GetComponent<engine::Image>()->type = engine::Image::Type::Filled;
    });
    ASSERT_NE(s, nullptr) << h.log.Text();
    ASSERT_EQ(s->w, 540);

    // Texts: light pixels inside their rectangles (English y 50..110, Chinese y 130..190), none in
    // the gap between them.
    int english = Count(s, {45, 50, 495, 110}, Bright);
    int chinese = Count(s, {45, 130, 495, 190}, Bright);
    EXPECT_GT(english, 300);
    EXPECT_GT(chinese, 300);
    EXPECT_EQ(Count(s, {0, 111, 540, 129}, Lit), 0);
    EXPECT_EQ(Count(s, {0, 0, 540, 49}, Lit), 0);

    // The coloured image keeps the sprite's orientation: red on top, blue below.
    Pixel top = sdltest::At(s, 405, 330), bottom = sdltest::At(s, 405, 430);
    EXPECT_TRUE(top.r > 200 && top.g < 30 && top.b < 30) << top.r << "," << top.g << "," << top.b;
    EXPECT_TRUE(bottom.b > 200 && bottom.r < 30 && bottom.g < 30);

    // The grey image: equal channels everywhere, the two halves keep their different lightness.
    Pixel greyTop = sdltest::At(s, 135, 330), greyBottom = sdltest::At(s, 135, 430);
    EXPECT_EQ(Count(s, {62, 307, 208, 453}, [](Pixel p) { return p.r != p.g || p.g != p.b; }), 0);
    EXPECT_NEAR(greyTop.r, 76, 3);     // luma of pure red
    EXPECT_NEAR(greyBottom.r, 29, 3);  // luma of pure blue

    // The half-filled image (x 60..210, y 505..655): the left half drawn, the right half empty.
    int area = 150 * 150;
    int lit = Count(s, {60, 505, 210, 655}, Lit);
    EXPECT_NEAR(double(lit) / area, 0.5, 0.03);
    EXPECT_EQ(Count(s, {137, 505, 210, 655}, Lit), 0);
    EXPECT_EQ(Count(s, {60, 505, 133, 655}, Lit), 73 * 150);

    // The radial fill (x 20..120, y 730..830) from the bottom, half way round: one half covered.
    int left = Count(s, {20, 730, 70, 830}, Lit), right = Count(s, {70, 730, 120, 830}, Lit);
    EXPECT_NEAR(double(left + right) / (100 * 100), 0.5, 0.03);
    EXPECT_GT(std::max(left, right), 49 * 100);
    EXPECT_LT(std::min(left, right), 100);

    // The image turned by 45 degrees (around (470, 780), 100 pixels a side): a diamond, so the
    // corners of its upright box stay empty while points inside the diamond are drawn.
    for (auto [x, y] : {std::pair{425, 735}, {515, 735}, {425, 825}, {515, 825}})
        EXPECT_FALSE(Lit(sdltest::At(s, x, y))) << x << "," << y;
    for (auto [x, y] : {std::pair{470, 780}, {470, 718}, {470, 842}, {408, 780}, {532, 780}})
        EXPECT_TRUE(Lit(sdltest::At(s, x, y))) << x << "," << y;

    // The missing sprite (x 330..480, y 505..655): a grey box with a light label in it.
    Pixel corner = sdltest::At(s, 335, 510);
    EXPECT_TRUE(corner.r == corner.g && corner.g == corner.b && corner.r > 100 && corner.r < 200) << corner.r;
    EXPECT_GT(Count(s, {330, 505, 480, 655}, [](Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }), 30);
    EXPECT_EQ(stats_.placeholders, 1);
    EXPECT_TRUE(h.log.Contains("LoadSprite/missing")) << h.log.Text();  // the loader still reports it
}

TEST_F(SdlRenderTest, WorldRenderersShareTheOrderWithCanvases) {
    // A sprite (order 1) under a canvas (order 2) under a skeleton (order 3), through the default
    // camera: one world unit is 192 reference units, 96 pixels.
    SDL_Surface* s = Shoot([&] {
        auto* asset = engine::Assets::Load("UIPrefabs/WorldCheck");
        ASSERT_NE(asset, nullptr);
        engine::Instantiate(asset);
    });
    ASSERT_NE(s, nullptr) << h.log.Text();
    auto green = [](Pixel p) { return p.g > 200 && p.r < 30 && p.b < 30; };
    // The sprite renderer (x 232..308 around 270, y 442..518): the canvas covers its left half.
    EXPECT_TRUE(green(sdltest::At(s, 250, 460)));
    Pixel top = sdltest::At(s, 290, 455), bottom = sdltest::At(s, 290, 505);
    EXPECT_TRUE(top.r > 200 && top.b < 30) << top.r << "," << top.g << "," << top.b;
    EXPECT_TRUE(bottom.b > 200 && bottom.r < 30);
    // The skeleton's two slot attachments over the canvas's bar (x 387..537, y 470..490): the body
    // around (462, 480) and the white face in its middle; the bar shows beside them.
    EXPECT_TRUE(Bright(sdltest::At(s, 462, 480)));
    Pixel body = sdltest::At(s, 432, 476);
    EXPECT_TRUE(body.r > 150 && body.g < 30) << body.r << "," << body.g << "," << body.b;
    EXPECT_TRUE(green(sdltest::At(s, 520, 480)));
}

TEST_F(SdlRenderTest, TextIsDrawnFromTheVerticesAfterTheEffectChain) {
    SDL_Surface* s = Shoot([&] {
        auto* root = LoadLayout();
        ASSERT_NE(root, nullptr);
        root->transform()->Find("English")->gameObject()->AddComponent<RedOutline>();
    });
    ASSERT_NE(s, nullptr) << h.log.Text();
    // Inside the English text's rectangle: white glyphs, and red outline pixels right next to them.
    Box english{45, 50, 495, 110};
    auto red = [](Pixel p) { return p.r > 180 && p.g < 60 && p.b < 60; };
    EXPECT_GT(Count(s, english, Bright), 200);
    EXPECT_GT(Count(s, english, red), 200);
    int redNextToWhite = 0;
    for (int y = english.y0 + 2; y < english.y1 - 2; ++y)
        for (int x = english.x0 + 2; x < english.x1 - 2; ++x)
            if (red(sdltest::At(s, x, y)) && (Bright(sdltest::At(s, x + 2, y)) || Bright(sdltest::At(s, x - 2, y))))
                ++redNextToWhite;
    EXPECT_GT(redNextToWhite, 50);
    // The Chinese text has no effect: no red in it.
    EXPECT_EQ(Count(s, {45, 130, 495, 190}, red), 0);
}

TEST_F(SdlRenderTest, OverlayItemsDrawAfterTheLayout) {
    SDL_Surface* s = Shoot([&] {
        ASSERT_NE(LoadLayout(), nullptr);
        engine::Overlay::Add([] {
            engine::Overlay::Box({0, 0, 1080, 160}, "");
            engine::Overlay::Button({100, 1700, 400, 120}, "Confirm");
        });
    });
    ASSERT_NE(s, nullptr) << h.log.Text();
    // The box (y 0..80) is dark and covers the upper part of the English text (y 50..110), whose
    // lower part still shows; the button (x 50..250, y 850..910) is lighter with a white label.
    Pixel box = sdltest::At(s, 270, 40);
    EXPECT_TRUE(box.r < 40 && box.g < 40 && box.b < 40);
    EXPECT_EQ(Count(s, {45, 50, 495, 79}, Bright), 0);
    EXPECT_GT(Count(s, {45, 81, 495, 110}, Bright), 50);
    Pixel button = sdltest::At(s, 55, 855);
    EXPECT_GT(button.r + button.g + button.b, 150);
    EXPECT_GT(Count(s, {50, 850, 250, 910}, [](Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }), 20);
}

// The desktop's test purchase box over the fixture layout: the grey cover dims the whole screen,
// the white panel (x 180..450, y 384..576) holds the dark question and, in its lower half, the
// two light buttons ("取消" x 180..288, "确认" x 298..406, y 480..528).
TEST_F(SdlRenderTest, TheTestPurchaseBoxDrawsAboveTheLayout) {
    SDL_Surface* s = Shoot([&] {
        ASSERT_NE(LoadLayout(), nullptr);
        UTestPayConfirm::Show("是否确认购买计费点:9", nullptr, "Chef pack  US$4.99");
    });
    ASSERT_NE(s, nullptr) << h.log.Text();
    auto dark = [](Pixel p) { return p.r < 100 && p.g < 100 && p.b < 100; };
    auto white = [](Pixel p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    auto button = [](Pixel p) { return p.r > 200 && p.r < 230 && p.g == p.r && p.b == p.r; };
    // The layout's white texts (y 50..190) are dimmed under the cover.
    EXPECT_EQ(Count(s, {45, 50, 495, 190}, white), 0);
    Pixel corner = sdltest::At(s, 5, 5);
    EXPECT_TRUE(corner.r > 20 && corner.r < 110 && corner.r == corner.g && corner.g == corner.b)
        << corner.r << "," << corner.g << "," << corner.b;
    // The panel: white where nothing is drawn on it, dark letters in its upper half.
    EXPECT_TRUE(white(sdltest::At(s, 183, 387)));
    EXPECT_TRUE(white(sdltest::At(s, 292, 500)));  // the space between the buttons
    EXPECT_GT(Count(s, {180, 384, 450, 480}, dark), 100);
    // Each button: light grey around a dark label.
    for (Box b : {Box{180, 480, 288, 528}, Box{298, 480, 406, 528}}) {
        EXPECT_GT(Count(s, b, button), (b.x1 - b.x0) * (b.y1 - b.y0) / 2);
        EXPECT_GT(Count(s, b, dark), 20);
    }
}

}  // namespace
