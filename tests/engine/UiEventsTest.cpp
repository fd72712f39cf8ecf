// Pointer events on a loaded layout: taps by path, blocking, bubbling, drags in a scroll view.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "KrPaths.h"

using namespace engine;

namespace {

constexpr const char* kMenu = "UIScene/Canvas/_NormalRoot/MenuUI";

class UiEventsTest : public ::testing::Test {
protected:
    testkit::Harness h{KR_TEST_FIXTURES "/ui"};
    GameObject* panel = nullptr;
    int clicks = 0;

    void SetUp() override {
        panel = Instantiate(Assets::Load("UIPrefabs/TapPanel"));
        ASSERT_NE(panel, nullptr);
        Find<Button>("Btn")->onClick.AddListener([this] { ++clicks; });
        h.Frame();
    }
    GameObject* Object(const std::string& rel) { return testkit::FindByPath(std::string(kMenu) + "/" + rel); }
    template <class T> T* Find(const std::string& rel) { return Object(rel)->GetComponent<T>(); }
    bool Tap(const std::string& rel) { return testkit::Tap(std::string(kMenu) + "/" + rel); }
};

TEST_F(UiEventsTest, TapOnTheButtonOrItsChildClicksOnce) {
    EXPECT_TRUE(Tap("Btn"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Tap("Btn/Label"));  // bubbles up to the button
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(h.log.Count(LogType::Warning), 0) << h.log.Text();
}

TEST_F(UiEventsTest, AButtonThatHidesOrDestroysItsOwnPanelIsTapped) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroys" : "hides");
        if (!Object("Btn")) {
            panel = Instantiate(Assets::Load("UIPrefabs/TapPanel"));
            h.Frame();
        }
        Ref<GameObject> own = panel;
        Find<Button>("Btn")->onClick.AddListener([own, destroy] {
            if (destroy) engine::Object::Destroy(own.get());
            else own->SetActive(false);
        });
        EXPECT_TRUE(Tap("Btn"));
        EXPECT_FALSE(Object("Btn") && Object("Btn")->activeInHierarchy());
        EXPECT_EQ(h.log.Count(LogType::Warning), 0) << h.log.Text();
        if (!destroy) engine::Object::Destroy(panel);
        h.Frame();
    }
}

TEST_F(UiEventsTest, ImageAboveBlocksOnlyAsPointerTarget) {
    // Decor covers the button and sits above it in drawing order.
    for (bool decorIsTarget : {false, true}) {
        clicks = 0;
        Find<Image>("Decor")->raycastTarget = decorIsTarget;
        EXPECT_EQ(Tap("Btn"), !decorIsTarget);
        EXPECT_EQ(clicks, decorIsTarget ? 0 : 1);
    }
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "it hit UIScene/Canvas/_NormalRoot/MenuUI/Decor"));
}

