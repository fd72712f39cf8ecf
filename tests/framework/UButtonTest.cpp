// UButton: the repeated-click guard shared by all buttons, the accepted-click record, the
// page-jump log, and the press, release and breathing scale animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tweens.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/MyRichText.h"
#include "framework/UButton.h"
#include "sdk/ULogSender.h"
#include "KrPaths.h"

namespace {

using engine::Vector3;

// Checks a button's click handling and its scale animations. A click must find the button
// interactable and pass the guard, which measures real time since the last accepted click; an
// accepted one sets the static record (current and lastTime), reaches the listeners and may send a
// page log. All buttons share that record, so tests that depend on the guard let time pass first.
// The layout test at the end repeats the main path with real taps on a loaded panel.
class UButtonTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    std::vector<std::string> clicks;

    UButton* Make(const std::string& name, bool guarded) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* b = go->AddComponent<UButton>();
        b->canDoubleClick = guarded;
        // The name is captured by value, because the parameter is gone by the time a click comes.
        // The listener also uses the fixture, so it may run only while the test lives.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    static void Click(UButton* b) {
        // Calls the handler directly without any hit test, so only the button's own checks decide
        // about the click.
        engine::PointerEventData e;
        b->OnPointerClick(e);
    }
};

// Each case: first button clicked, then after `gap` seconds of real time the second one.
TEST_F(UButtonTest, GuardDropsAGuardedClickWithinTheCoolDownOfAnyAcceptedClick) {
    struct Case {
        const char* what;
        bool firstGuarded, secondGuarded, sameButton;
        double gap;
        bool secondAccepted;
    };
    // The rows put the cool-down between 0.2 and 0.31 s. Only the second button's flag decides
    // whether it applies: an unguarded first click still starts it, and an unguarded second click
    // ignores it.
    const Case cases[] = {
        {"two guarded buttons 0.2 s apart", true, true, false, 0.2, false},
        {"two guarded buttons 0.31 s apart", true, true, false, 0.31, true},
        {"the same guarded button 0.2 s apart", true, true, true, 0.2, false},
        {"unguarded, then guarded 0.1 s later", false, true, false, 0.1, false},
        {"guarded, then unguarded 0.1 s later", true, false, false, 0.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        h.Frame(1.0);  // far from any earlier click
        UButton* first = Make("first", c.firstGuarded);
        UButton* second = c.sameButton ? first : Make("second", c.secondGuarded);
        Click(first);
        const float acceptedAt = UButton::lastTime;
        h.Frame(c.gap);
        Click(second);
        ASSERT_EQ(clicks.size(), c.secondAccepted ? 2u : 1u);
        EXPECT_EQ(UButton::current.get(), c.secondAccepted ? second : first);
        if (!c.secondAccepted) {
            EXPECT_EQ(UButton::lastTime, acceptedAt);  // a dropped click arms nothing
        }
    }
}

TEST_F(UButtonTest, PressAndClicksThatCannotGoThroughLeaveTheRecordAlone) {
    h.Frame(1.0);
    UButton* a = Make("a", false);
    UButton* off = Make("off", false);
    off->interactable = false;
    Click(a);
    const float at = UButton::lastTime;
    h.Frame(0.5);
    engine::PointerEventData e;
    // A press alone must not touch the record. This button is unguarded and 0.5 s have passed, so
    // nothing but interactable can hold back the click that follows.
    off->OnPointerDown(e);
    Click(off);  // not interactable: dropped before the guard
    EXPECT_EQ(UButton::current.get(), a);
    EXPECT_EQ(UButton::lastTime, at);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));

    engine::Object::Destroy(a->gameObject());
    h.Frame();
    EXPECT_EQ(UButton::current.get(), nullptr);  // a weak handle
}

