// The tool view's pages, the FPS label with its corner gesture, the speed gate and SorderChange.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/SpriteRenderer.h"
#include "framework/SorderChange.h"
#include "framework/TavroFPS.h"
#include "framework/TavroLog.h"
#include "framework/TavroToolView.h"
#include "sdk/UChannelID.h"

using engine::testkit::PressOverlayButton;

namespace {

// Every test runs on its own harness, and the helpers read the drawn page through
// Overlay::Items(), so a change shows only once a frame has been run.
class DebugViewsTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    // The speed controls open in developer builds only.
    void SetUp() override { engine::BuildSettings::Set("developer", "true"); }

    // The frame after Show lets the page put its items into the overlay, so a test can look up its
    // buttons straight away.
    TavroToolView* ShowView() {
        TavroToolView::Show();
        h.Frame();
        return TavroToolView::Instance();
    }
    // Exact match on the whole text, first hit wins, nullptr when nothing shows it. The pointer
    // goes into the overlay's own list, so look the item up again after a frame instead of keeping
    // it.
    static const engine::OverlayItem* Item(const std::string& text) {
        for (auto& item : engine::Overlay::Items())
            if (item.text == text) return &item;
        return nullptr;
    }
    // A tap at screen pixels from the top-left: the mouse on the editor, a finger elsewhere.
    static void TapPixels(float x, float y) {
        // Pixels count down from the top while reference units count up from the bottom, hence the
        // subtraction: a tap at (20, 20) lands 20 / s from the left and 20 / s under the top edge.
        float s = engine::Canvas::ScreenScale();
        engine::Vector2 reference{x / s, engine::Canvas::ReferenceSize().y - y / s};
        if (engine::Device::Platform() == engine::RuntimePlatform::Editor) engine::testkit::TapAt(reference);
        else engine::testkit::TouchAt(reference);
    }
    // The label has its sizes only after it has had a frame, so tests read labRec, fontSize and
    // speedRect from what this returns.
    TavroFPS* AddFps() {
        auto* fps = engine::GameObject::Create("Fps")->AddComponent<TavroFPS>();
        h.Frame();
        return fps;
    }
};

TEST_F(DebugViewsTest, ToolBarButtonsAreSizedFromTheScreen) {
    TavroToolView* view = ShowView();
    const engine::OverlayItem* log = Item("LOG");
    ASSERT_NE(log, nullptr);
    // Overlay rects are in reference units; times the screen scale they are pixels again, the unit
    // of btnW and btnH.
    float s = engine::Canvas::ScreenScale();
    EXPECT_FLOAT_EQ(log->rect.width * s, float(view->btnW));  // 1080 x 1920: 135 x 120 pixels
    EXPECT_FLOAT_EQ(log->rect.height * s, float(view->btnH));
    // LOG starts one button width (135) in from the left edge.
    EXPECT_FLOAT_EQ(log->rect.x * s, 135.f);

    ASSERT_TRUE(PressOverlayButton("收起"));
    h.Frame();
    EXPECT_EQ(Item("LOG"), nullptr);
    ASSERT_NE(Item("+"), nullptr);
    // The button left after collapsing is half as wide as the others: 135 / 2 = 67.5.
    EXPECT_FLOAT_EQ(Item("+")->rect.width * s, 67.5f);
    ASSERT_TRUE(PressOverlayButton("+"));
    h.Frame();
    EXPECT_NE(Item("LOG"), nullptr);
}

TEST_F(DebugViewsTest, LogPageSwitchesTheLogAndShowsTheMirror) {
    TavroToolView* view = ShowView();
    // Without a time in the line, the mirrored text can be compared whole.
    TavroLog::hasTime = false;
    TavroLog::Log("hello");
    ASSERT_TRUE(PressOverlayButton("LOG"));
    h.Frame();
    // type is the page being shown: 1 for the log, 0 for the button bar that 返回 goes back to.
    EXPECT_EQ(view->type, 1);
    ASSERT_NE(Item("\n[0] [hello] "), nullptr);
    ASSERT_NE(Item("返回"), nullptr);

    // Closing the log empties the view's copy at once, with no frame in between. The frame after
    // the checks redraws the page before 开 is looked for.
    ASSERT_TRUE(PressOverlayButton("关"));
    EXPECT_FALSE(TavroLog::IsOpen());
    EXPECT_EQ(view->logStr, "");
    EXPECT_EQ(view->logCount, 0);
    h.Frame();
    ASSERT_TRUE(PressOverlayButton("开"));
    EXPECT_TRUE(TavroLog::IsOpen());
    ASSERT_TRUE(PressOverlayButton("返回"));
    EXPECT_EQ(view->type, 0);
}