TEST_F(UiEventsTest, PopupBlockerStopsTapsBelowIt) {
    GameObject* popup = Instantiate(Assets::Load("UIPrefabs/Popup"));
    popup->transform()->SetAsFirstSibling();  // earlier in the hierarchy: its sorting order still wins
    h.Frame();
    EXPECT_FALSE(Tap("Btn"));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "it hit Popup/Canvas/Blocker"));

    popup->SetActive(false);
    EXPECT_TRUE(Tap("Btn"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, InactiveOrNonInteractableButtonGetsNoClickAndIsLogged) {
    Find<Button>("Btn")->interactable = false;
    EXPECT_FALSE(Tap("Btn"));
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "is not interactable"));

    Find<Button>("Btn")->interactable = true;
    Object("Btn")->SetActive(false);
    EXPECT_FALSE(Tap("Btn"));
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "MenuUI/Btn\" is inactive"));
    EXPECT_FALSE(Tap("NoSuchButton"));
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "no object at"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventsTest, DragFromButtonInScrollViewScrollsWithoutClick) {
    int itemClicks = 0, changes = 0;
    Find<Button>("ScrollView/Viewport/Content/Item1")->onClick.AddListener([&] { ++itemClicks; });
    auto* scroll = Find<ScrollRect>("ScrollView");
    scroll->onValueChanged.AddListener([&](Vector2) { ++changes; });
    auto* content = scroll->content.get();
    ASSERT_NE(content, nullptr);
    EXPECT_FLOAT_EQ(content->height(), 6 * 150 + 5 * 10);  // sized by its fitter
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    ASSERT_TRUE(testkit::Drag(std::string(kMenu) + "/ScrollView/Viewport/Content/Item1", {0, 300}, 10));
    EXPECT_EQ(itemClicks, 0);
    EXPECT_GE(content->anchoredPosition().y, 299);
    EXPECT_GT(changes, 0);
    EXPECT_GT(scroll->velocity().y, 0);  // released while moving: inertia carries on
    scroll->StopMovement();

    EXPECT_TRUE(Tap("ScrollView/Viewport/Content/Item2"));  // a tap still clicks
    EXPECT_EQ(itemClicks, 0);

    // A programmatic change raises the event too.
    changes = 0;
    scroll->SetVerticalNormalizedPosition(1);
    h.Frame();
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

// The hit test on a list scrolled in the frame before: an item is found at its centre while that
// centre lies inside the viewport and not once the viewport's clip hides it.
TEST_F(UiEventsTest, TheHitTestFollowsAScrolledListAndItsClip) {
    auto* scroll = Find<ScrollRect>("ScrollView");
    struct Case {
        float position;
        std::vector<bool> shown;  // Item0..Item5: the centre inside the viewport
    };
    for (const Case& c : {Case{1, {true, true, true, false, false, false}}, Case{0, {false, false, false, true, true, true}},
                          Case{1, {true, true, true, false, false, false}}}) {
        scroll->SetVerticalNormalizedPosition(c.position);
        scroll->StopMovement();
        h.Frame();
        for (size_t i = 0; i < c.shown.size(); ++i) {
            GameObject* item = Object("ScrollView/Viewport/Content/Item" + std::to_string(i));
            auto at = testkit::ReferenceCenter(item);
            ASSERT_TRUE(at);
            EXPECT_EQ(EventSystem::current().Raycast(*at) == item, c.shown[i]) << "position " << c.position << ", item " << i;
        }
    }
}

TEST_F(UiEventsTest, KeysAndTouchesAreOneChangePerFrame) {
    std::vector<std::string> seen;
    int id = Engine::AddSystem(FramePhase::Motion, [&] {
        if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back("down");
        if (Input::GetKeyUp(KeyCode::Escape)) seen.push_back("up");
    });
    testkit::Back();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    Engine::RemoveSystem(id);

    // A touch taps like the mouse; a second finger is dropped while multi-touch is off.
    Input::SetMultiTouchEnabled(false);
    Vector2 at = *testkit::ReferenceCenter(Object("Btn"));
    Input::InjectTouch(0, TouchPhase::Began, at);
    Input::InjectTouch(1, TouchPhase::Began, {10, 10});
    h.Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::InjectTouch(0, TouchPhase::Ended, at);
    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
}

// Two fingers down at once each click the button they pressed, whichever lifts first, and a
// finger of a smaller id pressed after another does not take over the other's press.
TEST_F(UiEventsTest, FingersDownTogetherEachClickTheirOwnButton) {
    int itemClicks = 0;
    Find<Button>("ScrollView/Viewport/Content/Item0")->onClick.AddListener([&] { ++itemClicks; });
    const Vector2 btn = *testkit::ReferenceCenter(Object("Btn"));
    const Vector2 item = *testkit::ReferenceCenter(Object("ScrollView/Viewport/Content/Item0"));
    Input::SetMultiTouchEnabled(true);
    for (bool btnFirst : {true, false}) {
        SCOPED_TRACE(btnFirst ? "the button's finger lifts first" : "the item's finger lifts first");
        const int before = clicks;
        Input::InjectTouch(7, TouchPhase::Began, btn);
        h.Frame();
        Input::InjectTouch(3, TouchPhase::Began, item);
        h.Frame();
        Input::InjectTouch(btnFirst ? 7 : 3, TouchPhase::Ended, btnFirst ? btn : item);
        h.Frame();
        EXPECT_EQ(clicks - before, btnFirst ? 1 : 0);
        Input::InjectTouch(btnFirst ? 3 : 7, TouchPhase::Ended, btnFirst ? item : btn);
        h.Frame();
        EXPECT_EQ(clicks - before, 1);
        EXPECT_EQ(itemClicks, btnFirst ? 1 : 2);
        h.Frame();
    }
}

// A click observer may remove itself or add another while a click is observed: the click is sent,
// the observer removed is not called again and the one added is called from the next click on.
TEST_F(UiEventsTest, AClickObserverMayChangeTheObserversWhileObserving) {
    EventSystem& events = EventSystem::current();
    const Vector2 at = *testkit::ReferenceCenter(Object("Btn"));
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "the only observer" : "beside another");
        std::vector<std::string> calls;
        const int other = alone ? 0 : events.AddClickObserver([&](GameObject*, GameObject*) { calls.push_back("other"); });
        int added = 0, self = 0;
        self = events.AddClickObserver([&](GameObject*, GameObject*) {
            calls.push_back("self");
            events.RemoveClickObserver(self);
            added = events.AddClickObserver([&](GameObject*, GameObject*) { calls.push_back("added"); });
        });
        const int before = clicks;
        for (int tap = 0; tap < 2; ++tap) {  // a finger of its own: the test kit's tap observes clicks too
            Input::InjectTouch(0, TouchPhase::Began, at);
            h.Frame();
            Input::InjectTouch(0, TouchPhase::Ended, at);
            h.Frame();
        }
        EXPECT_EQ(clicks, before + 2);
        const std::vector<std::string> expected =
            alone ? std::vector<std::string>{"self", "added"} : std::vector<std::string>{"other", "self", "other", "added"};
        EXPECT_EQ(calls, expected);
        events.RemoveClickObserver(added);
        if (other) events.RemoveClickObserver(other);
    }
}

