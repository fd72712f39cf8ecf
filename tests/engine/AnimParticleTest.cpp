// Particle systems (play, simulate, stop, children) and trail point history.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A one-shot puff: a burst of 10 at 0 and 20 per second for 1 s, particles living 0.5 s.
ParticleSystem* MakePuff(GameObject* go) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);  // playOnAwake started it
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->emissionRate = 20;
    ps->bursts = {{0, 10}};
    return ps;
}

TEST(ParticleSystem, PlaysOnceThenStopsWhenTheLastParticleDies) {
    testkit::Harness h;
    auto* go = GameObject::Create("Puff");
    auto* ps = MakePuff(go);
    auto* child = MakePuff(GameObject::Create("Sparks", go->transform()));
    EXPECT_TRUE(ps->isStopped());

    ps->Play();  // with children
    EXPECT_TRUE(child->isPlaying());
    h.Frame();
    EXPECT_EQ(ps->particleCount(), 10);
    h.Frames(63);  // 1 s: emission is over, the last particles are alive
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(h.Until([&] { return ps->isStopped(); }, 40));
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, SimulateFastForwardsAndPausesStopKeepsOrClears) {
    testkit::Harness h;
    auto* ps = MakePuff(GameObject::Create("Puff"));
    ps->Simulate(0.25f);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FLOAT_EQ(ps->time(), 0.25f);
    int count = ps->particleCount();
    EXPECT_NEAR(count, 15, 1);  // the burst and 0.25 s at 20 per second
    for (auto& p : ps->particles()) EXPECT_GT(p.velocity.y, 0.f);  // up the cone
    h.Frames(10);
    EXPECT_EQ(ps->particleCount(), count);  // paused

    ps->Play();
    h.Frames(4);
    EXPECT_GT(ps->time(), 0.25f);
    ps->Stop();  // stop emitting: still playing while particles live
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);

    ps->useUnscaledTime = true;  // runs at time scale 0
    Time::SetTimeScale(0);
    ps->Play();
    h.Frames(8);
    EXPECT_GT(ps->particleCount(), 10);
}

TEST(TrailRenderer, KeepsRecentPointsAndClears) {
    testkit::Harness h;
    auto* go = GameObject::Create("Comet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 32; ++i) {
        go->transform()->SetPosition({float(i) * 0.25f, 0, 0});
        h.Frame();
    }
    // Every second frame moves far enough; only the last 0.25 s of points remain.
    ASSERT_GT(trail->positionCount(), 0);
    EXPECT_LE(trail->positionCount(), 9);
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(31 * 0.25f, 0, 0) - Vector3(0.25f, 0, 0));
    trail->emitting = false;
    h.Frames(20);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    h.Frame();
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
