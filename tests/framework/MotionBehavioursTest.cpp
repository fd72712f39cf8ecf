// Motion components and the tween helper: fly, self-destroy, jelly, rotate, scale pulse, shake,
// follow, animator and trail reset.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/TrailRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tweens.h"
#include "engine/testing/Harness.h"
#include "framework/ButtonShakeCmpt.h"
#include "framework/DoRotate.h"
#include "framework/FlyAnim.h"
#include "framework/JellyAnim.h"
#include "framework/Rotate.h"
#include "framework/ScaleAnim.h"
#include "framework/TavroAnimator.h"
#include "framework/TavroFollow.h"
#include "framework/TavroLookAt.h"
#include "framework/TavroMonoMove.h"
#include "framework/TrailRendererClear.h"
#include "framework/TweenHelper.h"
#include "framework/autoDestroy.h"
#include "KrPaths.h"

using engine::GameObject;
using engine::LogType;
using engine::Vector3;

namespace {

// Steps motion components through simulated frames and compares transforms, active flags,
// callbacks and log entries with values worked out by hand. A frame without an argument lasts 1/64
// s, so 64 frames make one second; as 1/64 is a power of two, these times add up without rounding,
// and a test can check the very frame before an event and the one after it. Where a component
// should find its fields set when it wakes, the test takes an inactive object from Make and
// activates it after filling them in.
class MotionBehavioursTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for every test, so no test steps the Harness of another. The path
    // is joined from two adjacent literals, so KR_TEST_FIXTURES has to expand to a string literal.
    engine::testkit::Harness h{KR_TEST_FIXTURES "/sound"};

