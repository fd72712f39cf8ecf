// The UI's reference space by screen shape: matching the width keeps 1080 units across whatever the
// height; Expand keeps the whole 1080 x 1920 on the screen, a taller screen gaining height and a
// wider one width; Shrink fills the screen with the smaller space.
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"

namespace {

using engine::CanvasScaler;
using engine::Vector2;

TEST(CanvasScaler, TheReferenceSpaceOfEachScreenShape) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        Vector2 screen, reference;
    };
    using M = CanvasScaler::ScreenMatchMode;
    const Case cases[] = {
        {M::MatchWidthOrHeight, {540, 960}, {1080, 1920}}, {M::MatchWidthOrHeight, {720, 960}, {1080, 1440}},
        {M::Expand, {540, 960}, {1080, 1920}},  {M::Expand, {480, 960}, {1080, 2160}},
        {M::Expand, {720, 960}, {1440, 1920}},  {M::Shrink, {720, 960}, {1080, 1440}},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.screenMatchMode = c.mode;
        const float scale = scaler.ComputeScale(c.screen);
        EXPECT_FLOAT_EQ(c.screen.x / scale, c.reference.x) << int(c.mode) << " " << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(c.screen.y / scale, c.reference.y) << int(c.mode) << " " << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
