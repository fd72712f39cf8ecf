#pragma once
// Image: a sprite (or a flat colour without one) drawn into the rect.
//
// Types: Simple (one quad), Sliced (nine quads from the sprite's border; a sprite without a
// border draws as Simple), Tiled (drawn as Simple), Filled (a part of the image by fillAmount).
// Fill methods: Horizontal (origin 0 left, 1 right), Vertical (0 bottom, 1 top), Radial90 around
// a corner (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right), Radial180 around an edge's
// middle (0 bottom, 1 left, 2 top, 3 right), Radial360 around the centre starting at an edge
// (0 bottom, 1 right, 2 top, 3 left). A radial fill sweeps clockwise when fillClockwise is set.
// Radial fills are triangle fans from the centre: fillAmount 1 of a Radial360 is 15 vertices.
// preserveAspect (Simple, Filled) fits the sprite's shape inside the rect, placed by the pivot.
// The grey look is a material: image->material = Material::Grey().
#include <memory>

#include "engine/ui/EnumField.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // clamped to [0, 1] when drawn
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    // The rect becomes the sprite's pixel size.
    void SetNativeSize() override;
    TextureRef mainTexture() const override;

protected:
    void OnPopulateMesh(std::vector<UIVertex>& out) override;
    bool MeshInputs(std::vector<uint32_t>& out) const override;

private:
    void AddSliced(std::vector<UIVertex>& out, Rect r, Vector2 uv0, Vector2 uv1) const;
    void AddFilled(std::vector<UIVertex>& out, Rect r, Vector2 uv0, Vector2 uv1) const;
};

ENGINE_ENUM_FIELD(Image::Type, "Simple", "Sliced", "Tiled", "Filled");
ENGINE_ENUM_FIELD(Image::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");

}  // namespace engine
