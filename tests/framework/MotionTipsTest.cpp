// The rising tip and the count-down sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/CountDownTime.h"
#include "framework/UAlertTipItem.h"
#include "KrPaths.h"

namespace {

// Runs a rising tip and a sprite count-down frame by frame and checks position, scale and picture
// just before and just after each change. ProbeTip overrides SetText to keep the string in a
// field, and is otherwise the tip under test. Frames last 1/64 s, so the counts in a test add up
// to the moments named beside them.
struct ProbeTip : UAlertTipItem {
    std::string text;
    void SetText(const std::string& tip) override { text = tip; }
};

class MotionTipsTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/sound"};
};

TEST_F(MotionTipsTest, TipRisesByEighthsOfTheScreenInWholePixelsThenGoes) {
    // Sets the scale of the whole rise: an eighth of 1920 is 240, so the tip stands at two
    // eighths, 480, after 1 s and at three eighths, 720, after 2 s.
    engine::Device::SetScreenSize(1080, 1920);
    engine::GameObject* parent = engine::GameObject::Create("Tips");
    engine::GameObject* go = engine::GameObject::Create("Tip", parent->transform());
    go->AddComponent<engine::RectTransform>();
    // Created after the tip and so above it; without this sibling the tip would already be last
    // and its move could not be seen.
    engine::GameObject::Create("Later", parent->transform());
    go->SetActive(false);
    auto* tip = go->AddComponent<ProbeTip>();
    go->SetActive(true);  // wakes: moves itself on top of its siblings
    EXPECT_EQ(go->transform()->GetSiblingIndex(), 1);

    engine::Ref<engine::GameObject> alive(go);
    tip->startMove();
    h.Frames(10);
    float y = go->transform()->localPosition().y;
    EXPECT_GT(y, 0);
    EXPECT_EQ(y, std::round(y));
    h.Frames(54);  // 1 s
    EXPECT_EQ(go->transform()->localPosition().y, 480);
    h.Frames(64);  // 2 s
    EXPECT_EQ(go->transform()->localPosition().y, 720);
    // 10 + 54 + 64 + 31 = 159 frames, one short of the 160 that make 2.5 s.
    h.Frames(31);
    EXPECT_TRUE(alive);
    h.Frame();  // 2.5 s
    EXPECT_FALSE(alive);
}

TEST_F(MotionTipsTest, CountDownShowsEachNumberShrinkingThenEnds) {
    engine::GameObject* go = engine::GameObject::Create("CountDown");
    auto* picture = go->AddComponent<engine::Image>();
    auto* countDown = go->AddComponent<CountDownTime>();
    int ended = 0;
    // Checks for a missing sprite first, so a picture that failed to load gives a failed
    // expectation and not a crash.
    auto shows = [&](const char* n) { return picture->sprite && picture->sprite->name() == n; };

    countDown->SetCountDownTime(3, 1.5f, [&] { ++ended; });
    EXPECT_TRUE(shows("3"));
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
    h.Frames(63);
    EXPECT_TRUE(shows("3"));
    // The shrinking is not linear: at 63/64 of the second a linear one would still be at 1.5/64,
    // about 0.023.
    EXPECT_LT(go->transform()->localScale().x, 0.01f);  // shrinking to 0 over scaleTime (1 s)
    h.Frame();  // 1 s
    EXPECT_TRUE(shows("2"));
    EXPECT_GT(go->transform()->localScale().x, 1.4f);  // back at 1.5, shrinking again
    h.Frames(64);  // 2 s
    EXPECT_TRUE(shows("1"));
    h.Frames(63);
    // 191 frames have run; the callback and the hiding both belong to frame 192.
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(go->activeSelf());
    h.Frame();  // 3 s
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(countDown->remaining(), 0);
}

}  // namespace
