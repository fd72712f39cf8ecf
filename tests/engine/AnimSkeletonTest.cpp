// Skeletal animation stand-in: completes and events per pass, queued animations, skins and slots.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "KrPaths.h"

using namespace engine;

namespace {

// Plays skeleton data frame by frame and checks what the listeners, the track state and the
// visible attachments report. MakeCustomer's component loads its skeleton by name, so the tests
// using it first build a harness on this fixture folder; the harness then steps time, 1/64 s a
// frame unless told otherwise, and captures the log. Listeners fill local lists or counters, which
// are compared after a known number of frames. The last two tests feed inline JSON to the skeleton
// loader instead.
const std::string kFixtures = std::string(KR_TEST_FIXTURES) + "/anim";

// The loop flag and the first animation are set before the data, so they are in place before
// anything can play. An empty animation name starts nothing: the queue test passes one and sees no
// "end" before "start pay".
SkeletonAnimation* MakeCustomer(const std::string& animation, bool loop) {
    auto* go = GameObject::Create("Customer");
    auto* sk = go->AddComponent<SkeletonAnimation>();
    sk->loop = loop;
    sk->initialAnimation = animation;
    sk->SetSkeletonData("NPC/Customer1/skeleton");
    return sk;
}

// Looping passes end at 0.5, 1.0 and 1.5 s, which makes three completes; a run that does not loop
// completes once and then stays silent. step is the frame length in seconds.
struct PassCase {
    const char* name;
    double step;
    bool loop;
    int completes;  // over 1.6 s of "walk" (0.5 s)
};

class SkeletonComplete : public ::testing::TestWithParam<PassCase> {};

TEST_P(SkeletonComplete, FiresAtTheLengthAndAgainPerLoop) {
    const auto& c = GetParam();
    testkit::Harness h(kFixtures);
    auto* sk = MakeCustomer("walk", c.loop);
    std::vector<double> at;
    sk->state().complete.AddListener([&](TrackEntry&) { at.push_back(Time::GameTime()); });
    // Rounds to whole frames: 102 of 1/64 s (1.594 s) or 11 of 1/7 s (1.571 s). Both end after the
    // third pass at 1.5 s and well before a fourth at 2.0 s, so the count does not hang on
    // rounding.
    h.Frames(int(1.6 / c.step + 0.5), c.step);
    ASSERT_EQ(int(at.size()), c.completes);
    EXPECT_GE(at[0], 0.5 - 1e-9);
    EXPECT_LT(at[0], 0.5 + c.step);
}

// Steps of 1/64 s land exactly on 0.5 s, while steps of 1/7 s jump over it, from 0.429 to 0.571 s.
// The name becomes the test's suffix, so it must be unique.
INSTANTIATE_TEST_SUITE_P(Steps, SkeletonComplete,
                         ::testing::Values(PassCase{"Loop64", 1.0 / 64, true, 3}, PassCase{"Loop7", 1.0 / 7, true, 3},
                                           PassCase{"Once64", 1.0 / 64, false, 1}, PassCase{"Once7", 1.0 / 7, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkeletonAnimation, EventsFireOncePerPassAlsoInOneLongUpdate) {
    testkit::Harness h(kFixtures);
    auto* sk = MakeCustomer("idle", true);
    std::vector<std::string> seen;
    sk->state().event.AddListener([&](TrackEntry&, const SkeletonEvent& e) { seen.push_back(e.name + std::to_string(e.intValue)); });
    int completes = 0;
    sk->state().complete.AddListener([&](TrackEntry&) { ++completes; });
    // 176 frames: the third pass has fired its blink but not reached its end, hence three events
    // against two completes.
    h.Frames(int(2.75 * 64));
    EXPECT_EQ(seen, (std::vector<std::string>{"blink3", "blink3", "blink3"}));
    EXPECT_EQ(completes, 2);

    seen.clear();
    // Only the event list was cleared; completes keeps counting, so 4 is the earlier two and one
    // for each pass ending inside this step.
    sk->Step(2.0f);  // one update over two more passes: t 2.75 -> 4.75
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(completes, 4);
}

TEST(SkeletonAnimation, QueuedAnimationTakesOverAtTheEndAndCallbacksMayReplace) {
    testkit::Harness h(kFixtures);
    auto* sk = MakeCustomer("", true);
    auto& state = sk->state();
    std::vector<std::string> log;
    state.start.AddListener([&](TrackEntry& e) { log.push_back("start " + e.animationName()); });
    state.end.AddListener([&](TrackEntry& e) { log.push_back("end " + e.animationName()); });
    auto pay = state.SetAnimation(0, "pay", false);
    ASSERT_TRUE(pay);
    std::string coin;
    pay->event.AddListener([&](TrackEntry&, const SkeletonEvent& e) { coin = e.stringValue; });
    state.AddAnimation(0, "idle", true, 0);
    h.Frames(47);  // 0.734 s of pay's 0.75
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "pay");
    EXPECT_EQ(coin, "gold");
    // Frame 48 reaches 0.75 s exactly and frame 49 stands at 0.766 s, so "idle" is already 1/64 s
    // in rather than at 0.
    h.Frames(2);
    auto idle = state.GetCurrent(0);
    EXPECT_EQ(idle->animationName(), "idle");
    EXPECT_DOUBLE_EQ(idle->trackTime, 49.0 / 64 - 0.75);  // the remainder carried over
    EXPECT_EQ(log, (std::vector<std::string>{"start pay", "end pay", "start idle"}));

    // A complete handler that sets another animation: the replaced entry stops there.
    idle->complete.AddListener([&](TrackEntry&) { state.SetAnimation(0, "walk", true); });
    // One more second brings "idle" to its end, since it began with 1/64 s already played; the
    // handler then swaps the animation while the complete is still being reported.
    h.Frames(64);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");

    EXPECT_FALSE(state.SetAnimation(0, "fly", true));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "no animation 'fly'"));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
}

