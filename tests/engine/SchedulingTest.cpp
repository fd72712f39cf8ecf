// Time, timed calls, routines and messages.
#include <gtest/gtest.h>

#include <thread>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Messages.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Adds nothing to Component; the tests only need an owner on which to start timers and routines.
struct Host : Component {};
ENGINE_REGISTER(Host, Component) {}

// The caller's variable is written through the reference when the routine resumes, so it must
// outlive the wait.
Routine WaitThenMark(double waitSeconds, uint64_t& resumedFrame) {
    co_await WaitForSeconds(float(waitSeconds));
    resumedFrame = Time::FrameCount();
}

// framesLater is 0.5 s divided by step, rounded up to whole frames, because a wait can only end on
// a frame.
struct WaitCase {
    double step;
    uint64_t framesLater;
};

class RoutineWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWait, ResumesInTheFirstFrameAtOrPastTheWait) {
    testkit::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    h.Frame(GetParam().step);  // "frame 0": the routine starts inside a frame
    uint64_t started = Time::FrameCount();
    // Zero stands for "not resumed yet"; the frame that resumes the routine comes after the
    // started one, so its count can't be 0.
    uint64_t resumed = 0;
    host->StartCoroutine(WaitThenMark(0.5, resumed));
    // The limit of 100 frames ends the loop if the routine never resumes; the longer case needs
    // 32.
    h.Until([&] { return resumed != 0; }, 100, GetParam().step);
    EXPECT_EQ(resumed - started, GetParam().framesLater);
}

// With 1/64 the steps add up to exactly 0.5 after 32 frames, which tests "at" the wait. With 1/7,
// three frames give about 0.43 and four about 0.57, which tests "past" it.
INSTANTIATE_TEST_SUITE_P(Steps, RoutineWait, ::testing::Values(WaitCase{1.0 / 64, 32}, WaitCase{1.0 / 7, 4}));

TEST(Scheduling, NamedConditionAwaitableReleasesItsCaptureOnce) {
    testkit::Harness h;
    auto shared = std::make_shared<int>(0);
    bool resumed = false;
    auto* host = GameObject::Create("Host")->AddComponent<Recorder>();
    host->StartCoroutine([](std::shared_ptr<int> value, bool& done) -> Routine {
        // The awaitable is a named local, so it stays in the routine's frame across the wait, with
        // the condition's copy of the pointer inside it.
        WaitUntil ready([value] { return *value == 1; });
        co_await ready;
        done = true;
    }(shared, resumed));
    // The condition is still false in this frame, so the routine has to stay suspended and ask
    // again later.
    h.Frame();
    *shared = 1;
    h.Frames(2);
    EXPECT_TRUE(resumed);
    // The routine's parameter and the condition's capture each held a copy. A count of 1 means
    // that both were released when the routine finished, leaving only the test's own pointer.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(Scheduling, CancelledTimedCallNeverRuns) {
    testkit::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int calls = 0, kept = 0;
    TimerId id = host->Invoke([&] { ++calls; }, 0.25f);
    // Same delay as the cancelled call, so its firing shows that 40 frames (0.625 s) were enough
    // and that cancelling by id left the other timer alone.
    host->Invoke([&] { ++kept; }, 0.25f);
    EXPECT_TRUE(host->IsInvoking(id));
    host->CancelInvoke(id);
    h.Frames(40);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(kept, 1);
}

TEST(Scheduling, RepeatingCallAndDeactivationStopsTimersAndRoutines) {
    testkit::Harness h;
    GameObject* go = GameObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    int ticks = 0;
    host->InvokeRepeating([&] { ++ticks; }, 0, 0.25f);
    bool finished = false;
    host->StartCoroutine([](bool& done) -> Routine {
        co_await WaitForSeconds(1);
        done = true;
    }(finished));
    h.Frames(32);  // 0.5 s: fires at 0, 0.25, 0.5
    EXPECT_EQ(ticks, 3);
    // Deactivating drops the timer and the routine for good; activating again doesn't bring them
    // back. Had they survived, the 64 frames below would reach 1.5 s, giving 7 ticks and a
    // finished routine.
    go->SetActive(false);
    go->SetActive(true);
    h.Frames(64);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(finished);
}