// fingersDown counts what is on the glass: the fingers multi-touch off drops too, and not a touch
// in the frame it ends.
TEST_F(UiEventsTest, FingersDownCountsEveryFingerOnTheScreen) {
    for (bool multiTouch : {false, true}) {
        SCOPED_TRACE(multiTouch ? "multi-touch on" : "multi-touch off");
        Input::SetMultiTouchEnabled(multiTouch);
        Input::InjectTouch(0, TouchPhase::Began, {10, 10});
        Input::InjectTouch(1, TouchPhase::Began, {500, 500});
        Input::InjectTouch(2, TouchPhase::Began, {900, 900});
        h.Frame();
        EXPECT_EQ(Input::touchCount(), multiTouch ? 3 : 1);
        EXPECT_EQ(Input::fingersDown(), 3);
        Input::InjectTouch(0, TouchPhase::Ended, {10, 10});   // the first finger, the one reported
        h.Frame();
        EXPECT_EQ(Input::fingersDown(), 2);
        Input::InjectTouch(1, TouchPhase::Canceled, {500, 500});
        Input::InjectTouch(2, TouchPhase::Ended, {900, 900});
        h.Frame();
        EXPECT_EQ(Input::fingersDown(), 0);
        h.Frame();
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

// Widgets on a canvas made at run time (which gets its hit-tester with the Canvas).
TEST_F(UiEventsTest, WidgetsOnARunTimeCanvas) {
    GameObject* canvas = GameObject::Create("Overlay");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = 5;
    auto add = [&](const std::string& name, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name, canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta(size);
        go->AddComponent<Image>();
        return go;
    };
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* t = add("Toggle" + std::to_string(i), {-300.f + 300 * i, 600}, {200, 100})->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        toggles.push_back(t);
    }
    auto* slider = add("Slider", {0, 0}, {1000, 80})->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    auto* field = add("Field", {0, -600}, {600, 100})->AddComponent<InputField>();
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });
    h.Frame();

    ASSERT_TRUE(testkit::Tap("Overlay/Toggle2"));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
    EXPECT_TRUE(testkit::Tap("Overlay/Toggle2"));  // the group keeps one on
    EXPECT_TRUE(toggles[2]->isOn());

    testkit::TapAt({40 + 1000 * 0.3f, 960});  // 30% along the slider (x 40..1040)
    EXPECT_EQ(slider->value(), 3);

    ASSERT_TRUE(testkit::Tap("Overlay/Field"));
    EXPECT_TRUE(field->isFocused());
    testkit::TypeText("日本語ab");  // the limit counts characters, not bytes
    EXPECT_EQ(field->text(), "日本語a");
    testkit::PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "日本語");
    testkit::PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"日本語"});
}

