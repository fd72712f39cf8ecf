// Kept world maps and rects are, bit for bit, what composing each chain from its local values
// gives now: over chains that rotate, scale, mirror, hold a signed zero, an infinity or a NaN,
// and after a change between two reads (a value set anywhere up the chain, the same value set
// again, re-parenting with or without the world placement kept), whether only the world map or
// every kept value was read before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (a != a && b != b); }
bool Same(Vector2 a, Vector2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(const Rect& a, const Rect& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}

// The world map composed from the local values, root first: each level's position, and the
// images of its scaled axes under its rotation (left as they are by the identity rotation).
Affine2D PlainPlane(const Transform& t) {
    const Affine2D up = t.parent() ? PlainPlane(*t.parent()) : Affine2D{};
    const Vector3 p = t.localPosition(), s = t.localScale();
    const Quaternion q = t.localRotation();
    Vector2 lx{s.x, 0}, ly{0, s.y};
    if (!(q == Quaternion::Identity())) {
        const Vector3 rx = q * Vector3{s.x, 0, 0}, ry = q * Vector3{0, s.y, 0};
        lx = {rx.x, rx.y};
        ly = {ry.x, ry.y};
    }
    return {up.origin + up.ex * p.x + up.ey * p.y, up.ex * lx.x + up.ey * lx.y, up.ex * ly.x + up.ey * ly.y};
}

// The bounds of the rect's four corners, each carried to the world through every level.
Rect PlainWorldRect(const RectTransform& rt) {
    const Rect r = rt.rect();
    const Vector3 c[4] = {rt.TransformPoint({r.xMin(), r.yMin(), 0}), rt.TransformPoint({r.xMin(), r.yMax(), 0}),
                          rt.TransformPoint({r.xMax(), r.yMax(), 0}), rt.TransformPoint({r.xMax(), r.yMin(), 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

struct Level {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

const Quaternion kNone = Quaternion::Identity();

// A plain root, then rects under it, one a level, each sized and placed by its level.
std::vector<Transform*> BuildChain(const std::vector<Level>& levels) {
    std::vector<Transform*> chain;
    for (size_t i = 0; i < levels.size(); ++i) {
        GameObject* go = GameObject::Create("L" + std::to_string(i), chain.empty() ? nullptr : chain.back());
        Transform* t = go->transform();
        if (i > 0) {
            auto* rt = go->AddComponent<RectTransform>();
            rt->SetSizeDelta({40.f + float(i), 30.f - float(i)});
            rt->SetPivot({0.25f, 0.75f});
            t = rt;
        }
        t->SetLocalPosition(levels[i].position);
        t->SetLocalRotation(levels[i].rotation);
        t->SetLocalScale(levels[i].scale);
        chain.push_back(t);
    }
    return chain;
}

// Every level's kept values against the plain ones, read leaf first (so its parents are
// computed on the way up) and then from the root down.
void ExpectPlain(const std::vector<Transform*>& chain, const char* when) {
    SCOPED_TRACE(when);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < chain.size(); ++k) {
            const Transform* t = chain[pass == 0 ? chain.size() - 1 - k : k];
            SCOPED_TRACE(t->gameObject()->name());
            const Affine2D kept = t->WorldPlane(), plain = PlainPlane(*t);
            EXPECT_TRUE(Same(kept.origin, plain.origin) && Same(kept.ex, plain.ex) && Same(kept.ey, plain.ey));
            EXPECT_TRUE(Same(t->position(), t->parent() ? t->parent()->TransformPoint(t->localPosition()) : t->localPosition()));
            if (const auto* rt = RectTransform::Of(t->gameObject())) {
                EXPECT_TRUE(Same(rt->WorldRect(), PlainWorldRect(*rt)));
            }
        }
}

TEST(WorldPlane, KeptMapsAndRectsAreThoseComposedFromTheLocalValues) {
    const Quaternion turn = Quaternion::Euler({0, 0, 37});
    const Quaternion tilt = Quaternion::Euler({25, 0, 10});
    const Quaternion signedZero{-0.f, -0.f, -0.f, 1};
    const Quaternion long_{0, 0, 0.6f, 1.3f};  // not of unit length
    const Quaternion nanW{0, 0, 0, kNaN};
    struct Chain {
        const char* name;
        std::vector<Level> levels;
    };
    const Chain chains[] = {
        {"only moves", {{{3, 4, 0}, kNone, {1, 1, 1}}, {{10, -2, 1}, kNone, {1, 1, 1}}, {{0.1f, 0.2f, 0}, kNone, {1, 1, 1}}}},
        {"a rotated parent of a scaled child", {{{5, 5, 0}, turn, {1, 1, 1}}, {{7, -3, 0}, kNone, {2, 0.5f, 1}}, {{1, 1, 0}, kNone, {3, 3, 1}}}},
        {"a mirror in the middle", {{{0, 0, 0}, kNone, {1.5f, 1, 1}}, {{2, 2, 0}, kNone, {-1, 2, 1}}, {{-4, 1, 0}, turn, {1, -1, 1}}}},
        {"signed zeros", {{{-0.f, -0.f, -0.f}, signedZero, {-0.f, 1, 1}}, {{-0.f, 3, 0}, signedZero, {1, -0.f, 1}}, {{0, 0, 0}, kNone, {1, 1, 1}}}},
        {"a tilt out of the plane", {{{1, 2, 3}, tilt, {1, 1, 2}}, {{4, 5, 6}, tilt, {0.5f, 2, 1}}, {{1, 0, 0}, kNone, {1, 1, 1}}}},
        {"a rotation not of unit length", {{{0, 0, 0}, long_, {1, 1, 1}}, {{1, 2, 0}, kNone, {1, 1, 1}}, {{3, 0, 0}, long_, {2, 2, 2}}}},
        {"a NaN rotation", {{{1, 1, 0}, kNone, {1, 1, 1}}, {{2, 0, 0}, nanW, {1, 1, 1}}, {{1, 1, 0}, kNone, {1, 1, 1}}}},
        {"a NaN and an infinity", {{{kNaN, 1, 0}, kNone, {1, 1, 1}}, {{2, 0, 0}, kNone, {kInf, 1, 1}}, {{1, -0.f, 0}, kNone, {0, 1, 1}}}},
        {"a zero scale", {{{1, 1, 0}, kNone, {0, 0, 1}}, {{2, 3, 0}, turn, {1, 1, 1}}, {{5, 5, 0}, kNone, {1, 1, 1}}}},
    };
    struct Change {
        const char* name;
        std::function<void(std::vector<Transform*>&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](std::vector<Transform*>&) {}},
        {"the root moved", [](std::vector<Transform*>& c) { c[0]->SetLocalPosition({-7, 9, 1}); }},
        {"the middle turned", [&](std::vector<Transform*>& c) { c[1]->SetLocalRotation(turn); }},
        {"the middle's turn taken away", [](std::vector<Transform*>& c) { c[1]->SetLocalRotation(Quaternion::Identity()); }},
        {"the root mirrored", [](std::vector<Transform*>& c) { c[0]->SetLocalScale({-2, 1, 1}); }},
        {"the middle set to what it holds",
         [](std::vector<Transform*>& c) {
             c[1]->SetLocalPosition(c[1]->localPosition());
             c[1]->SetLocalRotation(c[1]->localRotation());
             c[1]->SetLocalScale(c[1]->localScale());
         }},
        {"the middle's rect resized", [](std::vector<Transform*>& c) { RectTransform::Of(c[1]->gameObject())->SetSizeDelta({90, 15}); }},
        {"the leaf moved under the root, its world kept", [](std::vector<Transform*>& c) { c[2]->SetParent(c[0], true); }},
        {"the leaf moved under the root, its local values kept", [](std::vector<Transform*>& c) { c[2]->SetParent(c[0], false); }},
        {"the middle made a root", [](std::vector<Transform*>& c) { c[1]->SetParent(nullptr, false); }},
    };
    for (const Chain& chain : chains)
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(chain.name) + ", " + change.name);
            testkit::Harness h;
            std::vector<Transform*> t = BuildChain(chain.levels);
            t.back()->WorldPlane();  // as the drawing order reads it: the world map alone
            change.apply(t);
            ExpectPlain(t, "changed after a map was read");
            change.apply(t);
            ExpectPlain(t, "changed again after every value was read");
        }
}

}  // namespace