TEST_F(DebugViewsTest, FpsPageAddsAndRemovesTheLabel) {
    TavroToolView* view = ShowView();
    ASSERT_TRUE(PressOverlayButton("FPS"));
    // ADD is pressed with no frame after FPS, so a page must answer presses as soon as it is
    // opened.
    ASSERT_TRUE(PressOverlayButton("ADD"));
    ASSERT_NE(view->fpsObj.get(), nullptr);
    // The label sits on the view's own object, so Remove may take away the component alone:
    // destroying the object would take the view with it.
    EXPECT_EQ(view->fpsObj->gameObject(), view->gameObject());
    h.Frame();
    ASSERT_TRUE(PressOverlayButton("Remove"));
    h.Frame();
    EXPECT_EQ(view->fpsObj.get(), nullptr);
    EXPECT_NE(Item("ADD"), nullptr);
}

TEST_F(DebugViewsTest, FpsLabelCountsHalfSecondsAndIsMeasuredFromTheScreen) {
    TavroFPS* fps = AddFps();  // 1080 x 1920 portrait
    // On a screen 1080 wide: 226.8 wide, a quarter of that (56.7) high, and a quarter of the
    // height (14.175) in from the left.
    EXPECT_FLOAT_EQ(fps->labRec.width, 1080 * 0.21f);
    EXPECT_FLOAT_EQ(fps->labRec.height, 1080 * 0.21f * 0.25f);
    EXPECT_FLOAT_EQ(fps->labRec.x, fps->labRec.height * 0.25f);
    EXPECT_EQ(fps->fontSize, 54);
    EXPECT_EQ(fps->speedRect, (engine::Rect{135, 32, 135, 96}));
    EXPECT_EQ(fps->gameObject()->scene()->kind(), engine::Scene::Kind::Kept);
    // Each half second holds 32 such frames, and 32 / 0.5 gives 64.
    h.Frames(64);  // one second of 1/64 s frames
    EXPECT_EQ(fps->fpsNum, 64);
    // The number is ready before the text is: one more frame draws it.
    h.Frame();
    EXPECT_NE(Item("FPS:64"), nullptr);
}

TEST_F(DebugViewsTest, FourQuickCornerTapsToggleTheSpeedButtons) {
    TavroFPS* fps = AddFps();
    // The first tap has no earlier one to be timed against, so three taps count 2. The fourth is
    // the third that counts: it toggles the buttons and puts the count back to 0.
    for (int i = 0; i < 3; ++i) TapPixels(20, 20);
    EXPECT_FALSE(fps->speedBln);
    EXPECT_EQ(fps->touchNum, 2);
    TapPixels(20, 20);  // the fourth: the first only started the timing
    EXPECT_TRUE(fps->speedBln);
    EXPECT_EQ(fps->touchNum, 0);
    h.Frame();
    ASSERT_NE(Item("0.2"), nullptr);
    float s = engine::Canvas::ScreenScale();
    // The buttons start where speedRect ends, 135 + 135 = 270, and follow each other by 1.1
    // widths: 135 * 1.1 = 148.5.
    EXPECT_FLOAT_EQ(Item("0.2")->rect.x * s, 270.f);
    EXPECT_FLOAT_EQ(Item("0.5")->rect.x * s, 270.f + 148.5f);
    ASSERT_TRUE(PressOverlayButton("2"));
    EXPECT_EQ(engine::Time::TimeScale(), 2.f);

    // A slow tap keeps the count without adding; a quick tap elsewhere resets it.
    h.Frames(40);
    // After the pause the first tap comes too late to count and only restarts the timing; the
    // second follows quickly and makes 1.
    TapPixels(20, 20);
    TapPixels(20, 20);
    EXPECT_EQ(fps->touchNum, 1);
    h.Frames(40);
    TapPixels(20, 20);
    EXPECT_EQ(fps->touchNum, 1);
    // Quick, but outside the corner: this is what drops the count from 1 to 0.
    TapPixels(900, 1500);
    EXPECT_EQ(fps->touchNum, 0);
}