TEST_F(UButtonTest, PageLogNeedsBothNamesAndNeverStopsTheClick) {
    struct Case {
        const char* page;
        const char* to;
        const char* error;  // nullptr: sent
    };
    const Case cases[] = {
        {"", "购买界面", "Btn 需要发送界面跳转日志，但是没有设置界面名称,发送失败！"},
        {"关卡信息界面", "", "Btn 需要发送界面跳转日志，但是没有按钮/跳往的界面名称,发送失败！"},
        {"关卡信息界面", "购买界面", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " -> " + c.to);
        h.log.Clear();
        clicks.clear();
        // The list of sent logs is shared and grows from case to case, so the checks compare with
        // its size before the click.
        const size_t sentBefore = USDKUtils::ULogSender::sentPageLogs().size();
        UButton* b = Make("Btn", false);
        b->needSendPageLog = true;
        b->pagePage = c.page;
        b->toName = c.to;
        b->mark = "买挑战券";
        Click(b);
        // The click counts in every case: a page log that cannot be sent costs an error line, not
        // the click.
        EXPECT_EQ(clicks.size(), 1u);
        const auto& sent = USDKUtils::ULogSender::sentPageLogs();
        if (c.error) {
            EXPECT_TRUE(h.log.Contains(engine::LogType::Error, c.error)) << h.log.Text();
            EXPECT_EQ(sent.size(), sentBefore);
        } else {
            ASSERT_EQ(sent.size(), sentBefore + 1);
            EXPECT_EQ(sent.back().from, "关卡信息界面");
            EXPECT_EQ(sent.back().to, "购买界面");
            EXPECT_EQ(sent.back().mark, "买挑战券");
            EXPECT_FALSE(sent.back().isPage);
        }
        engine::Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(UButtonTest, ReleasingAPressedBreathingButtonShrinksBackThenBreathesAgain) {
    auto* go = engine::GameObject::Create("Breathing");
    // The object stays inactive while the fields are set, so that breathing starts with all of
    // them in place on activation.
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    auto* b = go->AddComponent<UButton>();
    b->needChangeScaleOnClick = true;
    b->needChangeScale = true;
    b->scaleTime = 1;
    // A straight rise from 0 to 1 and back. With a scaleTime of 1 s the top comes after 32 frames,
    // where the scale is 1.2.
    b->animationCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}, engine::AnimationCurve::Interpolation::Linear);
    go->SetActive(true);
    engine::Transform* t = go->transform();

    h.Frames(32);  // half a pulse: at its top
    EXPECT_NEAR(t->localScale().x, 1.2f, 1e-4);

    engine::PointerEventData e;
    b->OnPointerDown(e);
    EXPECT_EQ(t->localScale().x, 1.f);  // the press restarts from startScale
    h.Frames(20);                       // 0.31 s: the press animation is done
    EXPECT_NEAR(t->localScale().x, 1.2f, 1e-4);

    b->OnPointerUp(e);
    // 10 frames are 0.16 s, in the middle of the release: the scale has left 1.2 but not yet
    // reached 1.
    h.Frames(10);
    EXPECT_GT(t->localScale().x, 1.f);
    EXPECT_LT(t->localScale().x, 1.2f);
    h.Frames(10);  // the release is done; the pulse starts again from startScale
    EXPECT_TRUE(engine::Tweens::IsTweening(t));
    // A pulse is above 1.1 between 0.25 and 0.75 s. This one began at some point in the 10 frames
    // before, so it is now 30 to 40 frames old, or 0.47 to 0.63 s, and inside that span.
    h.Frames(30);
    EXPECT_GT(t->localScale().x, 1.1f);

    go->SetActive(false);  // hiding stops everything and puts the start scale back
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(engine::Tweens::IsTweening(t));
}

}  // namespace

namespace {

// A panel from a layout: real taps reach the button and its guard; the label shows its picture.
TEST(UButtonLayoutTest, LayoutButtonLogsItsPageAndHoldsBackARepeatedTap) {
    engine::testkit::Harness h{KR_TEST_FIXTURES "/periphery"};
    engine::GameObject* panel = engine::Instantiate(engine::Assets::Load("UIPrefabs/PeripheryPanel"));
    ASSERT_NE(panel, nullptr);
    int clicks = 0;
    auto* button = engine::testkit::FindByPath("UIScene/Canvas/BuyBtn")->GetComponent<UButton>();
    ASSERT_NE(button, nullptr);
    button->onClick.AddListener([&] { ++clicks; });
    h.Frames(40);  // past the guard's cool-down from the start of the run

    const size_t sent = USDKUtils::ULogSender::sentPageLogs().size();
    EXPECT_TRUE(engine::testkit::Tap("UIScene/Canvas/BuyBtn"));
    // The result is not checked, since the click count below tells whether the button accepted the
    // tap.
    engine::testkit::Tap("UIScene/Canvas/BuyBtn");  // a few frames later: dropped
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(USDKUtils::ULogSender::sentPageLogs().size(), sent + 1);
    EXPECT_EQ(UButton::current.get(), button);
    // 20 frames are 0.3125 s, enough on their own to outlast the cool-down, which was over at 0.31
    // s in the guard test.
    h.Frames(20);
    EXPECT_TRUE(engine::testkit::Tap("UIScene/Canvas/BuyBtn"));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(engine::Tweens::IsTweening(button->transform()));  // breathing

    auto* price = engine::testkit::FindByPath("UIScene/Canvas/Price")->GetComponent<MyRichText>();
    ASSERT_NE(price, nullptr);
    ASSERT_EQ(price->imgGoList.size(), 1u);
    EXPECT_TRUE(price->imgGoList[0]->activeSelf());
    EXPECT_EQ(price->qualist[0].startIndex, 3);
}

}  // namespace