// What a component reports as invoking follows its timers through a one-shot firing, a single
// cancel, a deactivation (timers made before it stay dead, timers made after run) and a reset.
TEST(Scheduling, InvokingFollowsFiringCancelsDeactivationAndReset) {
    testkit::Harness h;
    GameObject* go = GameObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    int early = 0, late = 0;
    // A delay of 0 fires in the next frame, after which the id no longer counts as invoking.
    TimerId once = host->Invoke([] {}, 0);
    TimerId before = host->InvokeRepeating([&] { ++early; }, 0.5f, 0.5f);
    h.Frame();
    EXPECT_FALSE(host->IsInvoking(once));
    EXPECT_TRUE(host->IsInvoking(before));
    EXPECT_TRUE(host->IsInvoking());
    go->SetActive(false);
    // The answer changes as soon as the object is deactivated, with no frame in between.
    EXPECT_FALSE(host->IsInvoking(before));
    EXPECT_FALSE(host->IsInvoking());
    go->SetActive(true);
    TimerId after = host->InvokeRepeating([&] { ++late; }, 0.5f, 0.5f);
    // Five seconds is 320 frames, so this call is still pending after the 64 below and keeps the
    // host invoking once the repeating timer is cancelled.
    TimerId single = host->Invoke([] {}, 5);
    EXPECT_TRUE(host->IsInvoking());
    h.Frames(64);
    EXPECT_EQ(early, 0);
    // 64 frames make 1 s, so the timer fires at 0.5 and at 1.0.
    EXPECT_EQ(late, 2);
    host->CancelInvoke(after);
    EXPECT_FALSE(host->IsInvoking(after));
    EXPECT_TRUE(host->IsInvoking());  // the single call still waits
    host->CancelInvoke(single);
    EXPECT_FALSE(host->IsInvoking());
    host->Invoke([] {}, 5);
    // The reset goes through the scheduler, not the host, yet the host must stop reporting the
    // call it had pending.
    Scheduler::Get().Clear();
    EXPECT_FALSE(host->IsInvoking());
}

TEST(Scheduling, TimeScaleZeroStopsGameTimeButNotRealTime) {
    testkit::Harness h;
    h.Frames(4);
    Time::SetTimeScale(0);
    // Baselines are read after the scale is set, so the 64 frames below should add exactly 1 s to
    // the real and unscaled clocks and nothing to game time.
    double game = Time::GameTime(), real = Time::RealtimeSinceStartup(), unscaled = Time::UnscaledTime();
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int scaled = 0, unscaledCalls = 0;
    host->Invoke([&] { ++scaled; }, 0.1f);
    // The last argument puts the delay on unscaled time, so the call is due after 7 frames (0.109
    // s), while the one above waits on a clock that stands still.
    host->Invoke([&] { ++unscaledCalls; }, 0.1f, true);
    h.Frames(64);
    EXPECT_EQ(Time::GameTime(), game);
    EXPECT_EQ(Time::DeltaTime(), 0);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), real + 1.0);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), unscaled + 1.0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaledCalls, 1);
}

TEST(Scheduling, NestedRoutinesAndEndOfFrame) {
    testkit::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> steps;
    auto child = [](std::vector<std::string>& s) -> Routine {
        s.push_back("child begins");
        co_await NextFrame{};
        s.push_back("child ends");
    };
    // This closure captures child by reference and is read again after the routine resumes. That
    // works because both closures are named locals that live until the test ends.
    auto parent = [&](std::vector<std::string>& s) -> Routine {
        s.push_back("parent begins");
        co_await child(s);
        s.push_back("parent resumes");
        co_await WaitForEndOfFrame{};
        s.push_back("end of frame");
    };
    host->StartCoroutine(parent(steps));
    // No frame has run yet: starting the parent runs it, and the child it awaits, up to the
    // child's first co_await.
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "child begins"}));
    h.Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes", "end of frame"}));
}

