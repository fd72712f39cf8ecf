// One-shot worker timers: the virtual backend tests use, and the real one the game uses.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/WorkerTimers.h"
#include "engine/testing/Harness.h"

using engine::WorkerTimers;

namespace {

// Tests timers that run an action once after a delay, on two backends. In virtual time nothing
// happens until Advance is called, which fires the due actions on the calling thread, so these
// tests can compare exact orders and times. The real backend fires on a worker thread and is
// covered by the last test, which waits for an answer from there. Timers, backend and virtual time
// are static state, so switching or resetting affects whatever is pending.
class WorkerTimersTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the harness is already in place when virtual
    // time is switched on.
    WorkerTimersTest() { WorkerTimers::UseVirtualTime(true); }
    engine::testkit::Harness h;
    std::vector<std::string> fired;
    void StartNamed(std::int64_t ms, std::string name) {
        // The name is captured by copy because the action runs after this call has returned.
        WorkerTimers::Start(ms, [this, name] { fired.push_back(name); });
    }
};

TEST_F(WorkerTimersTest, DueTimersFireInsideAdvanceInDueOrderTiesInStartOrder) {
    StartNamed(300, "c");
    StartNamed(100, "a1");
    StartNamed(200, "b");
    StartNamed(100, "a2");
    WorkerTimers::Advance(99);
    EXPECT_TRUE(fired.empty());
    WorkerTimers::Advance(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"a1", "a2"}));
    // Moves from 100 to 350 in one step and passes 200 and 300 on the way, so b comes before c
    // although c was started first.
    WorkerTimers::Advance(250);
    EXPECT_EQ(fired, (std::vector<std::string>{"a1", "a2", "b", "c"}));
    EXPECT_EQ(WorkerTimers::VirtualNowMs(), 350);
    EXPECT_EQ(WorkerTimers::PendingCount(), 0);
}

TEST_F(WorkerTimersTest, StopTakesBackOnlyAPendingTimer) {
    auto early = WorkerTimers::Start(10, [this] { fired.push_back("early"); });
    auto stopped = WorkerTimers::Start(20, [this] { fired.push_back("stopped"); });
    EXPECT_TRUE(WorkerTimers::IsPending(stopped));
    EXPECT_TRUE(WorkerTimers::Stop(stopped));
    // True means this call took the timer back, so a second call finds nothing to stop.
    EXPECT_FALSE(WorkerTimers::Stop(stopped));
    WorkerTimers::Advance(30);
    EXPECT_EQ(fired, std::vector<std::string>{"early"});
    EXPECT_FALSE(WorkerTimers::Stop(early));  // already fired
    EXPECT_FALSE(WorkerTimers::IsPending(early));
}

TEST_F(WorkerTimersTest, ActionsMayStartTimersThatFireInTheSameStepAndCannotSpin) {
    int ticks = 0;
    // A named std::function, because the action has to refer to itself to start its successor.
    std::function<void()> tick = [&] {
        ++ticks;
        WorkerTimers::Start(0, tick);  // counts as 1 ms
    };
    WorkerTimers::Start(0, tick);
    WorkerTimers::Advance(10);
    // Ticks fall at 1, 2 and so on up to 10 ms, and the timer due at 11 stays pending. With a true
    // delay of 0 the step would never end.
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(WorkerTimers::PendingCount(), 1);
}

TEST_F(WorkerTimersTest, AThrowingActionIsLoggedAndTheOthersStillFire) {
    // Started first with the same due time, so it throws before the other action has had its turn.
    WorkerTimers::Start(5, [] { throw std::runtime_error("boom"); });
    StartNamed(5, "after");
    WorkerTimers::Advance(5);
    EXPECT_EQ(fired, std::vector<std::string>{"after"});
    EXPECT_TRUE(h.log.Contains(engine::LogType::Exception, "boom"));
}

TEST_F(WorkerTimersTest, SwitchingBackendCancelsPendingTimersAndAdvanceNeedsVirtualTime) {
    StartNamed(5, "lost");
    WorkerTimers::UseVirtualTime(false);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "cancelled"));
    EXPECT_EQ(WorkerTimers::PendingCount(), 0);
    // Past the 5 ms the lost timer needed, yet it only logs a warning, as the real backend is
    // active.
    WorkerTimers::Advance(10);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "needs virtual time"));
    WorkerTimers::UseVirtualTime(true);
    WorkerTimers::Advance(-1);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "negative"));
    EXPECT_TRUE(fired.empty());
}

TEST_F(WorkerTimersTest, TheResetCancelsEverythingAndGoesBackToTheRealBackend) {
    StartNamed(5, "lost");
    // Short of the due time, but it takes virtual time off 0, so the check below shows that the
    // reset clears it.
    WorkerTimers::Advance(2);
    WorkerTimers::Reset();
    EXPECT_FALSE(WorkerTimers::IsVirtualTime());
    EXPECT_EQ(WorkerTimers::VirtualNowMs(), 0);
    EXPECT_EQ(WorkerTimers::PendingCount(), 0);
    EXPECT_TRUE(fired.empty());
}

// The real backend: the action runs on the worker thread. The test blocks on the answer rather
// than sleeping; a far timer is cancelled by the reset without being waited for.
TEST(WorkerTimersRealTest, ActionsRunOnTheWorkerThreadAndTheResetDoesNotWaitForFarTimers) {
    engine::testkit::Harness h;
    // Has to stop the test here: in virtual time nobody would advance the clock and answer.get()
    // would block forever.
    ASSERT_FALSE(WorkerTimers::IsVirtualTime());
    std::promise<std::thread::id> ran;
    auto answer = ran.get_future();
    WorkerTimers::Start(1, [&ran] { ran.set_value(std::this_thread::get_id()); });
    bool farFired = false;
    // One hour, so the test can end quickly only if Reset cancels the timer instead of waiting for
    // it.
    auto far = WorkerTimers::Start(3'600'000, [&farFired] { farFired = true; });
    EXPECT_NE(answer.get(), std::this_thread::get_id());
    EXPECT_TRUE(WorkerTimers::IsPending(far));
    WorkerTimers::Reset();
    EXPECT_FALSE(WorkerTimers::IsPending(far));
    EXPECT_FALSE(farFired);
}

}  // namespace
