#pragma once
// Conversions between reference points (pointer positions: reference units, origin bottom-left)
// and the local space of rects, for screen-space and world-space canvases alike.
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    // The reference point in rt's local space (through the camera for a world-space canvas).
    static Vector2 ReferencePointToLocal(const RectTransform& rt, Vector2 reference);
    static bool RectangleContainsReferencePoint(const RectTransform& rt, Vector2 reference);
    // A point of rt's local space as a reference point.
    static Vector2 LocalToReferencePoint(const RectTransform& rt, Vector2 local);
    // A world position (a customer's head) as a reference point, through the main camera.
    static Vector2 WorldToReferencePoint(Vector3 world);
};

}  // namespace engine
