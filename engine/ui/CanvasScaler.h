#pragma once
// CanvasScaler: how screen pixels map to the UI's reference units.
//
// With ScaleWithScreenSize the scale is, by screenMatchMode: the blend (in log space, by
// matchWidthOrHeight: 0 the width, 1 the height) of screen width / reference width and screen
// height / reference height; Expand, the smaller of the two, so the reference resolution always
// fits whole on the screen (a taller screen gains height, a wider one width); Shrink, the larger.
// With ConstantPixelSize it is scaleFactor. The UI has one reference space: the first active
// enabled scaler on a root canvas sets it, and with none the defaults below apply (portrait
// 1080 x 1920, matching the width). Input positions and the drawing pass use it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EnumField.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    // Screen pixels per reference unit for a screen of this size.
    float ComputeScale(Vector2 screenSize) const;

    // The UI's current scale and size in reference units (as of the last refresh).
    static float ScreenScale();
    static Vector2 ReferenceSize();
    // Picks the scaler that sets the reference space and recomputes the scale (Canvas calls
    // this); returns the reference size it gives the screen.
    static Vector2 RefreshScreenScale();
};

ENGINE_ENUM_FIELD(CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
ENGINE_ENUM_FIELD(CanvasScaler::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");

}  // namespace engine
