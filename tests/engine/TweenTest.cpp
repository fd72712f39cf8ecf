// Tweens: exact ends at any frame rate, loops, kill, targets, time, rotation, curves.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/motion/TweenManager.h"
#include "engine/motion/Tweens.h"
#include "engine/services/Random.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Starts tweens on fresh transforms or plain variables, steps a harness by exact amounts of time
// and checks values, callback counts and what the manager still holds. Frames without a given step
// last 1/64 s, so 16 frames are a quarter second with no rounding; steps of 1/7 s show that ends
// are exact even when a frame overshoots. Each test makes its harness first, before any object or
// tween. Callbacks capture the test's locals by reference, so counts can be read straight after
// the frames. The last tests cover curves, alone and as an ease.
Transform* NewTransform(const char* name = "T") { return GameObject::Create(name)->transform(); }

struct EndCase {
    double step;
    Ease ease;
};

class TweenEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(TweenEnd, ScaleEndsExactlyOnItsEndValueAndCompletesOnce) {
    testkit::Harness h;
    Transform* t = NewTransform();
    int completes = 0;
    Tweens::DoScale(t, 2.f, 1.f).SetEase(GetParam().ease).OnComplete([&] { ++completes; });
    // Frames needed to reach the 1 s duration: 64, 7 or 60 for the steps used.
    int frames = int(std::ceil(1.0 / GetParam().step));
    // One frame short of the end, for example 6/7 s, the tween must be live and not yet completed.
    h.Frames(frames - 1, GetParam().step);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // Twenty frames allow for rounding in the summed time, and would show a second completion if
    // there were one.
    h.Frames(20, GetParam().step);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// OutBack and OutElastic go beyond the end value on the way, so they show that the last step sets
// the end value itself.
INSTANTIATE_TEST_SUITE_P(Steps, TweenEnd,
                         ::testing::Values(EndCase{1.0 / 64, Ease::Linear}, EndCase{1.0 / 7, Ease::Linear},
                                           EndCase{1.0 / 7, Ease::OutBack}, EndCase{1.0 / 7, Ease::OutElastic},
                                           EndCase{1.0 / 60, Ease::InOutBounce}));

struct LoopCase {
    LoopType type;
    float atOneLoop;  // the play head exactly on the loop boundary is the start of the second loop
    float endScale;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, TwoLoopsEndWhereTheLoopTypeSays) {
    testkit::Harness h;
    Transform* t = NewTransform();
    int steps = 0, completes = 0;
    Tweens::DoScale(t, 2.f, 0.5f).SetEase(Ease::Linear).SetLoops(2, GetParam().type)
        .OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    // 32 frames are 0.5 s, exactly one loop.
    h.Frames(32);
    EXPECT_EQ(t->localScale().x, GetParam().atOneLoop);
    h.Frames(40, 1.0 / 7);
    EXPECT_EQ(t->localScale().x, GetParam().endScale);
    // The step callback runs for the last loop as well, beside the completion.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

// The scale goes from 1 to 2. Restart is back at 1 after one loop and ends on 2; Yoyo is at 2 and
// returns to 1; Incremental adds the same 1 again, from 2 to 3.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 1.f, 2.f}, LoopCase{LoopType::Yoyo, 2.f, 1.f},
                                           LoopCase{LoopType::Incremental, 2.f, 3.f}));

