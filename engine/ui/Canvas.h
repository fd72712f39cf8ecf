#pragma once
// Canvas: the root of a tree of graphics, with its place in the shared drawing order.
//
// Screen-space canvases live in reference units: the UI space is the screen measured in
// reference units (1080 x 1920 for a portrait screen of that shape; see CanvasScaler), origin at
// the bottom-left, and a root screen-space canvas is kept sized to it (its RectTransform covers
// (0, 0) to the reference size). A world-space canvas keeps its own rect in world units and is
// drawn through the main camera.
//
// Drawing order: every root canvas and every nested canvas with overrideSorting is one entry of
// the order space it shares with renderers (SpriteRenderer, particles, skeletons): entries sort by
// sorting layer, then sortingOrder, then hierarchy order. A nested canvas without
// overrideSorting draws inside its parent canvas, in hierarchy order.
//
// Awake gives a canvas its pointer hit-tester (a GraphicRaycaster) when it has none, so a canvas
// added at run time receives pointer events like one from a description. A description that
// wants a canvas without pointer events gives it a disabled GraphicRaycaster.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EnumField.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // "Draw with own order": a nested canvas with this set is its own entry in the order space.
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // A root canvas or one that overrides sorting: its own entry in the order space.
    bool IsSortRoot() const { return isRootCanvas() || overrideSorting; }
    // The order the canvas draws with: its own as a sort root, else its parent canvas's.
    int effectiveSortingOrder() const;
    bool isWorldSpace() const;
    // Screen pixels per reference unit.
    static float ScreenScale();
    // The screen in reference units.
    static Vector2 ReferenceSize();

    // Sizes every root screen-space canvas to the screen and refreshes the scale from the
    // scaler. The drawing pass and the pointer pass call it each frame; also safe to call any time.
    static void UpdateRootCanvases();

protected:
    void BaseAwake() final;
    void BaseOnEnable() final;

private:
    void FitToScreen();
    void FitToScreen(Vector2 referenceSize);
    // What the last fit saw (the scene's placement count after it, 0: none yet): the pointer pass
    // and the drawing pass fit every frame, and a fit with the same inputs changes nothing.
    uint64_t fitPlacement_ = 0;
    Vector2 fitSize_;
    RenderMode fitMode_ = RenderMode::ScreenSpaceOverlay;
};

ENGINE_ENUM_FIELD(Canvas::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");

}  // namespace engine