TEST(SkeletonAnimation, SkinsAndAttachments) {
    testkit::Harness h(kFixtures);
    auto* sk = MakeCustomer("idle", true);
    Skeleton& skel = sk->skeleton();
    auto sprites = [&] {
        std::vector<std::string> out;
        for (auto& a : sk->VisibleAttachments()) out.push_back(a.slot + "=" + a.sprite);
        return out;
    };
    EXPECT_EQ(sprites(), (std::vector<std::string>{"body=NPC/Customer1/body", "face=NPC/Customer1/smile"}));
    EXPECT_EQ(skel.GetSkinAttachmentNames("face"), (std::vector<std::string>{"frown", "smile"}));

    EXPECT_FALSE(skel.SetAttachment("hat", "cap"));  // only the red skin has it
    EXPECT_TRUE(h.log.Contains(LogType::Error, "no attachment 'cap'"));
    EXPECT_TRUE(skel.SetSkin("red"));
    EXPECT_TRUE(skel.SetAttachment("hat", "cap"));
    EXPECT_TRUE(skel.SetAttachment("face", "frown"));  // falls back to the default skin
    EXPECT_EQ(sprites(), (std::vector<std::string>{"body=NPC/Customer1/body", "face=NPC/Customer1/frown",
                                                   "hat=NPC/Customer1/cap_red"}));
    EXPECT_EQ(skel.GetSkinAttachmentNames("hat"), (std::vector<std::string>{"cap"}));

    // An empty name empties the slot and counts as success, whereas an unknown slot or skin
    // returns false and leaves the current skin as it was.
    EXPECT_TRUE(skel.SetAttachment("hat", ""));
    EXPECT_EQ(skel.GetAttachment("hat"), "");
    EXPECT_FALSE(skel.SetAttachment("wing", "x"));
    EXPECT_FALSE(skel.SetSkin("blue"));
    EXPECT_EQ(skel.skinName(), "red");
}