TEST(Tween, LeftOverTimeCarriesIntoTheNextLoop) {
    testkit::Harness h;
    Transform* t = NewTransform();
    Tweens::DoLocalMoveX(t, 1.f, 0.25f).SetEase(Ease::Linear).SetLoops(-1);
    h.Frame(0.375);  // one loop and a half
    // 0.375 - 0.25 leaves 0.125 s, half of the second loop. Dropping the rest at the loop's end
    // would leave x on a boundary value.
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST(Tween, KillWithoutCompleteRunsNoCompletionAndWithCompleteJumpsToTheEnd) {
    testkit::Harness h;
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    int completes = 0, kills = 0;
    auto count = [&] { ++completes; };
    Tweens::DoLocalMoveX(a, 10.f, 1.f).OnComplete(count).OnKill([&] { ++kills; });
    h.Frames(16);
    // Taken before the kill, to show that the value stays where it was and does not jump.
    float mid = a->localPosition().x;
    EXPECT_EQ(Tweens::Kill(a), 1);
    h.Frames(80);
    EXPECT_EQ(a->localPosition().x, mid);
    EXPECT_EQ(completes, 0);
    // OnKill runs even when the tween is killed without completing.
    EXPECT_EQ(kills, 1);

    Tweens::DoLocalMoveX(b, 10.f, 1.f).OnComplete(count);
    Tweens::DoScale(b, 3.f, 1.f).SetDelay(0.5f).OnComplete(count);  // still in its delay
    Tweens::DoScale(a, 5.f, 1.f).OnComplete(count);                 // another target
    h.Frames(16);
    // Completing also reaches the tween still in its delay: the wait is skipped and the scale goes
    // straight to 3. The count is 2, as the tween of A has another target.
    EXPECT_EQ(Tweens::Kill(b, true), 2);
    EXPECT_EQ(b->localPosition().x, 10.f);
    EXPECT_EQ(b->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(completes, 2);
    // 16 + 80 frames are 1.5 s, enough for the 1 s tween of A to finish.
    h.Frames(80);
    EXPECT_EQ(completes, 3);  // only the tween of A finished on its own
    EXPECT_EQ(Tweens::Kill(b, true), 0);
}

// Kill reaches the tweens live at the call, each as it is when reached, whatever their callbacks do.
TEST(Tween, KillReachesTheTweensLiveAtTheCallWhateverTheirCallbacksDo) {
    testkit::Harness h;
    Transform* t = NewTransform();
    int kills = 0;

    // A callback starts a tween on the same target: that one plays on.
    Tweens::DoScale(t, 2.f, 1.f).OnKill([&] { Tweens::DoLocalMoveX(t, 5.f, 1.f); });
    // The move started inside the callback is neither killed nor counted, although it has the same
    // target.
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // 80 frames are 1.25 s, so the new 1 s tween runs to its end.
    h.Frames(80);
    EXPECT_EQ(t->localPosition().x, 5.f);

    // A callback kills a later tween of the target: killed once, not counted by this Kill.
    Tween later;
    // The handle is captured by reference because it is only assigned on the next line, before the
    // kill runs the callback.
    Tweens::DoScale(t, 3.f, 1.f).OnKill([&] { later.Kill(); });
    later = Tweens::DoLocalMoveX(t, 0.f, 1.f).OnKill([&] { ++kills; });
    // The scale alone is counted: the move was already dead when the kill got to it.
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // A callback drops every tween and starts two on the target: nothing more is reached.
    Tweens::DoScale(t, 4.f, 1.f).OnKill([&] {
        // Clears the manager while Kill is still going through its tweens, so Kill must not rely
        // on what it held before the callback.
        TweenManager::Get().Clear();
        Tweens::DoLocalMoveX(t, 7.f, 1.f);
        Tweens::DoScale(t, 1.f, 1.f);
    });
    Tweens::DoLocalMoveX(t, 1.f, 1.f).OnKill([&] { ++kills; });
    EXPECT_EQ(Tweens::Kill(t), 1);
    // Still 1 from the part above: the move dropped by Clear did not run its OnKill.
    EXPECT_EQ(kills, 1);
    // The two tweens begun after the Clear survive, though they have the killed target.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    h.Frames(80);
    EXPECT_EQ(t->localPosition().x, 7.f);
}

// A kill by target skips the tweens only when none was given that target: a retarget moves the
// tween to its new target, a freed tween no longer counts, and more targets than the skip's
// slots all stay found.
TEST(Tween, KillByTargetFindsEveryTweenOfTheTargetHowEverTheTargetsWereSet) {
    testkit::Harness h;
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    // DoScale gives the tween the target a; SetTarget replaces it, so afterwards only b finds the
    // tween.
    Tweens::DoScale(a, 2.f, 1.f).SetTarget(b);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_EQ(Tweens::Kill(b), 1);

    Tweens::DoScale(a, 2.f, 1.f);
    EXPECT_EQ(Tweens::Kill(a), 1);
    h.Frames(2);  // the killed tween is dropped and freed
    EXPECT_EQ(Tweens::Kill(a), 0);
    // A new tween on a target whose earlier one was freed must be found again by every call that
    // takes a target.
    Tweens::DoLocalMoveX(a, 3.f, 1.f);
    EXPECT_EQ(Tweens::Pause(a), 1);
    EXPECT_EQ(Tweens::Play(a), 1);
    EXPECT_EQ(Tweens::Kill(a), 1);

    std::vector<Transform*> many;
    // 600 targets, each with one tween of its own. The few frames run below are far less than the
    // 1 s duration, so none ends by itself.
    for (int i = 0; i < 600; ++i) {
        many.push_back(NewTransform());
        Tweens::DoLocalMoveY(many.back(), 1.f, 1.f);
    }
    h.Frames(2);
    // Kills the even ones only, leaving 300 live among the freed.
    for (size_t i = 0; i < many.size(); i += 2) EXPECT_EQ(Tweens::Kill(many[i]), 1) << i;
    h.Frames(2);
    // i % 2 is the expected count: 0 for the even ones killed above, 1 for the odd ones that must
    // still be found.
    for (size_t i = 0; i < many.size(); ++i) EXPECT_EQ(Tweens::Kill(many[i]), i % 2) << i;
}

TEST(Tween, HandleControlsPauseRestartAndComplete) {
    testkit::Harness h;
    Transform* t = NewTransform();
    int completes = 0;
    // With auto-kill off the tween outlives its completion, which the Complete and Restart steps
    // below need.
    Tween tw = Tweens::DoLocalMoveX(t, 4.f, 1.f).SetEase(Ease::Linear).SetAutoKill(false).SetId("slide")
                   .OnComplete([&] { ++completes; });
    h.Frames(16);
    // Found by its id here, and by its target in the Play call below.
    EXPECT_EQ(Tweens::Pause("slide"), 1);
    EXPECT_FALSE(tw.IsPlaying());
    // These 16 frames pass while paused: x stays at 1 and the elapsed time at 0.25 s.
    h.Frames(16);
    EXPECT_EQ(t->localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(tw.Elapsed(), 0.25f);
    EXPECT_EQ(Tweens::Play(t), 1);
    // Goes on from 0.25 s to 0.5 s, half of the way to 4.
    h.Frames(16);
    EXPECT_EQ(t->localPosition().x, 2.f);
    tw.Complete();
    EXPECT_EQ(t->localPosition().x, 4.f);
    EXPECT_TRUE(tw.IsActive());  // auto-kill off: waits for a restart
    // Puts the start value back at once, with no frame needed.
    tw.Restart();
    EXPECT_EQ(t->localPosition().x, 0.f);
    h.Frames(70);
    EXPECT_EQ(t->localPosition().x, 4.f);
    // One completion from Complete() and one from the run after the restart.
    EXPECT_EQ(completes, 2);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

// The ways the target can go. DestroyComponentOwner destroys the parent, so the target goes along
// as its child.
enum class Removal { Destroy, DestroyComponentOwner, DestroyImmediate };

class TweenTargetGone : public ::testing::TestWithParam<Removal> {};

TEST_P(TweenTargetGone, TweenStopsSilently) {
    testkit::Harness h;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Moved", parent->transform());
    int calls = 0;
    auto count = [&] { ++calls; };
    // One counter for update, complete and kill, so a call of any kind after the removal shows.
    Tween tw = Tweens::DoMove(go->transform(), {5, 5, 0}, 1.f).OnUpdate(count).OnComplete(count).OnKill(count);
    // The last argument ties the delayed call to the object, so it must end with it although it
    // changes no value.
    Tween call = Tweens::DelayedCall(0.5f, count, go);
    h.Frames(8);
    // The updates of the first 8 frames have been counted; from zero, only calls after the removal
    // show. The delayed call is not due until 0.5 s.
    calls = 0;
    switch (GetParam()) {
    case Removal::Destroy: Object::Destroy(go); break;
    case Removal::DestroyComponentOwner: Object::Destroy(parent); break;
    case Removal::DestroyImmediate: Object::DestroyImmediate(go); break;
    }
    // 1.25 s, past the end of both, so anything still live would have called back.
    h.Frames(80);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TweenTargetGone,
                         ::testing::Values(Removal::Destroy, Removal::DestroyComponentOwner, Removal::DestroyImmediate));

TEST(Tween, UnscaledTweenRunsAtTimeScaleZero) {
    testkit::Harness h;
    Transform* scaled = NewTransform("Scaled");
    Transform* unscaled = NewTransform("Unscaled");
    bool called = false;
    // The time scale is global, so the test sets it back to 1 at the end.
    Time::SetTimeScale(0);
    Tweens::DoScale(scaled, 2.f, 0.5f);
    // SetUpdate(true) makes the tween follow unscaled time, which goes on at scale 0.
    Tweens::DoScale(unscaled, 2.f, 0.5f).SetUpdate(true);
    Tweens::DelayedCall(0.25f, [&] { called = true; }).SetUpdate(true);
    h.Frames(40);
    EXPECT_EQ(scaled->localScale().x, 1.f);
    EXPECT_EQ(unscaled->localScale().x, 2.f);
    EXPECT_TRUE(called);
    Time::SetTimeScale(1);
}

TEST(Tween, FullAngleRotationTurnsThroughEveryAngleWhileTheShortWayDoesNot) {
    testkit::Harness h;
    Transform* full = NewTransform("Full");
    Transform* shortWay = NewTransform("Short");
    // 720 degrees is two whole turns and the same pose as 0. Only FastBeyond360 goes through the
    // angles between; the default mode sees nothing to turn.
    Tweens::DoLocalRotate(full, {0, 0, 720}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tweens::DoLocalRotate(shortWay, {0, 0, 720}, 1.f).SetEase(Ease::Linear);
    float turned = 0, largestStep = 0, shortTurned = 0;
    float last = full->localEulerAngles().z;
    for (int i = 0; i < 64; ++i) {
        h.Frame();
        float now = full->localEulerAngles().z;
        // Undoes the jump where the angle wraps: from 348.75 to 0 the difference is -348.75, and
        // the remainder by 360 gives the real step of 11.25. This works while a step is under half
        // a turn.
        float step = std::remainder(now - last, 360.f);
        turned += step;
        largestStep = std::max(largestStep, std::fabs(step));
        last = now;
        // Counts the frames in which the short way is off zero, which must be none.
        shortTurned += std::fabs(shortWay->localEulerAngles().z) < 1e-3f ? 0 : 1;
        if (i == 15) {
            EXPECT_NEAR(now, 180.f, 1e-3f);  // a quarter of the way: half a turn
        }
    }
    EXPECT_NEAR(turned, 720.f, 1e-2f);
    // 720 / 64 = 11.25 degrees a frame; a skipped turn or an uneven step would make the largest
    // one bigger.
    EXPECT_NEAR(largestStep, 720.f / 64, 1e-2f);
    EXPECT_EQ(shortTurned, 0);
    EXPECT_TRUE(full->localRotation().Approximately(Quaternion::Identity()));
}

TEST(Tween, ValueTweensOfEachTypeEndOnTheirValues) {
    testkit::Harness h;
    int score = 0, updates = 0;
    float f = 0;
    Vector2 v2;
    Color c = Color::Black();
    // Names the type int, so the setter gets whole numbers.
    Tweens::To<int>([&] { return score; }, [&](int v) { score = v; }, 100, 0.5f).OnUpdate([&] { ++updates; });
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 0.7f, 0.5f);
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{3, -1}, 0.5f);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color(0.1f, 0.2f, 0.3f, 0.4f), 0.5f);
    h.Frame();
    EXPECT_GT(score, 0);
    h.Frames(40);
    EXPECT_EQ(score, 100);
    // 0.5 s at 1/64 s a frame is 32 updates; the 9 frames after the end add none.
    EXPECT_EQ(updates, 32);
    EXPECT_EQ(f, 0.7f);
    EXPECT_EQ(v2, Vector2(3, -1));
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(Tween, SnappedMoveSetsWholeUnitsOnly) {
    testkit::Harness h;
    Transform* t = NewTransform();
    bool whole = true;
    Tweens::DoLocalMoveY(t, 7.f, 0.5f, true).OnUpdate([&] {
        // Once false it stays false, so a single update with a fraction fails the test.
        whole = whole && t->localPosition().y == std::round(t->localPosition().y);
    });
    h.Frames(40);
    EXPECT_TRUE(whole);
    EXPECT_EQ(t->localPosition().y, 7.f);
}

TEST(Tween, ShakeReturnsToItsStartAndRepeatsWithTheSameSeed) {
    testkit::Harness h;
    auto run = [&] {
        // The shake draws from the shared random generator, so each run sets the same seed before
        // it starts its tween.
        Random::InitState(42);
        Transform* t = NewTransform();
        t->SetLocalPosition({1, 2, 0});
        std::vector<Vector3> seen;
        Tweens::DoShakePosition(t, 0.5f, 3.f).OnUpdate([&] { seen.push_back(t->localPosition()); });
        h.Frames(40);
        // EXPECT, because ASSERT returns without a value and would not compile in a lambda that
        // returns a vector.
        EXPECT_EQ(t->localPosition(), Vector3(1, 2, 0));
        return seen;
    };
    auto first = run();
    auto second = run();
    // ASSERT, because first[10] is read below: 0.5 s gives 32 samples.
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first, second);
    // Shows that the shake did move; two runs that stood still would be equal as well.
    EXPECT_NE(first[10], Vector3(1, 2, 0));
}

TEST(Tween, PathPassesThroughItsPointsAtConstantSpeed) {
    testkit::Harness h;
    Transform* line = NewTransform("Line");
    Transform* curve = NewTransform("Curve");
    std::vector<Vector3> points{{1, 0, 0}, {1, 3, 0}};  // lengths 1 and 3
    Tweens::DoPath(line, points, 1.f).SetEase(Ease::Linear);
    Tweens::DoPath(curve, points, 1.f, PathType::CatmullRom).SetEase(Ease::Linear);
    h.Frames(16);  // a quarter of the length: the corner
    // Time shared by length puts the corner at 1 / (1 + 3) of the duration. An equal share for
    // each segment would have x only halfway to the corner here.
    EXPECT_NEAR(line->position().x, 1.f, 1e-5f);
    EXPECT_NEAR(line->position().y, 0.f, 1e-5f);
    h.Frames(48);
    EXPECT_EQ(line->position(), Vector3(1, 3, 0));
    EXPECT_EQ(curve->position(), Vector3(1, 3, 0));
}

TEST(Tween, PunchScaleSpringsAndEndsOnTheStartScale) {
    testkit::Harness h;
    Transform* t = NewTransform();
    float largest = 0;
    Tweens::DoPunchScale(t, {0.5f, 0.5f, 0}, 0.5f).OnUpdate([&] { largest = std::max(largest, t->localScale().x); });
    h.Frames(40);
    // The scale must rise well above its start of 1 on the way, or ending on 1 would prove
    // nothing.
    EXPECT_GT(largest, 1.2f);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
}

TEST(Tween, ACallbackCanRestartItsOwnTween) {
    testkit::Harness h;
    Transform* t = NewTransform();
    int completes = 0;
    // Declared before the tween is made, so the callback can capture it and finds the assigned
    // handle when it runs.
    Tween tw;
    tw = Tweens::DoScale(t, 2.f, 0.25f).OnComplete([&] {
        // Restarts after the first and second completion; the third lets the tween end.
        if (++completes < 3) tw.Restart();
    });
    // Three runs of 0.25 s take 48 frames; 100 leave room to show that no fourth run follows.
    h.Frames(100);
    EXPECT_EQ(completes, 3);
    // Auto-kill is on, yet a restart inside the completion keeps the tween alive; it goes only
    // after the third run.
    EXPECT_FALSE(tw.IsActive());
}

TEST(Tween, AThrowingSetterIsLoggedAndKilledWhileOthersGoOn) {
    testkit::Harness h;
    Transform* t = NewTransform();
    // The setter takes values up to 0.5 and throws on the first one above, so the error comes in
    // the middle of the run.
    Tweens::To([] { return 0.f; }, [](float v) { if (v > 0.5f) throw std::runtime_error("bad setter"); }, 1.f, 0.5f);
    Tweens::DoScale(t, 2.f, 0.5f);
    h.Frames(40);
    EXPECT_TRUE(h.log.Contains(LogType::Exception, "bad setter"));
    // The tween started after the throwing one still gets its updates and reaches its end.
    EXPECT_EQ(t->localScale().x, 2.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, ResetDropsEveryTweenWithoutCallbacks) {
    testkit::Harness h;
    int calls = 0;
    Tween tw = Tweens::DoScale(NewTransform(), 2.f, 1.f).OnKill([&] { ++calls; }).OnComplete([&] { ++calls; });
    h.Frames(4);
    // Unlike Kill, the reset runs neither OnKill nor OnComplete, and handles to the dropped tweens
    // turn inactive.
    ResetRegistry::ResetAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(tw.IsActive());
    h.Frames(80);
    EXPECT_EQ(calls, 0);
}

TEST(AnimationCurve, HoldsItsEndValuesAndInterpolatesByMode) {
    AnimationCurve smooth({{0, 0}, {0.5f, 1}}, AnimationCurve::Interpolation::Smooth);
    EXPECT_EQ(smooth.Evaluate(-1), 0.f);
    // 0.75 lies after the last key at 0.5, so that key's value is held.
    EXPECT_EQ(smooth.Evaluate(0.75f), 1.f);
    EXPECT_EQ(smooth.Evaluate(5), 1.f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.5f);  // flat ends: symmetric around the middle
    AnimationCurve line({{0, 0}, {1, 2}, {2, 2}}, AnimationCurve::Interpolation::Linear);
    // A quarter of the way from 0 to 2 is 0.5; between the two keys of value 2 the curve stays
    // flat.
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 2.f);
    // The infinite value in the first key makes a step: 0 is held until the next key at 1.
    AnimationCurve step({{0, 0, 0, INFINITY}, {1, 1}});
    EXPECT_EQ(step.Evaluate(0.9f), 0.f);
    // A curve without keys gives 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
}

TEST(AnimationCurve, AsAnEaseShapesATween) {
    testkit::Harness h;
    Transform* t = NewTransform();
    // Reaches the end at half time and holds it.
    Tweens::DoLocalMoveX(t, 8.f, 1.f).SetEase(AnimationCurve::Linear(0, 0, 0.5f, 1));
    // At 0.25 s the curve is halfway to its key at 0.5 s, so x is half of 8.
    h.Frames(16);
    EXPECT_FLOAT_EQ(t->localPosition().x, 4.f);
    h.Frames(16);
    EXPECT_EQ(t->localPosition().x, 8.f);
    h.Frames(16);
    EXPECT_EQ(t->localPosition().x, 8.f);
}

}  // namespace
