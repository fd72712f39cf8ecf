#pragma once
// DrawList: everything one frame draws, in drawing order, built in the Draw phase. A render
// backend draws a frame from this list alone.
//
// Space: every vertex is in reference units (see CanvasScaler), origin at the bottom-left of
// the screen; ReferenceToScreen gives window pixels (origin top-left). World-space objects are
// mapped through the camera view when the list is built (WorldToReference).
// Items: triangle lists (three vertices per triangle), a texture (none, a sprite, or a CPU
// texture such as a font atlas), the material, the grey flag, an optional clip rectangle
// (reference space), and the component that made the item. Vertex colours are final: the
// graphic colour, widget tint and canvas-group alpha are applied.
// Overlay: the immediate-mode overlay's items, drawn after every item (see Overlay).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

namespace engine {

class Component;

struct DrawItem {
    std::vector<UIVertex> vertices;
    TextureRef texture;
    std::shared_ptr<const Material> material;
    bool grey = false;
    bool clipped = false;
    Rect clip;
    Ref<Component> source;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

struct OverlayItem {
    enum class Kind { Area, Box, Label, Button, TextField, ScrollView, Texture };
    Kind kind = Kind::Label;
    // Overlay space: reference units, origin top-left, y down.
    Rect rect;
    std::string text;
    std::shared_ptr<const Sprite> sprite;
    Color tint = Color::White();
    // Inside a scroll view: drawn clipped to its rect (overlay space).
    bool clipped = false;
    Rect clip;
};

struct DrawList {
    Vector2 referenceSize;   // the screen in reference units
    float screenScale = 1;   // screen pixels per reference unit
    Camera::View view;       // the camera world-space items were mapped with
    std::vector<DrawItem> items;
    std::vector<OverlayItem> overlay;

    DrawItem& Add() { return items.emplace_back(); }
    Vector2 WorldToReference(Vector3 world) const { return view.WorldToReference(world); }
    Vector2 ReferenceToScreen(Vector2 r) const { return {r.x * screenScale, (referenceSize.y - r.y) * screenScale}; }
    // Overlay space to window pixels.
    Vector2 OverlayToScreen(Vector2 o) const { return o * screenScale; }
    void Clear() { items.clear(); overlay.clear(); }
};

}  // namespace engine
