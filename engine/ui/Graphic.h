#pragma once
// Graphic: the base of everything a canvas draws (Image, Text, ...).
//
// Each drawn frame a graphic fills a vertex list in its RectTransform's local space: a triangle
// list, three vertices per triangle (a quad is six), each with position, colour and texture
// coordinate in the graphic's texture (0..1, origin bottom-left). OnPopulateMesh makes the list;
// then every enabled component on the same object that implements IMeshModifier changes it, in
// component order (outline, shadow, gradient effects). The drawing pass turns the list into
// reference-space vertices and applies rendererColor and the canvas-group alpha.
//
// A graphic that can list what its OnPopulateMesh reads (MeshInputs: the engine's Graphic and
// Image list their rect, colour, sprite and fill settings) keeps its last list and reuses it
// while those inputs read the same, so a field written directly shows on the next build; other
// types (subclasses) populate on every build. Mesh modifiers run on every build.
//
// A graphic is drawn only below an enabled Canvas. It is a pointer target when raycastTarget is
// set, its canvas has an enabled GraphicRaycaster and the point lies inside its rect and clip.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Material.h"
#include "engine/ui/Texture.h"

namespace engine {

class Canvas;
class RectTransform;

struct UIVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

// A component on a graphic's object that changes its vertex list (effects).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Null draws with the default material of the graphic's kind.
    std::shared_ptr<Material> material;
    // A multiplier owned by widgets (a button's colour tint, a toggle's checkmark), kept apart
    // from color so that game code and tweens own color.
    Color rendererColor = Color::White();

    RectTransform* rectTransform() const;
    // The nearest enabled Canvas on this object or above it; null if none.
    Canvas* canvas() const;
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    bool IsGrey() const { return material && material->IsGrey(); }

    // OnPopulateMesh, then the mesh modifiers on this object.
    void BuildMesh(std::vector<UIVertex>& out);
    // The texture the vertex list refers to (a sprite, a font atlas); none for a flat colour.
    virtual TextureRef mainTexture() const { return {}; }
    // Whether a world point hits this graphic: inside its rect. Not virtual on purpose: the
    // pointer pass takes a point well inside an unrotated graphic's bounds as a hit without
    // asking, so a graphic that refuses some points of its rect needs that pass changed too.
    bool Raycast(Vector2 worldPoint) const;
    // Sizes the rect to the graphic's natural size (a sprite's pixels); nothing by default.
    virtual void SetNativeSize() {}

    // Appends a quad (two triangles, six vertices) in local space.
    static void AddQuad(std::vector<UIVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color c);

protected:
    // Default: the rect as one quad in color.
    virtual void OnPopulateMesh(std::vector<UIVertex>& out);
    // Everything OnPopulateMesh reads, as a flat list of words; false when the type cannot list
    // them (the default for any type but Graphic itself), so its mesh is populated every build.
    virtual bool MeshInputs(std::vector<uint32_t>& out) const;
    // Helpers for MeshInputs.
    static void PutFloats(std::vector<uint32_t>& out, std::initializer_list<float> values);
    static void PutPointer(std::vector<uint32_t>& out, const void* p);

private:
    std::vector<UIVertex> meshCache_;
    std::vector<uint32_t> meshInputs_;
    bool meshCached_ = false;
};

}  // namespace engine
