// Animator: events, transitions and cross-fades, speed and enable, immediate evaluation.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneVersion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "KrPaths.h"

using namespace engine;

namespace {

// Runs an Animator on small controllers, some built from inline JSON and some loaded by name from
// the fixture folder, and checks what reaches the scene. A controller holds states with curves and
// events; as time advances, the Animator writes curve values to its own object or to children
// found by path, and calls event methods by name on a component beside it. The tests read the
// outcome from the transform, the UI components, the event sink, the state info and the log. The
// harness is built first and steps time, 1/64 s a frame by default.
const std::string kFixtures = std::string(KR_TEST_FIXTURES) + "/anim";

// Both methods count in hits, but only OnDoorHit writes lastArg, so a changed lastArg tells which
// of them ran.
struct AnimEventSink : Component {
    int hits = 0;
    int lastArg = 0;
    void OnDoorHit(int v) { ++hits, lastArg = v; }
    void OnHit() { ++hits; }
};
// Clips name their event methods as text, so each method is registered under the exact name the
// controllers use.
ENGINE_REGISTER(AnimEventSink, Component) {
    type.Method("OnDoorHit", &AnimEventSink::OnDoorHit);
    type.Method("OnHit", &AnimEventSink::OnHit);
}

// One state "Swing" of 1 s with an event at 0.5 s and x moving 0 -> 10.
std::shared_ptr<const AnimatorController> SwingController(bool loop) {
    return AnimatorController::FromJson(nlohmann::json::parse(R"({
        "states": [{"name": "Swing", "length": 1, "loop": )" + std::string(loop ? "true" : "false") + R"(,
                    "curves": [{"property": "localPosition.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}],
                    "events": [{"time": 0.5, "method": "OnHit"}]}]})"), "Swing");
}

// hits follows from the event at 0.5 s of a 1 s clip: looping for 2.75 s passes 0.5, 1.5 and 2.5 s
// and gives 3, while a clip that does not loop gives 1 however long it runs.
struct EventCase {
    const char* name;
    double step;
    bool loop;
    double seconds;
    int hits;
};

class AnimatorEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(AnimatorEvents, FireOncePerPassAtAnyStep) {
    const auto& c = GetParam();
    testkit::Harness h(kFixtures);
    auto* go = GameObject::Create("Door");
    auto* sink = go->AddComponent<AnimEventSink>();
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(SwingController(c.loop));
    // Rounds to whole frames, so a run can end a little early: 2.75 s becomes 19 frames of 1/7 s
    // (2.714 s) or 8 of 1/3 s (2.667 s). Both are still past the last event at 2.5 s.
    int frames = int(c.seconds / c.step + 0.5);
    h.Frames(frames, c.step);
    EXPECT_EQ(sink->hits, c.hits);
}

// At 1/3 s no frame ends on an event: 0.5 falls between 0.333 and 0.667, and 2.5 between 2.333 and
// 2.667. The event has to fire because the step crossed its time, not because a frame hit it.
INSTANTIATE_TEST_SUITE_P(Steps, AnimatorEvents,
                         ::testing::Values(EventCase{"Step64", 1.0 / 64, false, 2.0, 1},
                                           EventCase{"Step7", 1.0 / 7, false, 2.0, 1},
                                           EventCase{"LoopStep64", 1.0 / 64, true, 2.75, 3},
                                           EventCase{"LoopStep7", 1.0 / 7, true, 2.75, 3},
                                           EventCase{"LoopLongFrames", 1.0 / 3, true, 2.75, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Animator, OneLongStepFiresEachPassOnceAndAnEventWithItsArgument) {
    testkit::Harness h(kFixtures);
    auto* go = GameObject::Create("Door");
    auto* sink = go->AddComponent<AnimEventSink>();
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(SwingController(true));
    anim->Step(3.2f);  // passes 0.5, 1.5 and 2.5
    EXPECT_EQ(sink->hits, 3);

    anim->SetController("Anim/Door");  // from the resources, with an int argument
    anim->Play("Open");
    h.Frames(64);
    EXPECT_EQ(sink->hits, 4);
    EXPECT_EQ(sink->lastArg, 7);
}

TEST(Animator, TriggeredTransitionCrossFadesIntoTheTarget) {
    testkit::Harness h(kFixtures);
    auto* go = GameObject::Create("Door");
    go->AddComponent<AnimEventSink>();
    auto* anim = go->AddComponent<Animator>();
    anim->SetController("Anim/Door");
    std::vector<std::string> hooks;
    // The empty name hooks both states here. The hooks are added once "Closed" is already current,
    // so its entry is not in the list.
    anim->OnStateEnter("", [&](const AnimatorStateInfo& s, int) { hooks.push_back("enter " + s.name); });
    anim->OnStateExit("", [&](const AnimatorStateInfo& s, int) { hooks.push_back("exit " + s.name); });
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Closed"));

    anim->SetTrigger("open");
    h.Frame();
    EXPECT_FALSE(anim->GetBool("open"));  // the transition consumed it
    EXPECT_TRUE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("Open"));
    // The fade is about half done. "Closed" holds x at 0 and still has weight, so x must lie below
    // what "Open" alone would give, 10 times its normalized time.
    h.Frames(8);  // mid-fade: blended between Closed (0) and Open's curve
    float x = go->transform()->localPosition().x;
    EXPECT_GT(x, 0.f);
    EXPECT_LT(x, 10.f * anim->GetNextAnimatorStateInfo(0).normalizedTime);

    h.Frames(16);  // the 0.25 s fade is over
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(info.name, "Open");
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10.f * info.normalizedTime);
    EXPECT_EQ(hooks, (std::vector<std::string>{"enter Open", "exit Closed"}));

    // One frame is enough to arrive, so this transition has no fade; with one, "Open" would still
    // be the current state here.
    anim->SetFloat("speed", -2);  // the "Any" transition
    h.Frame();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Closed");

    // Put back first: at -2 the condition of the "Any" transition would still hold and could pull
    // the state back to "Closed". The fade then takes 32 frames, so it is running after 31 and
    // over after 33.
    anim->SetFloat("speed", 0);
    anim->CrossFade("Open", 0.5f);  // in code: 0.5 of Closed's 1 s
    h.Frames(31);
    EXPECT_TRUE(anim->IsInTransition(0));
    h.Frames(2);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Open");
    EXPECT_FALSE(anim->IsInTransition(0));
}

TEST(Animator, SpeedZeroAndDisablingFreezeWhileDeactivationRestarts) {
    testkit::Harness h(kFixtures);
    auto* go = GameObject::Create("Door");
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(SwingController(true));
    h.Frames(16);
    float n = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_FLOAT_EQ(n, 0.25f);

    anim->speed = 0;
    h.Frames(32);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, n);
    // Restored before disabling, so that the next freeze is owed to SetEnabled alone.
    anim->speed = 1;

    anim->SetEnabled(false);
    h.Frames(32);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, n);
    anim->SetEnabled(true);
    h.Frames(16);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);  // resumed

