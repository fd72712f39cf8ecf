/*
 * Builds, combines, applies and reads back rotations held as quaternions, and parses hex colour
 * text. Euler composes three AngleAxis turns through the quaternion product, and EulerAngles
 * undoes that same order, so the two must change together. The formulas take unit quaternions for
 * granted; nothing here normalises one.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

Quaternion Quaternion::Euler(Vector3 d) {
    // q = qy * qx * qz: z first, then x, then y.
    Quaternion qx = AngleAxis(d.x, {1, 0, 0});
    Quaternion qy = AngleAxis(d.y, {0, 1, 0});
    Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float len = axis.Magnitude();
    // An axis of any other length works, since the sine is divided by it below; zero would divide
    // by zero.
    if (len == 0) return Identity();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotated(Vector3 v) const {
    // v' = q v q^-1, expanded.
    Vector3 u{x, y, z};
    auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    return u * (2.f * dot(u, v)) + v * (w * w - dot(u, u)) + cross(u, v) * (2.f * w);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation matrix of y * x * z, read back.
    float sinX = 2.f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin gives NaN.
    sinX = std::clamp(sinX, -1.f, 1.f);
    float ex, ey, ez;
    // With x near 90 degrees, y and z turn about the same line and only their combination can be
    // read. So z becomes 0 and y takes it all: Euler(90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.f, sinX);
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) * kRad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.f);
        if (a < 0) a += 360.f;
        // A tiny negative angle plus 360 can round to 360 itself, outside the promised range.
        if (a >= 360.f - 1e-4f) a = 0;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

bool Quaternion::Approximately(const Quaternion& o, float eps) const {
    // For unit quaternions this is the cosine of half the angle between them, so an eps of 1e-5
    // accepts about half a degree.
    float d = x * o.x + y * o.y + z * o.z + w * o.w;
    return std::fabs(std::fabs(d) - 1.f) <= eps;
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    // Six digits leave alpha at 255; out is written only once every pair has parsed.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        char buf[3] = {text[i * 2], text[i * 2 + 1], 0};
        char* end = nullptr;
        long c = std::strtol(buf, &end, 16);
        if (end != buf + 2) return false;
        v[i] = static_cast<unsigned>(c);
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

}  // namespace engine
