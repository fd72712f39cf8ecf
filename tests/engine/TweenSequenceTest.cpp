// Sequences: timeline placement, callbacks, loops, nesting, building rules.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tweens.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Builds sequences from tweens, gaps and callbacks, steps the harness by known amounts of time and
// checks values and call counts at chosen points. Most tests stop exactly on a boundary with 1/64
// s frames, which add up without rounding, then run far past the end with coarse steps to show
// that the end state does not depend on the frame rate. A sequence is built in full before the
// first frame, as it takes no changes once started. The tween manager is shared, so several tests
// end by checking that it holds nothing.
class SequenceLoops : public ::testing::TestWithParam<double> {};

TEST_P(SequenceLoops, IntervalAndCallbackLoopTwiceAndEndExact) {
    testkit::Harness h;
    Transform* t = GameObject::Create("T")->transform();
    int calls = 0, completes = 0;
    // One loop lasts 0.5 + 0.25 = 0.75 s, with the callback at its very end.
    Tweens::NewSequence()
        .Append(Tweens::DoScale(t, 2.f, 0.5f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { ++calls; })
        .SetLoops(2)
        .OnComplete([&] { ++completes; });
    // Lands after 0.75 s but before 1.5 s at every step: 49 frames of 1/64 s give about 0.77 s, 2
    // frames of 0.5 s give 1 s.
    h.Frames(int(0.75 / GetParam()) + 1, GetParam());
    EXPECT_EQ(calls, 1);
    // Now past 1.5 s at every step, with at least 1 s more: the 0.5 s step has reached 3 s.
    h.Frames(int(1.0 / GetParam()) + 2, GetParam());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, SequenceLoops, ::testing::Values(1.0 / 64, 1.0 / 7, 0.5));

TEST(Sequence, CallbacksRunAtTheirTimeAtAFineStep) {
    testkit::Harness h;
    std::vector<int> at;
    // Before the prepend the callbacks sit at 0.25 s and 0.5 s. Prepending 0.25 s moves everything
    // already placed, so they run at 0.5 s and 0.75 s.
    Tweens::NewSequence()
        .AppendInterval(0.25f)
        .AppendCallback([&] { at.push_back(int(Time::FrameCount())); })
        .InsertCallback(0.5f, [&] { at.push_back(int(Time::FrameCount())); })
        .PrependInterval(0.25f);
    // Callback frames are compared with this one, so the test does not depend on where the frame
    // count begins.
    int start = int(Time::FrameCount());
    h.Frames(64);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0] - start, 32);  // 0.5 s
    EXPECT_EQ(at[1] - start, 48);  // 0.75 s
}

TEST(Sequence, JoinAndInsertPlaceTweensOnOneTimeline) {
    testkit::Harness h;
    Transform* t = GameObject::Create("T")->transform();
    // Join starts with the tween appended before it, at 0. Insert uses a time on the whole
    // timeline, 0.5 to 1 s, so the duration stays 1 s.
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::DoLocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear))
                     .Join(Tweens::DoLocalMoveY(t, 2.f, 1.f).SetEase(Ease::Linear))
                     .Insert(0.5f, Tweens::DoScale(t, 3.f, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    // At 0.5 s both moves are half done, while the inserted scale is only at its start and still
    // 1.
    h.Frames(32);
    EXPECT_EQ(t->localPosition(), Vector3(0.5f, 1, 0));
    EXPECT_EQ(t->localScale().x, 1.f);
    h.Frames(32);
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(t->localScale().x, 3.f);
}

TEST(Sequence, NestedSequenceAndLaterTweensOfOneValueChain) {
    testkit::Harness h;
    Transform* t = GameObject::Create("T")->transform();
    int innerDone = 0;
    // The second move must start from the 2 the first one leaves, not from the 0 that x had when
    // the sequence was built.
    Sequence inner = Tweens::NewSequence()
                         .Append(Tweens::DoLocalMoveX(t, 2.f, 0.25f))
                         .Append(Tweens::DoLocalMoveX(t, 5.f, 0.25f).OnComplete([&] { ++innerDone; }));
    // The inner sequence takes 0.5 s and the move after it 0.5 s, so two loops last 2 s.
    Tweens::NewSequence().Append(inner).Append(Tweens::DoLocalMoveX(t, -1.f, 0.5f)).SetLoops(2);
    h.Frames(16);
    EXPECT_EQ(t->localPosition().x, 2.f);
    h.Frames(16);
    EXPECT_EQ(t->localPosition().x, 5.f);
    h.Frames(32 + 64, 1.0 / 7);
    EXPECT_EQ(t->localPosition().x, -1.f);
    // The inner tween completes once in each loop of the outer sequence.
    EXPECT_EQ(innerDone, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Sequence, YoyoPlaysBackToTheStartWithoutRunningCallbacksBackwards) {
    testkit::Harness h;
    Transform* t = GameObject::Create("T")->transform();
    int calls = 0;
    Tweens::NewSequence()
        .Append(Tweens::DoLocalMoveX(t, 2.f, 0.5f))
        .AppendCallback([&] { ++calls; })
        .Append(Tweens::DoScale(t, 2.f, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    // 64 frames are 1 s, the turning point: both tweens are at their ends and the callback at 0.5
    // s has run.
    h.Frames(64);
    EXPECT_EQ(t->localPosition().x, 2.f);
    EXPECT_EQ(t->localScale().x, 2.f);
    h.Frames(80, 1.0 / 7);
    EXPECT_EQ(t->localPosition().x, 0.f);
    EXPECT_EQ(t->localScale().x, 1.f);
    // The way back passes 0.5 s again, but the callback does not run a second time.
    EXPECT_EQ(calls, 1);
}

TEST(Sequence, RejectsStartedTweensAndChangesAfterItStarted) {
    testkit::Harness h;
    Transform* t = GameObject::Create("T")->transform();
    Tween running = Tweens::DoScale(t, 2.f, 1.f);
    h.Frame();
    // The started tween is refused, yet the chain goes on: only the interval counts, so the
    // duration is 1 s and not 2.
    Sequence s = Tweens::NewSequence().Append(running).AppendInterval(1.f);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "already started"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    EXPECT_TRUE(running.IsPlaying());  // untouched, still the manager's
    h.Frame();
    // The sequence itself has started by now, so this is the second error and the duration stays
    // as it was.
    s.AppendInterval(1.f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    // Appending a sequence to itself is refused too, the third error.
    s.Append(s);
    EXPECT_EQ(h.log.Count(LogType::Error), 3);
}

TEST(Sequence, KillByTargetLeavesInnerTweensToTheirSequence) {
    testkit::Harness h;
    Transform* t = GameObject::Create("T")->transform();
    Sequence s = Tweens::NewSequence().Append(Tweens::DoScale(t, 2.f, 0.5f));
    // A tween inside a sequence is not found by its target, so this kills nothing.
    EXPECT_EQ(Tweens::Kill(t), 0);
    s.SetTarget(t);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // With its own target the sequence is found, and it counts as one. Completing it carries the
    // inner scale to 2 though no frame has run.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_EQ(t->localScale().x, 2.f);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
