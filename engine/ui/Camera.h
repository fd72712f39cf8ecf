#pragma once
// Camera: the view of world-space objects (sprites, particles, skeletons, world-space canvases).
//
// Cameras are orthographic: orthographicSize is half the visible height in world units, centred
// on the camera's position. Screen points are pixels from the bottom-left of the screen;
// reference points are the UI's reference units (see CanvasScaler), also from the bottom-left.
// Camera::main() is the first active enabled camera in creation order; without one, drawing uses
// a default view (size 5 at the origin).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    Color backgroundColor{0, 0, 0, 1};
    int depth = 0;

    static Camera* main();

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector2 WorldToReference(Vector3 world) const;
    Vector3 ReferenceToWorld(Vector2 reference) const;
    // Screen width over height.
    float aspect() const;

    // The view drawing uses: the main camera's, or the default one.
    struct View {
        Vector2 position{0, 0};
        float orthographicSize = 5;
        Color background{0, 0, 0, 1};
        // Reference units per world unit.
        float Scale() const;
        Vector2 WorldToReference(Vector3 world) const;
        Vector3 ReferenceToWorld(Vector2 reference) const;
    };
    static View MainView();
    View view() const;
};

}  // namespace engine