    // A new object, inactive until the caller has set its components up.
    static GameObject* Make(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
};

// --- FlyAnim ----------------------------------------------------------------------------------------

struct Flight {
    GameObject* coin;
    engine::Transform* target;
    // Collects the argument of every end callback, so that both the number of calls and the
    // transform passed can be checked.
    std::vector<engine::Transform*> ended;
};

// Each frame covers 4 × dt of the gap that is left, so the gap shrinks by a constant factor and
// never quite reaches zero. That is why the flight needs a distance, 0.1, at which it counts as
// landed.
TEST_F(MotionBehavioursTest, FlyClosesFourTimesTheFrameTimeOfTheGapAndEndsWithinATenth) {
    Flight f{GameObject::Create("Coin"), GameObject::Create("Counter")->transform(), {}};
    f.target->SetPosition({10, 0, 0});
    auto* fly = f.coin->AddComponent<FlyAnim>();
    // The callback holds f by reference, so f has to outlive the frames that may still call it.
    fly->InitTargetTran(f.target, [&](engine::Transform* t) { f.ended.push_back(t); });

    // The frame count below depends on this step. With the default 1/64 s the gap would shrink by
    // 60/64 per frame and the flight would take 72 frames instead of 67.
    const double step = 1.0 / 60;
    h.Frame(step);
    EXPECT_NEAR(f.coin->transform()->position().x, 10 * 4 / 60.0, 1e-4);  // about 6.7 % of the way
    // Starts at 1 because the frame above already belongs to the flight. After 66 frames the gap
    // is still about 0.105, after 67 about 0.098.
    int frames = 1;
    // The limit of 1000 ends the loop with a failed count, not a hang, if the coin never lands.
    while (f.coin->activeSelf() && frames < 1000) {
        h.Frame(step);
        ++frames;
    }
    // 10 × (1 − 4/60)^n ≤ 0.1 first holds at n = 67.
    EXPECT_EQ(frames, 67);
    EXPECT_LE(Vector3::Distance(f.coin->transform()->position(), f.target->position()), 0.1f);
    // Stops the test here on an empty list, since the next line reads its first element.
    ASSERT_EQ(f.ended.size(), 1u);
    EXPECT_EQ(f.ended[0], f.coin->transform());
}

TEST_F(MotionBehavioursTest, LongFrameLandsTheFlightOnItsTargetWithoutOvershoot) {
    Flight f{GameObject::Create("Coin"), GameObject::Create("Counter")->transform(), {}};
    f.target->SetPosition({10, 0, 0});
    f.coin->AddComponent<FlyAnim>()->InitTargetTran(f.target, [&](engine::Transform* t) { f.ended.push_back(t); });
    // Unclamped, a share of 2 would carry the coin to x = 20, as far beyond the target as it
    // started before it.
    h.Frame(0.5);  // 0.5 × 4 = 2 of the gap, clamped to all of it
    EXPECT_EQ(f.coin->transform()->position(), (Vector3{10, 0, 0}));
    EXPECT_FALSE(f.coin->activeSelf());
    EXPECT_EQ(f.ended.size(), 1u);
}

// --- autoDestroy ----------------------------------------------------------------------------------------

TEST_F(MotionBehavioursTest, SelfDestroyRunsOnRealTimeDuringAPause) {
    for (bool isHide : {false, true}) {
        SCOPED_TRACE(isHide);
        // With scaled time at a standstill, a countdown on scaled time would never end, so passing
        // proves that real time is used.
        engine::Time::SetTimeScale(0);
        GameObject* go = Make("Effect");
        auto* life = go->AddComponent<autoDestroy>();
        life->life = 2;
        life->isHide = isHide;
        go->SetActive(true);
        // The Ref turns false once the object is destroyed, whereas the raw pointer would dangle.
        // So go is read only after alive has been checked.
        engine::Ref<GameObject> alive(go);
        h.Frames(128);  // 2 s: not yet below 0
        EXPECT_TRUE(alive && go->activeSelf());
        // Frame 129 takes the remaining life from exactly 0 to below it.
        h.Frame();
        if (isHide) {
            EXPECT_TRUE(alive);
            EXPECT_FALSE(go->activeSelf());
        } else {
            EXPECT_FALSE(alive);
        }
    }
}

// --- JellyAnim -------------------------------------------------------------------------------------------

TEST_F(MotionBehavioursTest, JellySquashRunsFromTheRememberedScaleTowardsTheTarget) {
    GameObject* go = Make("Jelly");
    // Set before the component is added and woken, so 0.8 is the height it remembers and finally
    // returns to.
    go->transform()->SetLocalScale({1, 0.8f, 1});
    auto* jelly = go->AddComponent<JellyAnim>();
    jelly->targetScale = {1.2f, 1.2f, 1};
    // With straight curves over one second the share of the way equals the time: at 0.5 s x is 1 +
    // 0.2 × 0.5 = 1.1 and y is 0.8 + 0.4 × 0.5 = 1.0.
    jelly->xCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    jelly->yCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    go->SetActive(true);
    jelly->ReStartAnim();
    h.Frames(32);  // half of the curves
    Vector3 s = go->transform()->localScale();
    EXPECT_NEAR(s.x, 1.1f, 1e-4);
    EXPECT_NEAR(s.y, 1.0f, 1e-4);
    EXPECT_EQ(s.z, 0);
    EXPECT_TRUE(jelly->isStarted());
    // The first 32 frames finish the second of the curves; the other 40, or 0.625 s, leave room
    // for the tweens that bring the scale back.
    h.Frames(32 + 40);  // both reached, then the settling tweens end
    EXPECT_FALSE(jelly->isStarted());
    EXPECT_NEAR(go->transform()->localScale().y, 0.8f, 1e-4);
}

// --- rotations -------------------------------------------------------------------------------------------

TEST_F(MotionBehavioursTest, DoRotateTurnsTheFullAngleAndHidingPutsItBack) {
    GameObject* go = Make("Wheel");
    auto* rotate = go->AddComponent<DoRotate>();
    // 360 degrees ends in the orientation it began with, so turning the shortest way would not
    // move the wheel at all. The checks at 90 and 180 tell the two apart.
    rotate->RotateV3 = {0, 0, 360};
    // Only with an even pace is a quarter of the one-second turn, 16 frames, also a quarter of the
    // angle.
    rotate->ease = engine::Ease::Linear;
    rotate->IsLoop = true;
    go->SetActive(true);
    h.Frames(16);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-3);
    h.Frames(16);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 180, 1e-3);  // a full turn, not the short way
    go->SetActive(false);
    // A tween left running would go on turning the hidden object and undo the reset checked next.
    EXPECT_FALSE(engine::Tweens::IsTweening(go->transform()));
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 0, 1e-3);
}