TEST(SkeletonAnimation, DescriptionSetsUpEveryCopy) {
    testkit::Harness h(kFixtures);
    GameObject* asset = Assets::FromJson(nlohmann::json::parse(R"({"name": "Customer", "components": [
        {"type": "SkeletonAnimation", "skeletonData": "NPC/Customer1/skeleton", "initialSkin": "red",
         "initialAnimation": "walk", "timeScale": 2, "sortingOrder": 5},
        {"type": "Animator", "controller": "Anim/Door"}]})"), "test");
    ASSERT_TRUE(asset);
    for (int i = 0; i < 2; ++i) {
        GameObject* copy = Instantiate(asset);
        auto* sk = copy->GetComponent<SkeletonAnimation>();
        ASSERT_TRUE(sk);
        EXPECT_EQ(sk->animationName(), "walk");
        EXPECT_EQ(sk->skeleton().skinName(), "red");
        EXPECT_EQ(sk->sortingOrder, 5);
        // "walk" is 0.5 s long, so the copy stands right at the end of its pass; track time is not
        // wrapped back to 0 there.
        h.Frames(16);  // 0.25 s at time scale 2
        EXPECT_DOUBLE_EQ(sk->state().GetCurrent(0)->trackTime, 0.5);
        EXPECT_EQ(copy->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "Closed");
    }
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

// A skeleton file with a key of another type still loads; each such key is logged with the file,
// where in it, the key and both types, and reads its default.
TEST(SkeletonAnimation, WrongTypesAreLoggedWithWhereAndKeyAndTheDataStillLoads) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"slots": [{"name": "body", "attachment": 5}]})", "Chef slots/0: \"attachment\" holds an integer, expected a string"},
        {R"({"slots": {"body": 1}})", "Chef: \"slots\" holds an object, expected an array"},
        {R"({"skins": [1]})", "Chef: \"skins\" holds an array, expected an object"},
        {R"({"skins": {"default": [1]}})", "Chef: skin default holds array, expected an object"},
        {R"({"animations": {"idle": {"length": "2"}}})", "Chef animations/idle: \"length\" holds a string, expected a number"},
        {R"({"animations": {"idle": 7}})", "Chef: animation idle holds integer, expected an object"},
        {R"({"animations": {"idle": {"length": 1, "events": {"e": 1}}}})", "Chef animations/idle: \"events\" holds an object"},
        {R"({"animations": {"idle": {"length": 1, "events": [{"name": "e", "int": 3e12}]}}})",
         "Chef animations/idle events/0: \"int\" holds a number, expected an integer in range"},
        {R"({"animations": {"idle": {"length": 1, "events": [{"name": "e", "string": false}]}}})",
         "Chef animations/idle events/0: \"string\" holds a boolean, expected a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh harness per case, so a message logged by an earlier case cannot satisfy this
        // one.
        testkit::Harness h;
        EXPECT_NE(SkeletonData::FromJson(nlohmann::json::parse(c.json), "Chef"), nullptr);
        EXPECT_TRUE(h.log.Contains(LogType::Error, c.logged)) << h.log.Text();
    }
}

}  // namespace

namespace {

// A looping animation far too short to time (1e-20 s) plays as a still frame: its timeline passes
// once, the frames go on, and the file is named once in the log.
TEST(SkeletonAnimation, ALengthTooShortToTimePlaysAsAStillFrame) {
    testkit::Harness h;
    auto data = SkeletonData::FromJson(
        nlohmann::json::parse(R"({"animations": {"blink": {"length": 1e-20, "events": [{"name": "e"}]},
                                                 "nod": {"length": 0.001}}})"),
        "Customer");
    ASSERT_NE(data, nullptr);
    // A length under 0.001 s is stored as 0, while exactly 0.001 s is accepted, which is why only
    // "blink" is logged. Taken as written, 1e-20 s would put about 1.6e18 passes in one 1/64 s
    // frame.
    EXPECT_EQ(data->FindAnimation("blink")->duration, 0.f);
    EXPECT_EQ(data->FindAnimation("nod")->duration, 0.001f);
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "Customer animations/blink: length 1e-20 s is below 0.001 s"));

    AnimationState state(data);
    int completes = 0, events = 0;
    state.complete.AddListener([&](TrackEntry&) { ++completes; });
    state.event.AddListener([&](TrackEntry&, const SkeletonEvent&) { ++events; });
    state.SetAnimation(0, "blink", true);
    // Looping is requested, yet three updates give one complete and one event in total: a
    // zero-length timeline is not repeated.
    for (int frame = 0; frame < 3; ++frame) state.Update(1.f / 64);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(events, 1);
}

}  // namespace
