// The event bus: subscription order, duplicates, changes queued during a dispatch, inner
// dispatches, and a handler that throws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/UGameDataChanedEvent.h"
#include "framework/UGameEventDispatcher.h"

namespace {

class UGameEventDispatcherTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    std::vector<std::string> calls;

    // A handler that records its name.
    OnEvent Recorder(std::string name) {
        return OnEvent([this, name](void*, UGameEvent&) { calls.push_back(name); });
    }
    void Dispatch(const std::string& tag) {
        UGameEvent evt(tag);
        UGameEventDispatcher::dispatcherEvent(nullptr, &evt);
    }
};

TEST_F(UGameEventDispatcherTest, HandlersRunInSubscriptionOrderOncePerDispatchWithSenderAndEvent) {
    OnEvent a = Recorder("a"), b = Recorder("b");
    UGameEventDispatcher::addListener("t", a);
    UGameEventDispatcher::addListener("t", b);
    UGameEventDispatcher::addListener("t", a);  // a copy of the same handler: kept once
    EXPECT_EQ(UGameEventDispatcher::ListenerCount("t"), 2);

    int sender = 0;
    int seenId = -1;
    void* seenSender = nullptr;
    OnEvent data([&](void* s, UGameEvent& e) {
        seenSender = s;
        seenId = static_cast<UGameDataChanedEvent&>(e).dataId;
    });
    UGameEventDispatcher::addListener(UGameDataChanedEvent::EVENT_TAG, data);

    Dispatch("t");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    UGameDataChanedEvent changed(7);
    EXPECT_EQ(changed.TAG, "LGameDataChanedEvent");
    UGameEventDispatcher::dispatcherEvent(&sender, &changed);
    EXPECT_EQ(seenSender, &sender);
    EXPECT_EQ(seenId, 7);

    UGameEventDispatcher::dispatcherEvent(nullptr, nullptr);  // nothing
    UGameEventDispatcher::removeListener("t", a);
    calls.clear();
    Dispatch("t");
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(UGameEventDispatcherTest, HandlerAddedDuringADispatchRunsFromTheNextOne) {
    OnEvent late = Recorder("late");
    OnEvent adder([&](void*, UGameEvent&) {
        calls.push_back("adder");
        UGameEventDispatcher::addListener("t", late);
    });
    UGameEventDispatcher::addListener("t", adder);
    Dispatch("t");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    calls.clear();
    Dispatch("t");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}));
}

TEST_F(UGameEventDispatcherTest, AddsApplyBeforeRemovesWhateverTheirOrderInADispatch) {
    for (bool addFirst : {true, false}) {
        const std::string tag = addFirst ? "add then remove" : "remove then add";
        SCOPED_TRACE(tag);
        OnEvent other = Recorder("other");
        OnEvent changer([&](void*, UGameEvent&) {
            if (addFirst) UGameEventDispatcher::addListener(tag, other);
            UGameEventDispatcher::removeListener(tag, other);
            if (!addFirst) UGameEventDispatcher::addListener(tag, other);
        });
        UGameEventDispatcher::addListener(tag, changer);
        Dispatch(tag);
        EXPECT_EQ(UGameEventDispatcher::ListenerCount(tag), 1);  // other ends up removed
    }
}

// An inner dispatch ends by clearing the flag: a removal later in the outer dispatch applies at
// once, so the removed handler is not reached by the rest of the outer dispatch. Without the inner
// dispatch the removal waits and the handler still runs.
TEST_F(UGameEventDispatcherTest, InnerDispatchMakesLaterChangesOfTheOuterOneApplyAtOnce) {
    struct Case {
        bool inner;
        std::vector<std::string> outer;
    };
    for (const Case& c : {Case{true, {"first", "second"}}, Case{false, {"first", "second", "third"}}}) {
        const std::string tag = c.inner ? "with inner dispatch" : "without";
        SCOPED_TRACE(tag);
        calls.clear();
        OnEvent second = Recorder("second"), third = Recorder("third");
        OnEvent first([&](void*, UGameEvent&) {
            calls.push_back("first");
            if (c.inner) Dispatch("elsewhere");
            EXPECT_EQ(UGameEventDispatcher::IsDispatching(), !c.inner);
            UGameEventDispatcher::removeListener(tag, third);
        });
        UGameEventDispatcher::addListener(tag, first);
        UGameEventDispatcher::addListener(tag, second);
        UGameEventDispatcher::addListener(tag, third);
        Dispatch(tag);
        EXPECT_EQ(calls, c.outer);
        EXPECT_EQ(UGameEventDispatcher::ListenerCount(tag), 2);
    }
}

TEST_F(UGameEventDispatcherTest, DispatchOfAnUnknownTagStillAppliesPendingChanges) {
    OnEvent late = Recorder("late");
    int countAfterInner = -1;
    OnEvent outer([&](void*, UGameEvent&) {
        UGameEventDispatcher::addListener("t", late);  // queued
        Dispatch("nobody");                              // applies the queue
        countAfterInner = UGameEventDispatcher::ListenerCount("t");
    });
    UGameEventDispatcher::addListener("t", outer);
    Dispatch("t");
    EXPECT_EQ(countAfterInner, 2);
    EXPECT_TRUE(calls.empty());  // the outer loop ends at the length it started with
}

TEST_F(UGameEventDispatcherTest, ThrowingHandlerReachesTheCallerAfterTheBusIsSettledAndCanBeRemoved) {
    OnEvent late = Recorder("late");
    int failures = 0;
    OnEvent failing([&](void*, UGameEvent&) {
        ++failures;
        UGameEventDispatcher::addListener("t", late);
        throw std::runtime_error("handler failed");
    });
    OnEvent after = Recorder("after");
    UGameEventDispatcher::addListener("t", failing);
    UGameEventDispatcher::addListener("t", after);

    EXPECT_THROW(Dispatch("t"), std::runtime_error);
    EXPECT_TRUE(calls.empty());  // the failure ended the dispatch
    EXPECT_FALSE(UGameEventDispatcher::IsDispatching());
    EXPECT_EQ(UGameEventDispatcher::ListenerCount("t"), 3);  // the queued add applied

    UGameEventDispatcher::removeListener("t", failing);  // at once: no dispatch is running
    EXPECT_EQ(UGameEventDispatcher::ListenerCount("t"), 2);
    EXPECT_NO_THROW(Dispatch("t"));
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "late"}));
    EXPECT_EQ(failures, 1);
}

}  // namespace
