#pragma once
// SpriteRenderer: a sprite in world space, sized by its pixels over pixelsPerUnit, placed by
// its pivot at the object's position and drawn through the camera.
#include <memory>

#include "engine/ui/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // The sprite's size in world units (before the transform's scale).
    Vector2 size() const;
    void Draw(DrawList& list) override;
};

}  // namespace engine
