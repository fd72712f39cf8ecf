/*
 * Maps points between world, reference and screen space for an orthographic view. The arithmetic
 * sits in View, a plain copy of the camera's settings, so the default view works without a camera;
 * the Camera methods take a fresh view per call and add the screen scale and depth.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKind.h"

namespace engine {

Camera* Camera::main() {
    // The kind list holds indexes into components(), and a slot may be null, hence the check
    // before use.
    const auto& all = World::Get().components();
    for (uint32_t place : World::Get().ComponentsOfKind(kUiCamera))
        if (Component* c = all[place]; c && c->enabled() && c->gameObject()->activeInHierarchy())
            return static_cast<Camera*>(c);
    return nullptr;
}

float Camera::View::Scale() const {
    // A size of zero or less falls back to 5, which keeps the divisor positive. With a reference
    // height of 1920, size 5 gives 1920 / 10 = 192 units per world unit.
    float size = orthographicSize > 0 ? orthographicSize : 5.f;
    return Canvas::ReferenceSize().y / (2 * size);
}

Vector2 Camera::View::WorldToReference(Vector3 w) const {
    Vector2 half = Canvas::ReferenceSize() / 2;
    float s = Scale();
    return {(w.x - position.x) * s + half.x, (w.y - position.y) * s + half.y};
}

Vector3 Camera::View::ReferenceToWorld(Vector2 r) const {
    Vector2 half = Canvas::ReferenceSize() / 2;
    float s = Scale();
    return {(r.x - half.x) / s + position.x, (r.y - half.y) / s + position.y, 0};
}

Camera::View Camera::view() const {
    Vector3 p = transform()->position();
    return {{p.x, p.y}, orthographicSize, backgroundColor};
}

Camera::View Camera::MainView() {
    Camera* c = main();
    return c ? c->view() : View{};
}

Vector2 Camera::WorldToReference(Vector3 world) const { return view().WorldToReference(world); }
Vector3 Camera::ReferenceToWorld(Vector2 reference) const { return view().ReferenceToWorld(reference); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 r = WorldToReference(world);
    float s = Canvas::ScreenScale();
    // Here z is the distance from the camera along z, which ScreenToWorldPoint adds back.
    return {r.x * s, r.y * s, world.z - transform()->position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float s = Canvas::ScreenScale();
    Vector3 w = ReferenceToWorld({screen.x / s, screen.y / s});
    // ReferenceToWorld returns z = 0, so depth is set here.
    w.z = transform()->position().z + screen.z;
    return w;
}

float Camera::aspect() const { return float(Device::ScreenWidth()) / float(std::max(1, Device::ScreenHeight())); }

ENGINE_REGISTER(Camera, Component) {
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("depth", &Camera::depth);
}

}  // namespace engine
