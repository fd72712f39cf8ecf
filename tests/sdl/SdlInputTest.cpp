// SDL events reach the engine's input as the headless helpers' injections do.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlInput.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/EventSystem.h"
#include "sdl/SdlTestSupport.h"
#include "KrPaths.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { sdltest::UseHeadlessDrivers(); }

    bool Start(int width = 540, int height = 960) {
        engine::SdlApp::Options o;
        o.window.width = width;
        o.window.height = height;
        o.fixedStep = engine::Engine::HeadlessStep();
        o.realClock = false;
        o.audio = false;
        return app.Start(o);
    }

    // Pushes an event and runs the frame that handles it.
    void Frame(SDL_Event e) {
        SDL_PushEvent(&e);
        app.RunFrame();
    }
    void Click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        Frame(e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        Frame(e);
        app.RunFrame();
    }
    static SDL_Event Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        return e;
    }

    engine::testkit::Harness h{std::string(KR_TEST_FIXTURES) + "/sdl"};
    engine::SdlApp app;
};

TEST_F(SdlInputTest, ClickAtWindowPixelReachesTheButtonTapReaches) {
    // A window wider than the picture: 50-pixel bars left and right.
    ASSERT_TRUE(Start(640, 960));
    auto* root = engine::Instantiate(engine::Assets::Load("UIPrefabs/RenderCheck"));
    ASSERT_NE(root, nullptr);
    app.RunFrame();
    std::vector<GameObject*> clicked;
    engine::EventSystem::current().AddClickObserver([&](GameObject*, GameObject* receiver) { clicked.push_back(receiver); });

    ASSERT_TRUE(engine::testkit::Tap(root->Path() + "/Play"));
    ASSERT_EQ(clicked.size(), 1u);
    GameObject* tapped = clicked[0];
    EXPECT_EQ(tapped->name(), "Play");

    // The button covers reference x 340..740 around (540, 360): picture pixels x 170..370 around
    // (270, 780), 50 further right in the window. The label at its centre leads to it too.
    struct Case { int x, y; bool hits; };
    const Case cases[] = {
        {320, 780, true},   // centre, on the label
        {222, 780, true},   // just inside the left edge
        {216, 780, false},  // just outside it
        {10, 780, false},   // in the letterbox bar
    };
    for (const auto& c : cases) {
        clicked.clear();
        Click(c.x, c.y);
        if (c.hits) {
            ASSERT_EQ(clicked.size(), 1u) << c.x;
            EXPECT_EQ(clicked[0], tapped) << c.x;
        } else {
            EXPECT_TRUE(clicked.empty()) << c.x;
        }
    }
}

TEST_F(SdlInputTest, WindowPointsMapToReferenceUnits) {
    ASSERT_TRUE(Start(540, 1200));  // picture 540x960 at (0, 120)
    app.RunFrame();
    auto* in = app.input();
    struct Case { float x, y; Vector2 reference; };
    const Case cases[] = {
        {0, 1080, {0, 0}},          // the picture's bottom-left corner
        {540, 120, {1080, 1920}},   // its top-right corner
        {270, 600, {540, 960}},     // its centre
    };
    for (const auto& c : cases) {
        Vector2 r = in->WindowToReference(c.x, c.y);
        EXPECT_NEAR(r.x, c.reference.x, 0.01) << c.x << "," << c.y;
        EXPECT_NEAR(r.y, c.reference.y, 0.01) << c.x << "," << c.y;
    }
}

TEST_F(SdlInputTest, BackKeysTextAndTouches) {
    ASSERT_TRUE(Start());
    // Escape and Android back are both the back key.
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Frame(Key(back, true));
        EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape)) << back;
        Frame(Key(back, false));
        EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape)) << back;
    }
    EXPECT_EQ(engine::SdlInput::MapKey(SDLK_a), engine::KeyCode::A);
    EXPECT_EQ(engine::SdlInput::MapKey(SDLK_7), engine::KeyCode::Alpha7);
    EXPECT_EQ(engine::SdlInput::MapKey(SDLK_AC_HOME), engine::KeyCode::Home);
    EXPECT_EQ(engine::SdlInput::MapKey(SDLK_MENU), engine::KeyCode::Menu);
    EXPECT_EQ(engine::SdlInput::MapKey(SDLK_CAPSLOCK), engine::KeyCode::None);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "你好");
    Frame(text);
    EXPECT_EQ(engine::Input::inputString(), "你好");

    // Two fingers get ids 0 and 1 and reference positions; SDL's touch coordinates are 0..1.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 9001;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.8125f;
    SDL_PushEvent(&f);
    f.tfinger.fingerId = 42;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.5f;
    Frame(f);
    ASSERT_EQ(engine::Input::touchCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto t = engine::Input::GetTouch(i);
        EXPECT_EQ(t.phase, engine::TouchPhase::Began);
        Vector2 want = t.fingerId == 0 ? Vector2{540, 360} : Vector2{270, 960};
        EXPECT_NEAR(t.position.x, want.x, 0.01) << t.fingerId;
        EXPECT_NEAR(t.position.y, want.y, 0.01) << t.fingerId;
    }
    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 9001;
    Frame(f);
    bool ended = false;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        ended = ended || (engine::Input::GetTouch(i).fingerId == 0 && engine::Input::GetTouch(i).phase == engine::TouchPhase::Ended);
    EXPECT_TRUE(ended);
}

}  // namespace
