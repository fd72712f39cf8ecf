/*
 * Pointer positions and rect-local points are converted both ways here. Each conversion goes
 * through world space and first asks which canvas governs the rect. Under a world-space canvas the
 * main camera maps between reference and world; otherwise the two are taken as equal.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The nearest enabled canvas upwards decides; disabled ones are passed over, and no canvas counts
// as screen space.
bool InWorldSpaceCanvas(const RectTransform& rt) {
    for (GameObject* g = rt.gameObject(); g; g = g->parent())
        for (auto* c : g->GetComponents<Canvas>())
            if (c->enabled()) return c->isWorldSpace();
    return false;
}
}  // namespace

Vector2 RectTransformUtility::ReferencePointToLocal(const RectTransform& rt, Vector2 reference) {
    Vector3 world = InWorldSpaceCanvas(rt) ? Camera::MainView().ReferenceToWorld(reference) : Vector3(reference);
    // Gives the point the depth of the rect's pivot; on a rect tilted about x or y, a difference
    // in z would leak into the local x and y.
    world.z = rt.position().z;
    return Vector2(rt.InverseTransformPoint(world));
}

bool RectTransformUtility::RectangleContainsReferencePoint(const RectTransform& rt, Vector2 reference) {
    return rt.rect().Contains(ReferencePointToLocal(rt, reference));
}

Vector2 RectTransformUtility::LocalToReferencePoint(const RectTransform& rt, Vector2 local) {
    Vector3 world = rt.TransformPoint(Vector3(local));
    return InWorldSpaceCanvas(rt) ? Camera::MainView().WorldToReference(world) : Vector2(world);
}

Vector2 RectTransformUtility::WorldToReferencePoint(Vector3 world) { return Camera::MainView().WorldToReference(world); }

}  // namespace engine