// 32 frames are 0.5 s, and 0.5 × 100 gives the 50 degrees.
TEST_F(MotionBehavioursTest, RotateSpinsAHundredDegreesPerSecondAboutY) {
    GameObject* go = GameObject::Create("Spinner");
    go->AddComponent<Rotate>();
    h.Frames(32);  // Start in the first frame, then 32 steps of 1/64 s
    EXPECT_NEAR(go->transform()->eulerAngles().y, 50, 1e-3);
}

// --- scale pulse and tween helper -------------------------------------------------------------------------

TEST_F(MotionBehavioursTest, ScalePulseGoesThereAndBackToTheRememberedScale) {
    GameObject* go = GameObject::Create("Pulse");
    auto* pulse = go->AddComponent<ScaleAnim>();
    // The 0.5 s is the time of one leg, not of the whole pulse: 32 frames up to 2, another 32 back
    // to 1.
    pulse->SetTranScaleAnim({2, 2, 2}, 0.5f);
    h.Frames(32);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 2}));
    h.Frames(32);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(MotionBehavioursTest, KillTweensFindsTheHelpersTweensByTheirTransform) {
    engine::Transform* t = GameObject::Create("Moved")->transform();
    TweenHelper::ScaleTo(t, 3.f, 1);
    TweenHelper::LocalMoveYTo(t, 10.5f, 1, true);
    h.Frames(8);
    EXPECT_EQ(t->localPosition().y, std::round(t->localPosition().y));  // snapping
    // Passing true completes the tweens before removing them, so both jump to their end values;
    // the result is the number of tweens found.
    EXPECT_EQ(TweenHelper::KillTweens(t, true), 2);
    EXPECT_EQ(t->localScale(), (Vector3{3, 3, 3}));
    // 10.5 goes to 11, so halves round away from zero here; rounding to even would give 10.
    EXPECT_EQ(t->localPosition().y, 11);  // the end value, snapped
    EXPECT_EQ(TweenHelper::KillTweens(t, false), 0);
}

// --- shake ----------------------------------------------------------------------------------------------------

TEST_F(MotionBehavioursTest, ShakeIsBuiltOncePausedWhileHiddenAndRebuiltOnRefresh) {
    GameObject* go = Make("Shaker");
    auto* shake = go->AddComponent<ButtonShakeCmpt>();
    go->SetActive(true);
    // Kept as a handle, so the test can later tell whether the component still uses this sequence
    // or has built another.
    engine::Sequence first = shake->sequence();
    EXPECT_TRUE(first.IsPlaying());
    h.Frames(10);
    go->SetActive(false);
    EXPECT_FALSE(first.IsPlaying());
    float elapsed = first.Elapsed();
    h.Frames(10);
    EXPECT_EQ(first.Elapsed(), elapsed);
    go->SetActive(true);
    EXPECT_EQ(shake->sequence(), first);  // the same sequence goes on
    EXPECT_TRUE(first.IsPlaying());

    shake->RefreshData();
    // The old handle can still be asked after the rebuild and reports that its sequence is gone.
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(shake->sequence().IsPlaying());
    EXPECT_EQ(go->transform()->localEulerAngles(), (Vector3{0, 0, 0}));
}

// --- follow, animator, trail ----------------------------------------------------------------------------

TEST_F(MotionBehavioursTest, FollowTakesTheFlaggedAxesAndLogsALostTarget) {
    GameObject* leader = GameObject::Create("Leader");
    GameObject* go = Make("Follower");
    go->transform()->SetPosition({0, 5, 0});
    auto* follow = go->AddComponent<TavroFollow>();
    follow->target = leader->transform();
    // The follower keeps its own height of 5 although the leader goes to 9, while x and z are
    // taken over.
    follow->isPosY = false;
    go->SetActive(true);
    leader->transform()->SetPosition({3, 9, 4});
    leader->transform()->SetEulerAngles({0, 90, 0});
    h.Frame();
    EXPECT_EQ(go->transform()->position(), (Vector3{3, 5, 4}));
    EXPECT_TRUE(go->transform()->rotation().Approximately(leader->transform()->rotation(), 1e-4f));

    engine::Object::Destroy(leader);
    h.Frame();
    // Drops whatever the frame of the destruction logged, so the error found must come from a
    // frame in which the target was already gone.
    h.log.Clear();
    h.Frame();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "跟随目标为空"));
}

