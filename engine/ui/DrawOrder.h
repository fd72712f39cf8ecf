#pragma once
// DrawOrder: the frame's drawing order, shared by the drawing pass and the pointer hit test.
//
// One depth-first walk over the active objects of the loaded scenes collects the entries of the
// order space (sort-root canvases and enabled renderers) and, under each canvas entry, its
// graphics in hierarchy order with what applies to them: the canvas-group chain, the clip of
// the masks above them, whether their canvas takes pointers, whether the canvas is world-space.
// Entries come back sorted: by sorting layer, then sorting order, then hierarchy order.
//
// Current() keeps the last walk and walks again only when the scene changed since (SceneVersion:
// objects, components, activation, hierarchy, placements) or a value the walk reads from a
// canvas, canvas group, mask, renderer or the main camera differs from the one it read; the
// drawing pass and the pointer hit test of a frame share it. When only placements changed (no
// structure change, no value) and no rect mask cut a clip, the walk stands and only its world
// maps are read again, from the ones the transforms keep. Otherwise the subtrees that did not
// change (by structure, by a value of a component in them) are copied from the last walk; a
// change of the camera's values walks everything again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;
class Graphic;
class Renderer;

struct GraphicEntry {
    Graphic* graphic = nullptr;
    uint64_t graphicId = 0;       // its instance id: a graphic made where another was is a new one
    Canvas* canvas = nullptr;     // the nearest canvas
    float alpha = 1;              // canvas-group alpha
    bool interactable = true;
    bool blocksRaycasts = true;
    bool hitTestable = false;     // the canvas has an enabled GraphicRaycaster
    bool worldSpace = false;
    bool visible = true;          // false for a mask graphic that is not shown
    bool ownGraphic = false;      // of a type with the kind kUiOwnGraphic
    bool clipped = false;
    Rect clip;                    // reference space
    Affine2D world;               // the graphic's local plane to the world plane
    const Transform* transform = nullptr;  // the graphic's, whose world map world is
    // The Orders() of the walk that visited the graphic's object; a walk that copies it from the
    // last keeps the number. The graphic, its transform (the very objects) and every value here
    // but world are as that walk found them. kNoOrder: a walk of Collect().
    static constexpr uint64_t kNoOrder = UINT64_MAX;
    uint64_t visitedAt = kNoOrder;
};

struct OrderEntry {
    int layer = 0;
    int order = 0;
    size_t hierarchy = 0;
    Canvas* canvas = nullptr;     // a canvas entry ...
    Renderer* renderer = nullptr; // ... or a renderer entry
    std::vector<GraphicEntry> graphics;
};

class DrawOrder {
public:
    // Walks the scene now.
    static void Collect(std::vector<OrderEntry>& out);
    // The order of the scene as it stands, walked again only if it changed (see above). The
    // reference holds until the next call.
    static const std::vector<OrderEntry>& Current();
    // A count that changes whenever Current() hands out a new walk or new world maps: what was
    // derived from the entries (pointers to them included) holds while it reads the same.
    static uint64_t Walks();
    // A count that changes whenever Current() hands out a new walk, not when it only read the
    // world maps again: the entries, their graphics and every value but the world maps hold
    // while it reads the same.
    static uint64_t Orders();
};

}  // namespace engine
