// The screen fade: in, out, in-and-out with their callbacks, the cover drawn in the overlay, and
// fades of no duration.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Overlay.h"
#include "framework/TavroCameraFade.h"
#include "framework/TavroCameraFadeAlpha.h"

namespace {

// Drives the full-screen fade through its shared instance and checks the alpha it reaches, the
// frames in which callbacks fire and the cover that ends up in the overlay. The harness member is
// built before SetUp fetches the instance, and progress is then read in two places: the fade
// action's alpha and the tint of the item drawn. Time moves in harness frames of 1/64 s, so
// durations are counted in frames.
class TavroCameraFadeTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    TavroCameraFade* fade = nullptr;

    void SetUp() override { fade = TavroCameraFade::Instance(); }

    // The cast is unchecked, so this may be called only while the fade's action is a
    // TavroCameraFadeAlpha.
    float Alpha() { return static_cast<TavroCameraFadeAlpha&>(*fade->FadeAction()).alpha; }
    // The opacity of the cover drawn in the last overlay pass; -1 when none was drawn.
    static float DrawnCover() {
        for (const auto& item : engine::Overlay::Items())
            if (item.kind == engine::OverlayItem::Kind::Texture) return item.tint.a;
        return -1;
    }
};

TEST_F(TavroCameraFadeTest, FirstUseMakesAKeptDisabledFullScreenFade) {
    EXPECT_EQ(fade->gameObject()->name(), "TavroCameraFade");
    EXPECT_FALSE(fade->enabled());
    EXPECT_GT(fade->guiRect.width, 0);
    EXPECT_GT(fade->guiRect.height, 0);
    EXPECT_EQ(TavroCameraFade::Instance(), fade);
    h.Frame();
    EXPECT_EQ(DrawnCover(), -1);
}

TEST_F(TavroCameraFadeTest, FadeInOutCoversThenUncoversWithEachCallbackOnceInItsFrame) {
    int in = 0, out = 0;
    // The 0.5 s hold for each half and not for the whole: In ends at the 32nd frame and Out at the
    // 64th.
    fade->FadeInOut(0.5f, [&] { ++in; }, [&] { ++out; });
    h.Frames(31);  // 1/64 s frames: 0.484 s
    EXPECT_EQ(in, 0);
    EXPECT_LT(Alpha(), 1);
    h.Frame();  // 0.5 s
    EXPECT_EQ(in, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    h.Frames(31);
    EXPECT_EQ(out, 0);
    EXPECT_GT(Alpha(), 0);
    EXPECT_GT(DrawnCover(), 0);
    h.Frame();  // 1.0 s
    EXPECT_EQ(in, 1);
    EXPECT_EQ(out, 1);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_TRUE(fade->enabled());
    h.Frame();  // the Out fade is over
    EXPECT_FALSE(fade->enabled());
    h.Frame();
    EXPECT_EQ(DrawnCover(), -1);
    EXPECT_EQ(out, 1);
}

TEST_F(TavroCameraFadeTest, CoverStaysFullAfterFadeInUntilFadeOut) {
    fade->FadeIn(0.25f, nullptr);
    // 200 frames are about 3.1 s, far past the 0.25 s: a finished fade in stays enabled and goes
    // on drawing its cover.
    h.Frames(200);
    EXPECT_TRUE(fade->enabled());
    EXPECT_FLOAT_EQ(DrawnCover(), 1);
    int out = 0;
    fade->FadeOut([&] { ++out; });  // defDuration 0.5 s
    // 32 frames make up the 0.5 s, and the 33rd turns the component off.
    h.Frames(33);
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(fade->enabled());
}

TEST_F(TavroCameraFadeTest, FadeOfNoDurationEndsOnItsFirstStepAndCallsBackOnce) {
    for (float duration : {0.f, -1.f}) {
        SCOPED_TRACE(duration);
        int calls = 0;
        fade->FadeIn(duration, [&] { ++calls; });
        h.Frame();
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(Alpha(), 1);
        h.Frames(3);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TavroCameraFadeTest, CoverIsDrawnInTheRectWithTheColourTint) {
    auto alpha = std::make_shared<TavroCameraFadeAlpha>();
    alpha->SetTexture(engine::Color{0, 0, 0, 1});
    // The drawn tint multiplies the texture's black by this colour; with the fade's alpha at 1
    // after its first step, the opacity is 1 * 0.5 = 0.5.
    alpha->guiColor = {1, 1, 1, 0.5f};
    fade->SetFadeAction(alpha);
    fade->SetGUIRect({10, 20, 30, 40});
    fade->FadeIn(0.f, nullptr);
    h.Frame();
    ASSERT_EQ(engine::Overlay::Items().size(), 1u);
    const engine::OverlayItem& item = engine::Overlay::Items()[0];
    EXPECT_EQ(item.rect, (engine::Rect{10, 20, 30, 40}));
    EXPECT_EQ(item.tint, (engine::Color{0, 0, 0, 0.5f}));
}

}  // namespace
