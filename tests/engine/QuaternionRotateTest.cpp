// Rotating a vector by no rotation at all takes a shortcut; what it gives is what the full
// expansion gives, bit for bit, negative zeros, infinities and NaNs included, and so is what a
// transform chain built on it gives.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (a != a && b != b); }
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

// v' = q v q^-1, expanded: the rotation as written out in full.
Vector3 Expanded(const Quaternion& q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto cross = [](Vector3 a, Vector3 b) { return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    return u * (2.f * dot(u, v)) + v * (q.w * q.w - dot(u, u)) + cross(u, v) * (2.f * q.w);
}

const Vector3 kVectors[] = {
    {1, 2, 3}, {0, 0, 0}, {-0.f, 0, 0}, {0, -0.f, 5}, {-0.f, -0.f, -0.f}, {1e-45f, -1e-45f, 3e38f},
    {kInf, 1, 2}, {1, -kInf, 0}, {kNaN, 0, 0}, {-7.5f, 1e-30f, -0.f}, {3e38f, -3e38f, 1},
};

TEST(NoRotation, GivesWhatTheFullExpansionGives) {
    // The identity with either zero in each place, and the rotations next to it on the bits: the
    // smallest axis parts, a w one step from 1 either way, -1 (the same rotation, another
    // quaternion), NaNs and infinities, and a real quarter turn.
    const Quaternion cases[] = {
        Quaternion::Identity(), Quaternion::Identity().Inverse(), {0, -0.f, 0, 1}, {-0.f, 0, -0.f, 1},
        {1e-45f, 0, 0, 1}, {0, 0, -1e-45f, 1}, {0, 0, 0, std::nextafter(1.f, 2.f)}, {0, 0, 0, std::nextafter(1.f, 0.f)},
        {0, 0, 0, -1}, {kNaN, 0, 0, 1}, {0, 0, 0, kNaN}, {0, kInf, 0, 1}, {0, 0, 0, kInf},
        Quaternion::AngleAxis(90, {0, 0, 1}),
    };
    for (const Quaternion& q : cases)
        for (const Vector3& v : kVectors) {
            const Vector3 got = q * v, want = Expanded(q, v);
            EXPECT_TRUE(Same(got, want)) << "q " << q.x << "," << q.y << "," << q.z << "," << q.w << " v " << v.x << ","
                                         << v.y << "," << v.z << " gave " << got.x << "," << got.y << "," << got.z;
        }
}

// A chain mixing no rotation written both ways with a real one, under scales that make -0,
// infinities and NaNs on the way: each level's step is the expansion's.
TEST(NoRotation, AChainOfTransformsMapsPointsAsTheExpansionDoes) {
    testkit::Harness h;
    struct Level {
        Vector3 position, scale;
        Quaternion rotation;
    };
    const Level levels[] = {
        {{10, -20, 0}, {2, 2, 1}, Quaternion::Identity()},
        {{0, 0, -0.f}, {-0.f, 1, 1}, Quaternion::Identity().Inverse()},
        {{1.5f, 0, 3}, {1, 1, 1}, Quaternion::AngleAxis(30, {0, 0, 1})},
        {{-0.f, 4, 0}, {1, kInf, 1}, {0, -0.f, 0, 1}},
    };
    for (int skip = 0; skip < 2; ++skip) {
        // Root first; the second round leaves out the rotated level.
        Transform* t = nullptr;
        std::vector<const Level*> chain;
        for (int i = 0; i < 4; ++i) {
            if (skip && i == 2) continue;
            t = GameObject::Create("L" + std::to_string(i), t)->transform();
            t->SetLocalPosition(levels[i].position);
            t->SetLocalScale(levels[i].scale);
            t->SetLocalRotation(levels[i].rotation);
            chain.push_back(&levels[i]);
        }
        for (const Vector3& p : kVectors) {
            Vector3 up = p;
            for (auto l = chain.rbegin(); l != chain.rend(); ++l)
                up = (*l)->position + Expanded((*l)->rotation, Vector3::Scale((*l)->scale, up));
            EXPECT_TRUE(Same(t->TransformPoint(p), up)) << skip << ": " << p.x << "," << p.y << "," << p.z;
            Vector3 down = p;
            auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
            for (const Level* l : chain) {
                down = Expanded(l->rotation.Inverse(), down - l->position);
                down = {div(down.x, l->scale.x), div(down.y, l->scale.y), div(down.z, l->scale.z)};
            }
            EXPECT_TRUE(Same(t->InverseTransformPoint(p), down)) << skip << ": " << p.x << "," << p.y << "," << p.z;
        }
    }
}

}  // namespace