TEST(Scheduling, ThrowingRoutineIsLoggedAndDropped) {
    testkit::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine([]() -> Routine {
        // Waiting a frame first makes the throw happen inside h.Frames, not inside StartCoroutine.
        // The exception must be caught there, since the test carries on to read the log.
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }());
    h.Frames(3);
    EXPECT_TRUE(h.log.Contains(LogType::Exception, "routine failed"));
}

TEST(Scheduling, RoutineStopsWithItsDestroyedOwner) {
    testkit::Harness h;
    GameObject* go = GameObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    int steps = 0;
    host->StartCoroutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    }(steps));
    h.Frames(2);
    Object::Destroy(go);
    h.Frames(3);
    // One step at the start, two in the first two frames, and one in the frame after Destroy is
    // called.
    EXPECT_EQ(steps, 4);  // the object lives through the frame it was destroyed in
}

TEST(Messages, PostedFromAnotherThreadReachesExactlyOneReceiver) {
    testkit::Harness h;
    Journal().clear();
    auto* first = GameObject::Create("Receiver")->AddComponent<Recorder>();
    first->label = "first";
    auto* second = GameObject::Create("Receiver")->AddComponent<Recorder>();
    second->label = "second";
    std::thread::id deliveredOn;
    std::thread worker([] { Messages::Post("Receiver", "Ping", "hello"); });
    worker.join();
    // Drops what the recorders wrote during setup. The posted message isn't among it, because
    // posting only queues and delivery waits for the frame.
    Journal().clear();
    h.Frame();
    std::vector<std::string> pings;
    for (auto& e : Journal())
        if (e.find("Ping") != std::string::npos) pings.push_back(e);
    // Both objects have the same name; only the one created first gets the message.
    EXPECT_EQ(pings, std::vector<std::string>{"first:Ping(hello)"});

    // A receiver waiting for destruction gets nothing: the next live one does.
    Object::Destroy(first->gameObject());
    Journal().clear();
    // SendNow delivers within the call, without a frame, and returns whether a receiver was found.
    EXPECT_TRUE(Messages::SendNow("Receiver", "Ping", "again"));
    EXPECT_EQ(Journal(), std::vector<std::string>{"second:Ping(again)"});
    EXPECT_FALSE(Messages::SendNow("Nobody", "Ping", "x"));
    (void)deliveredOn;
}

TEST(Messages, AQueuedMessageWithoutAReceiverIsDroppedWithAWarning) {
    testkit::Harness h;
    GameObject::Create("Receiver")->AddComponent<Recorder>()->label = "r";
    GameObject::Create("Sleeping")->AddComponent<Recorder>()->gameObject()->SetActive(false);
    // The warning text only has to occur somewhere in the logged line, so some cases give just the
    // part that matters.
    struct Case {
        const char *object, *method, *warning;
    };
    // The first three cases fail to find an active object; the last finds one that has nothing to
    // receive the method.
    for (const Case& c : {Case{"Nobody", "Ping", "Message Nobody.Ping dropped: no active object named \"Nobody\""},
                          Case{"receiver", "Ping", "no active object named \"receiver\""},  // names are exact
                          Case{"Sleeping", "Ping", "no active object named \"Sleeping\""},
                          Case{"Receiver", "Pong", "Message Receiver.Pong dropped: nothing on \"Receiver\" receives Pong"}}) {
        h.log.Clear();
        Journal().clear();
        Messages::Post(c.object, c.method, "x");
        Messages::Post("Receiver", "Ping", "after");  // the queue goes on
        h.Frame();
        // Exactly one warning: the dropped message causes it, and the delivered one after it adds
        // none.
        EXPECT_EQ(h.log.Count(LogType::Warning), 1) << h.log.Text();
        EXPECT_TRUE(h.log.Contains(LogType::Warning, c.warning)) << h.log.Text();
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r:Ping(after)"), 1) << c.object;
    }
}

}  // namespace