// Components that take one kind of event each, writing down what reached them.
struct EventRecord {
    static inline std::vector<std::string> got;
};
struct OnlyClick : Component, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override { EventRecord::got.push_back("click"); }
};
struct OnlyDown : Component, IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { EventRecord::got.push_back("down"); }
};
struct OnlyEnter : Component, IPointerEnterHandler {
    void OnPointerEnter(PointerEventData&) override { EventRecord::got.push_back("enter"); }
};
struct OnlyDrag : Component, IDragHandler {
    void OnDrag(PointerEventData&) override { EventRecord::got.push_back("drag"); }
};
struct OnlySelect : Component, ISelectHandler {
    void OnSelect() override { EventRecord::got.push_back("select"); }
};

// The mouse's pointer outlives what drops pointers: the event system switched off for a frame
// or reset, and a touch of the mouse's own id that ended. The mouse taps again after each.
TEST_F(UiEventsTest, TheMouseTapsAgainAfterItsPointerWasDropped) {
    const Vector2 at = *testkit::ReferenceCenter(Object("Btn"));
    struct Case {
        const char* what;
        std::function<void()> drop;
    };
    const Case cases[] = {
        {"switched off", [&] {
             EventSystem::current().enabled = false;
             h.Frame();
             EventSystem::current().enabled = true;
         }},
        {"reset", [] { EventSystem::current().Reset(); }},
        {"a touch of the mouse's id", [&] { testkit::TouchAt(at, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::InjectMouseMove(at);
        h.Frame();  // the mouse hovers over the button
        c.drop();
        const int before = clicks;
        EXPECT_TRUE(testkit::TapAt(at));
        EXPECT_EQ(clicks, before + 1);
    }
}

// A component that implements a single event interface gets that event, on the object hit or
// the nearest active ancestor.
TEST_F(UiEventsTest, AHandlerOfOneInterfaceAloneGetsItsEvent) {
    struct Case {
        const char* event;
        std::function<void(GameObject*)> add;
    };
    const Case cases[] = {
        {"click", [](GameObject* go) { go->AddComponent<OnlyClick>(); }},
        {"down", [](GameObject* go) { go->AddComponent<OnlyDown>(); }},
        {"enter", [](GameObject* go) { go->AddComponent<OnlyEnter>(); }},
        {"drag", [](GameObject* go) { go->AddComponent<OnlyDrag>(); }},
        {"select", [](GameObject* go) { go->AddComponent<OnlySelect>(); }},
    };
    GameObject* canvas = GameObject::Create("Overlay");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The handler on the parent of the picture hit, and on an inactive child between them.
        GameObject* holder = GameObject::Create("Holder", canvas->transform());
        holder->AddComponent<RectTransform>();
        c.add(holder);
        GameObject* hidden = GameObject::Create("Hidden", holder->transform());
        hidden->AddComponent<RectTransform>();
        c.add(hidden);
        GameObject* picture = GameObject::Create("Picture", holder->transform());
        picture->AddComponent<RectTransform>()->SetSizeDelta({300, 300});
        picture->AddComponent<Image>();
        hidden->SetActive(false);
        EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(hidden), std::string(c.event) == "click" ? holder : nullptr);
        h.Frame();
        EventRecord::got.clear();
        if (std::string(c.event) == "drag") testkit::Drag("Overlay/Holder/Picture", {0, 200});
        else testkit::Tap("Overlay/Holder/Picture");
        EXPECT_NE(std::find(EventRecord::got.begin(), EventRecord::got.end(), c.event), EventRecord::got.end());
        EXPECT_EQ(std::count_if(EventRecord::got.begin(), EventRecord::got.end(), [&](auto& e) { return e != c.event; }), 0);
        Object::Destroy(holder);
        h.Frame();
    }
}

}  // namespace