// Release builds on normal channels, the desktop (editor) game included: "2X" and the corner
// gesture leave the speed at 1. Developer builds and test channels change it.
TEST_F(DebugViewsTest, SpeedControlsOnlyWhereAllowed) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* setting;
        const char* channel;
        bool allowed;
    };
    // Each row changes one thing against a refused one: the "debug" setting alone opens nothing,
    // while the test channel opens the controls with no setting at all, and "developer" does so on
    // a normal channel.
    for (const Case& c : {Case{engine::RuntimePlatform::Android, "", "1000000", false},
                          Case{engine::RuntimePlatform::IPhone, "", "1000000", false},
                          Case{engine::RuntimePlatform::Editor, "", "1000000", false},
                          Case{engine::RuntimePlatform::Editor, "debug", "1000000", false},
                          Case{engine::RuntimePlatform::Android, "", "9999999", true},
                          Case{engine::RuntimePlatform::Android, "developer", "1000000", true}}) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.channel + (c.allowed ? " allowed" : " refused"));
        // SetUp has already set "developer", so the rows with no setting rely on a new harness
        // starting without it. ShowView and AddFps still step frames through the fixture's h.
        engine::testkit::Harness fresh;
        // Set before any tap, since TapPixels chooses between mouse and finger by platform.
        engine::Device::SetPlatform(c.platform);
        if (*c.setting) engine::BuildSettings::Set(c.setting, "true");
        USDKUtils::UChannelID::SetCurrent(c.channel);

        TavroToolView* view = ShowView();
        ASSERT_TRUE(PressOverlayButton("Time"));
        ASSERT_TRUE(PressOverlayButton("2X"));
        EXPECT_EQ(engine::Time::TimeScale(), c.allowed ? 2.f : 1.f);
        // Speed back to 1 and the view destroyed, so that the checks below depend on the label's
        // gesture alone.
        engine::Time::SetTimeScale(1);
        engine::Object::Destroy(view->gameObject());

        TavroFPS* fps = AddFps();
        for (int i = 0; i < 4; ++i) TapPixels(20, 20);
        EXPECT_EQ(fps->speedBln, c.allowed);
        h.Frame();
        EXPECT_EQ(Item("3") != nullptr, c.allowed);
        // The gesture only brings up the buttons; the speed stays at 1 until one of them is
        // pressed.
        EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    }
}

TEST_F(DebugViewsTest, SorderChangeListsAndClearsRendererOrders) {
    auto* root = engine::GameObject::Create("Fx");
    auto* sorder = root->AddComponent<SorderChange>();
    // With nothing to list, each of the three searches reports its own empty result.
    sorder->FindSorder();
    EXPECT_TRUE(h.log.Contains(engine::LogType::Log, "Renderer组件为空"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Log, "particle组件为空"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Log, "canvasList组件为空"));

    auto* sprite = engine::GameObject::Create("Sprite", root->transform())->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = 5;
    auto* hidden = engine::GameObject::Create("Sparks", root->transform());
    // An inactive child must be listed and cleared like the active ones.
    hidden->SetActive(false);
    auto* sparks = hidden->AddComponent<engine::ParticleSystem>();
    sparks->sortingOrder = -2;
    auto* canvas = engine::GameObject::Create("Ui", root->transform())->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 7;
    // The first call left the three empty messages in the log; they would fail the last check
    // below.
    h.log.Clear();
    sorder->FindSorder();
    EXPECT_TRUE(h.log.Contains("Renderer_Sprite_5"));
    // A particle system is listed twice, once among the renderers and once among the particle
    // systems.
    EXPECT_TRUE(h.log.Contains("Renderer_Sparks_-2"));
    EXPECT_TRUE(h.log.Contains("ParticleSystem_Sparks_-2"));
    EXPECT_TRUE(h.log.Contains("Canvas_Ui_7"));
    // This is the common ending of all three empty messages, so one check rules them all out.
    EXPECT_FALSE(h.log.Contains("组件为空"));

    // Renderers and particle systems go to 0; canvases are listed but keep their order.
    sorder->ChangerSorder();
    EXPECT_EQ(sprite->sortingOrder, 0);
    EXPECT_EQ(sparks->sortingOrder, 0);
    EXPECT_EQ(canvas->sortingOrder, 7);
}

}  // namespace
