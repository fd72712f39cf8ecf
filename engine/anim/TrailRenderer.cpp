/*
 * Records where an object has been and draws that path as a ribbon of quads. Enabled components
 * sit in a shared list that StepAll walks in the Motion phase; Step drops expired points, then may
 * append the current position. Draw relies on that oldest-to-newest order for width and colour.
 * Disabling ends the stepping but keeps the points.
 */
#include "engine/anim/TrailRenderer.h"

#include <algorithm>

#include "engine/anim/StepLive.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

std::vector<TrailRenderer*>& Live() {
    static auto* live = new std::vector<TrailRenderer*>;
    return *live;
}

void StepAll() {
    StepLive(Live(), [](TrailRenderer& t) { t.Step(); });
}

}  // namespace

TrailRenderer::~TrailRenderer() { std::erase(Live(), this); }

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(points_.size())) {
        Debug::LogError("TrailRenderer.GetPosition: index " + std::to_string(index) + " out of range");
        return {};
    }
    return points_[index].position;
}

void TrailRenderer::Step() {
    double now = Time::GameTime();
    // Runs even when not emitting, so a stopped trail still shrinks away. With time 5, a point
    // added at 10 is kept at 15 and dropped after that.
    std::erase_if(points_, [&](const TrailPoint& p) { return now - p.time > time; });
    if (!emitting) return;
    Vector3 here = transform()->position();
    // Distance is measured from the last stored point, so slow movement adds up: at 0.1, two steps
    // of 0.06 in one direction add a point on the second.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

void TrailRenderer::OnEnable() {
    static const bool added = (Engine::AddSystem(FramePhase::Motion, StepAll, 130), true);
    (void)added;
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void TrailRenderer::OnDisable() { std::erase(Live(), this); }

void TrailRenderer::Draw(DrawList& list) {
    if (points_.size() < 2) return;
    DrawItem& item = list.Add();
    item.material = sharedMaterial_;
    // With 5 points n is 4: the first segment has t0 = 1 and t1 = 0.75, and the last ends at 0.
    float n = float(points_.size() - 1);
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        // Index 0 is the tail (oldest): t runs 1 -> 0 towards the head.
        float t0 = 1 - float(i) / n, t1 = 1 - float(i + 1) / n;
        Vector2 a = list.WorldToReference(points_[i].position), b = list.WorldToReference(points_[i + 1].position);
        Vector2 d = b - a;
        float len = d.Magnitude();
        // Points that coincide in reference units give no direction, and the normal would divide
        // by zero.
        if (len <= 0) continue;
        Vector2 normal{-d.y / len, d.x / len};
        // The half width is in world units, so the offset point is converted too; subtracting a
        // leaves the offset in reference units.
        Vector2 wa = list.WorldToReference(points_[i].position + Vector3(normal * (WidthAt(t0) / 2))) - a;
        Vector2 wb = list.WorldToReference(points_[i + 1].position + Vector3(normal * (WidthAt(t1) / 2))) - b;
        Color ca = Color::Lerp(startColor, endColor, t0), cb = Color::Lerp(startColor, endColor, t1);
        UIVertex v[4] = {{Vector3(a - wa), ca, {0, 0}}, {Vector3(a + wa), ca, {0, 1}},
                         {Vector3(b + wb), cb, {1, 1}}, {Vector3(b - wb), cb, {1, 0}}};
        for (int k : {0, 1, 2, 0, 2, 3}) item.vertices.push_back(v[k]);
    }
}

ENGINE_REGISTER(TrailRenderer, Renderer) {
    type.Field("time", &TrailRenderer::time);
    type.Field("startWidth", &TrailRenderer::startWidth);
    type.Field("endWidth", &TrailRenderer::endWidth);
    type.Field("widthMultiplier", &TrailRenderer::widthMultiplier);
    type.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    type.Field("emitting", &TrailRenderer::emitting);
    type.Field("startColor", &TrailRenderer::startColor);
    type.Field("endColor", &TrailRenderer::endColor);
}

}  // namespace engine