TEST_F(MotionBehavioursTest, FollowWithoutTargetDisablesItselfAndAnimatorlessPlayLogs) {
    auto* follow = GameObject::Create("Alone")->AddComponent<TavroFollow>();
    h.Frame();
    EXPECT_FALSE(follow->enabled());

    GameObject::Create("NoAnimator")->AddComponent<TavroAnimator>()->PlayAnim();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "找不到动画控制器"));
}

TEST_F(MotionBehavioursTest, TrailShownAgainWithinItsLengthIsCutBrieflyThenRestored) {
    GameObject* go = GameObject::Create("Comet");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 1;
    auto* clear = go->AddComponent<TrailRendererClear>();
    h.Frames(4);
    EXPECT_EQ(trail->time, 1);  // the first showing cuts nothing

    go->SetActive(false);
    h.Frames(16);  // hidden for 0.25 s, less than the trail's length
    go->SetActive(true);
    // The cut happens inside SetActive, before any frame runs. Otherwise the first frame could
    // draw a streak from the place where the object was hidden.
    EXPECT_EQ(trail->time, 0.01f);
    EXPECT_TRUE(clear->isUpdate());
    // Two frames are the fewest that will do: one is 0.0156 s and still below 0.02 s.
    h.Frames(2);  // 0.03 s: more than 0.02 s later
    EXPECT_EQ(trail->time, 1);
    EXPECT_FALSE(clear->isUpdate());

    go->SetActive(false);
    // After 2 s hidden, more than the trail's length of 1 s, no old points can be left, so the
    // length stays untouched.
    h.Frames(128);  // longer than the trail
    go->SetActive(true);
    EXPECT_EQ(trail->time, 1);

    auto* lone = GameObject::Create("NoTrail")->AddComponent<TrailRendererClear>();
    // No frame has run yet, so the component turns itself off while it is being added.
    EXPECT_FALSE(lone->enabled());
}

TEST_F(MotionBehavioursTest, LookAtPointsItsForwardAtTheTarget) {
    GameObject* target = GameObject::Create("Target");
    auto* look = GameObject::Create("Eye")->AddComponent<TavroLookAt>();
    look->target = target->transform();
    // The eye stays at the origin, so the wanted direction is the position divided by its length:
    // {-3, 4, 0} gives {-0.6, 0.8, 0}. The points cover ahead, sideways, upwards, and below and
    // behind.
    for (Vector3 at : {Vector3{0, 0, 10}, Vector3{10, 0, 0}, Vector3{-3, 4, 0}, Vector3{0, -2, -2}}) {
        target->transform()->SetPosition(at);
        look->SetLook();
        Vector3 forward = look->transform()->rotation() * Vector3{0, 0, 1};
        Vector3 want = at / at.Magnitude();
        EXPECT_LT(Vector3::Distance(forward, want), 1e-4f) << at.x << " " << at.y << " " << at.z;
    }
}

TEST_F(MotionBehavioursTest, MonoMoveGoesAlongItsOwnAxes) {
    GameObject* go = Make("Mover");
    go->transform()->SetEulerAngles({0, 90, 0});  // own +z is world +x
    auto* move = go->AddComponent<TavroMonoMove>();
    // 2 units per second for 0.5 s make 1 unit. Moving along the world's axes would end at {0, 0,
    // 1} instead of {1, 0, 0}.
    move->moveSpeed = {0, 0, 2};
    go->SetActive(true);
    h.Frames(32);
    EXPECT_LT(Vector3::Distance(go->transform()->position(), {1, 0, 0}), 1e-4f);
}

}  // namespace
