// The module's main-thread queue and its one-shot timers.
#include <stdexcept>
#include <thread>

#include "AdTestSupport.h"
#include "engine/core/GameObject.h"

using ads::GHandler;
using ads::Handler;

namespace {

// Checks the path of a delayed action: a worker timer fires off the frame loop and puts the action
// in a queue, and the Handler object runs one queued action per frame on the main thread. Advance
// moves the timers alone, which leaves actions visible in the queue; Wait also lets them run. The
// constructor makes the Handler first, because queued actions stay where they are until one
// exists.
class AdHandlerTest : public adstest::AdModuleTest {
protected:
    AdHandlerTest() { Handler::Instance(); }
    std::vector<std::string> ran;
    // The action runs long after this call has returned, so the name is captured by value. The 100
    // ms delay is shared, and timers queued together fire together.
    void Queue(std::string name) {
        GHandler::WaitForMillSeconds(100, [this, name] { ran.push_back(name); });
    }
};

TEST_F(AdHandlerTest, TheHandlerIsOneKeptObject) {
    Handler* first = Handler::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Handler::Instance(), first);
    EXPECT_EQ(engine::GameObject::Find(Handler::kObjectName), first->gameObject());
}

TEST_F(AdHandlerTest, TimersFiringTogetherRunInConsecutiveFramesInQueueOrder) {
    Queue("a");
    Queue("b");
    Queue("c");
    engine::WorkerTimers::Advance(100);  // all three fire now, off the frame loop
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Handler::QueuedCount(), 3u);
    // If one frame ran two actions, the last entry would already be "b" after the first frame;
    // checking it each time proves one action per frame.
    for (const char* expected : {"a", "b", "c"}) {
        h.Frame();
        EXPECT_EQ(ran.back(), expected);
    }
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(AdHandlerTest, ATimerStoppedBeforeItFiresQueuesNothingOneStoppedAfterStillRuns) {
    auto early = GHandler::WaitForMillSeconds(100, [this] { ran.push_back("stopped in time"); });
    // Stop answers true only while the timer has not fired. Afterwards the action is in the queue,
    // where Stop cannot reach it, so a caller must be ready for it to run.
    EXPECT_TRUE(GHandler::Stop(early));
    auto late = GHandler::WaitForMillSeconds(100, [this] { ran.push_back("fired"); });
    engine::WorkerTimers::Advance(100);
    EXPECT_FALSE(GHandler::Stop(late));  // already queued
    RunQueued();
    EXPECT_EQ(ran, std::vector<std::string>{"fired"});
}

TEST_F(AdHandlerTest, AThrowingActionIsReportedOnceAndTheNextStillRuns) {
    // This timer fires before "after", so the exception comes while more work is still to follow.
    // The action is removed although it failed; otherwise it would be logged again in later
    // frames.
    GHandler::WaitForMillSeconds(10, [] { throw std::runtime_error("action failed"); });
    Queue("after");
    Wait(100);
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
    EXPECT_EQ(h.log.Count(engine::LogType::Exception), 1) << h.log.Text();
}

TEST_F(AdHandlerTest, ActionsMayQueueFurtherWork) {
    GHandler::WaitForMillSeconds(10, [this] {
        ran.push_back("first");
        Queue("second");
    });
    Wait(10);
    // A second wait is needed because the inner 100 ms start only when the first action runs.
    Wait(100);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AdHandlerTest, OffTheMainThreadInstanceNeverCreatesButQueueingWorks) {
    Restart();  // no handler yet
    // A non-null starting value makes the null below a real answer of Instance and not just an
    // unset variable.
    Handler* seen = reinterpret_cast<Handler*>(1);
    std::thread worker([&] {
        seen = Handler::Instance();
        Handler::ExecuteOnMainThread([this] { ran.push_back("from worker"); });
    });
    // Joining first makes the worker's write to seen and its queued action visible here without a
    // race.
    worker.join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(Handler::QueuedCount(), 1u);
    ASSERT_NE(Handler::Instance(), nullptr);  // made on the main thread; the action was waiting
    h.Frame();
    EXPECT_EQ(ran, std::vector<std::string>{"from worker"});
}

TEST_F(AdHandlerTest, ActionsOfAnEarlierRunDoNotRunAfterARestart) {
    Queue("old run");
    // The old action has fired but not run, so it is in the queue at the restart, and the restart
    // must empty it.
    engine::WorkerTimers::Advance(100);
    EXPECT_EQ(Handler::QueuedCount(), 1u);
    Restart();
    Handler::Instance();
    GHandler::WaitForMillSeconds(1, [this] { ran.push_back("new run"); });
    Wait(1);
    EXPECT_EQ(ran, std::vector<std::string>{"new run"});
}

}  // namespace