    // Unlike disabling, this rewinds the state and writes the pose at once: x drops from about 5
    // to 0 with no frame run in between.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.f);
}

TEST(Animator, PlayAtANormalizedTimeEvaluatesAtOnce) {
    testkit::Harness h(kFixtures);
    auto* go = GameObject::Create("Panel");
    auto* badge = GameObject::Create("Badge", go->transform());
    auto* group = GameObject::Create("Fade", go->transform())->AddComponent<CanvasGroup>();
    auto* icon = GameObject::Create("Icon", go->transform())->AddComponent<Image>();
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(AnimatorController::FromJson(nlohmann::json::parse(R"({
        "defaultState": "Idle",
        "states": [{"name": "Idle"},
                   {"name": "Show", "length": 2, "curves": [
            {"property": "localScale", "keys": [{"time": 0, "value": [0, 0, 1]}, {"time": 2, "value": [2, 4, 1]}]},
            {"property": "alpha", "path": "Fade", "normalized": true, "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
            {"property": "active", "path": "Badge", "keys": [{"time": 0, "value": false}, {"time": 0.9, "value": true}]},
            {"property": "sprite", "path": "Icon", "keys": [{"time": 0, "value": "Art/closed"}, {"time": 1, "value": "Art/open"}]}]}]})"),
                                                      "Show"));
    // Half of 2 s is 1 s: the scale is halfway to (2, 4), the badge is past its 0.9 s key and the
    // icon is exactly on its 1 s key, which already counts. Flags and sprites are not blended but
    // keep the last key reached, so at 0.25 (0.5 s) both show their first value.
    anim->Play("Show", 0, 0.5f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 2, 1));
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_TRUE(badge->activeSelf());
    ASSERT_TRUE(icon->sprite);
    EXPECT_EQ(icon->sprite->name(), "Art/open");  // a placeholder keeps the missing art's name
    anim->Play("Show", 0, 0.25f);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(icon->sprite->name(), "Art/closed");

    anim->Play("Missing");
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "no state 'Missing'"));
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Show");
}

