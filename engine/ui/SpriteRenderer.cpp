/*
 * Draws a sprite as one textured quad. The corners are laid out in local units around the pivot,
 * carried through the object's transform into world space, then converted to the draw list's
 * reference units.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/DrawList.h"

namespace engine {

Vector2 SpriteRenderer::size() const {
    if (!sprite) return {};
    Rect r = sprite->rect();
    return {r.width / sprite->pixelsPerUnit(), r.height / sprite->pixelsPerUnit()};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite) return;
    Vector2 s = size();
    Vector2 pv = sprite->pivot();
    // The pivot lands on the local origin: 200 x 100 pixels at 100 per unit with a centred pivot
    // runs from (-1, -0.5) to (1, 0.5).
    Vector2 a{-pv.x * s.x, -pv.y * s.y};
    Vector2 b{a.x + s.x, a.y + s.y};
    Rect tr = sprite->rect();
    // At least 1, so a sprite of zero size does not divide by zero.
    float tw = float(std::max(1, sprite->width())), th = float(std::max(1, sprite->height()));
    Vector2 ua{tr.x / tw, tr.y / th}, ub{tr.xMax() / tw, tr.yMax() / th};
    // Flipping swaps texture coordinates only; the quad stays where it is, even with an off-centre
    // pivot.
    if (flipX) std::swap(ua.x, ub.x);
    if (flipY) std::swap(ua.y, ub.y);
    std::vector<UIVertex> quad;
    Graphic::AddQuad(quad, a, b, ua, ub, color);
    DrawItem& item = list.Add();
    for (auto& v : quad) {
        Vector2 r = list.WorldToReference(transform()->TransformPoint(v.position));
        item.vertices.push_back({{r.x, r.y, 0}, v.color, v.uv});
    }
    item.texture = std::shared_ptr<const Sprite>(sprite);
    item.material = sharedMaterial_;
}

ENGINE_REGISTER(SpriteRenderer, Renderer) {
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
