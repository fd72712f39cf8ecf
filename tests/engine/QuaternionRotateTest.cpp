// Rotating a vector by no rotation at all takes a shortcut; what it gives is what the full
// expansion gives, bit for bit, negative zeros, infinities and NaNs included.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

using namespace engine;

namespace {

bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (a != a && b != b); }

// v' = q v q^-1, expanded: the rotation as written out in full.
Vector3 Expanded(const Quaternion& q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto cross = [](Vector3 a, Vector3 b) { return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    return u * (2.f * dot(u, v)) + v * (q.w * q.w - dot(u, u)) + cross(u, v) * (2.f * q.w);
}

TEST(NoRotation, GivesWhatTheFullExpansionGives) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 cases[] = {
        {1, 2, 3}, {0, 0, 0}, {-0.f, 0, 0}, {0, -0.f, 5}, {-0.f, -0.f, -0.f}, {1e-45f, -1e-45f, 3e38f},
        {kInf, 1, 2}, {1, -kInf, 0}, {nan, 0, 0}, {-7.5f, 1e-30f, -0.f},
    };
    // The identity, and its inverse with negative zeros.
    for (const Quaternion& q : {Quaternion::Identity(), Quaternion::Identity().Inverse()})
        for (const Vector3& v : cases) {
            const Vector3 got = q * v, want = Expanded(q, v);
            EXPECT_TRUE(Same(got.x, want.x) && Same(got.y, want.y) && Same(got.z, want.z))
                << v.x << "," << v.y << "," << v.z << " gave " << got.x << "," << got.y << "," << got.z;
        }
}

}  // namespace