// A controller with a key of another type still loads; each such key is logged with the file,
// where in it, the key and both types, and reads its default.
TEST(Animator, WrongTypesAreLoggedWithWhereAndKeyAndTheControllerStillLoads) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // The JSON names no layer, yet the messages say "Base Layer", the default name. A state whose
    // own name is unreadable is reported without one. In the last case the condition's "value" is
    // a string too, but just the exitTime message is checked.
    const Case cases[] = {
        {R"({"states": [{"name": "Idle", "length": "1"}]})",
         "Door layer Base Layer state Idle: \"length\" holds a string, expected a number in range"},
        {R"({"states": [{"name": "Idle", "loop": "yes"}]})", "state Idle: \"loop\" holds a string, expected a boolean"},
        {R"({"states": [{"name": "Idle", "curves": {"a": 1}}]})", "state Idle: \"curves\" holds an object, expected an array"},
        {R"({"states": [{"name": "Idle", "events": [{"method": "OnDoorHit", "int": "4"}]}]})",
         "state Idle event OnDoorHit: \"int\" holds a string, expected an integer in range"},
        {R"({"states": [{"name": "Idle"}, {"name": 5}]})", "Door layer Base Layer state: \"name\" holds an integer"},
        {R"({"parameters": [{"name": "open", "type": "bool", "default": "x"}], "states": [{"name": "Idle"}]})",
         "parameter open: \"default\" holds a string, expected a boolean"},
        {R"({"parameters": {"open": 1}, "states": [{"name": "Idle"}]})", "Door: \"parameters\" holds an object, expected an array"},
        {R"({"states": [{"name": "Idle"}], "transitions": [{"from": "Any", "to": "Idle", "hasExitTime": true,
             "exitTime": [], "conditions": [{"parameter": "p", "value": "2"}]}]})",
         "transition Any -> Idle: \"exitTime\" holds an array, expected a number in range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        testkit::Harness h;
        EXPECT_NE(AnimatorController::FromJson(nlohmann::json::parse(c.json), "Door"), nullptr);
        EXPECT_TRUE(h.log.Contains(LogType::Error, c.logged)) << h.log.Text();
    }
}

// A pose held after its clip ends sets the same value every frame: nothing is counted as moved.
// The short way is taken only where setting the value again changes nothing: a rect whose
// anchored position does not follow, bit for bit, from its local one takes it as the plain
// setter does.
TEST(Animator, AHeldPoseCountsNoMoveWhereSettingItAgainChangesNothing) {
    testkit::Harness h(kFixtures);
    auto* go = GameObject::Create("Door");
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(SwingController(false));
    h.Frames(80);  // past the end: x holds 10
    const uint64_t placed = SceneVersion::Placement();
    h.Frames(8);
    EXPECT_EQ(go->transform()->localPosition().x, 10);
    EXPECT_EQ(SceneVersion::Placement(), placed);

    auto* parent = GameObject::Create("Panel");
    parent->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    auto child = [&] {
        auto* rt = GameObject::Create("Item", parent->transform())->AddComponent<RectTransform>();
        // Anchors at 0.7 of the 100 wide parent lie at 70, which is 20 right of its centre; that
        // 20 is the offset between local and anchored x.
        rt->SetAnchorMin({0.7f, 0.7f});
        rt->SetAnchorMax({0.7f, 0.7f});
        rt->SetAnchoredPosition({0.1f, 0});  // its local x, 20.1, less 20 is not 0.1 in floats
        return rt;
    };
    RectTransform* held = child();
    RectTransform* plain = child();
    held->SetLocalPositionUnlessHeld(held->localPosition());
    plain->SetLocalPosition(plain->localPosition());
    // Guards the setup: if rounding had left 0.1 intact, the two would agree even with the write
    // skipped, and the comparison below would prove nothing.
    ASSERT_NE(plain->anchoredPosition().x, 0.1f);
    EXPECT_EQ(held->anchoredPosition().x, plain->anchoredPosition().x);

    // The write above made the anchored position follow exactly from the local one, so setting the
    // same value is now a true repeat and the counter must stand still.
    const uint64_t settled = SceneVersion::Placement();
    held->SetLocalPositionUnlessHeld(held->localPosition());
    held->SetLocalScaleUnlessHeld(held->localScale());
    EXPECT_EQ(SceneVersion::Placement(), settled);
    held->SetLocalPositionUnlessHeld({3, 4, 0});
    EXPECT_GT(SceneVersion::Placement(), settled);
    EXPECT_EQ(held->anchoredPosition().x, 3 - 20.f);
}

}  // namespace
