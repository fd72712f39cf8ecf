#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneVersion.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKind.h"

namespace engine {
namespace {

float gScale = 0;  // 0: not computed since the last reset

Vector2 ScreenSize() {
    int w = 0, h = 0;
    Device::GetScreenSize(w, h);
    return {float(std::max(1, w)), float(std::max(1, h))};
}

// The scaler that sets the reference space, as of a structure count (0: not chosen yet). Only a
// structure change (activation, enabling, parenting, removal) can choose another.
const CanvasScaler* gChosen = nullptr;
uint64_t gChosenAt = 0;

ENGINE_ON_RESET(EngineCanvasScale) {
    gScale = 0;
    gChosen = nullptr;
    gChosenAt = 0;
}

}  // namespace

float CanvasScaler::ComputeScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    const float w = screen.x / referenceResolution.x, h = screen.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(w, h);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(w, h);
    return std::exp2(Mathf::LerpUnclamped(std::log2(w), std::log2(h), Mathf::Clamp01(matchWidthOrHeight)));
}

namespace {

// The first canvas on the object, by kind (no cast per component).
const Canvas* CanvasOn(const GameObject* go) {
    for (auto& c : go->components())
        if (UiKindOf(*c) & kUiCanvas) return static_cast<const Canvas*>(c.get());
    return nullptr;
}

// What the scale was computed from last time: the pointer pass and the drawing pass refresh it
// every frame, and with the same inputs the answer is the same.
struct ScaleInputs {
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode matchMode;
    Vector2 reference;
    float match, factor;
    Vector2 screen;
    bool operator==(const ScaleInputs&) const = default;
};
ScaleInputs gLastInputs{};

}  // namespace

Vector2 CanvasScaler::RefreshScreenScale() {
    if (gChosenAt != SceneVersion::Structure()) {
        gChosen = nullptr;
        ForEachUiComponent<CanvasScaler>(kUiScaler, [](CanvasScaler* s) {
            if (gChosen || !s->enabled()) return;
            const Canvas* c = CanvasOn(s->gameObject());
            if (c && c->enabled() && c->isRootCanvas()) gChosen = s;
        });
        gChosenAt = SceneVersion::Structure();
    }
    static const CanvasScaler defaults;
    const CanvasScaler* chosen = gChosen ? gChosen : &defaults;
    ScaleInputs now{chosen->uiScaleMode, chosen->screenMatchMode, chosen->referenceResolution, chosen->matchWidthOrHeight, chosen->scaleFactor,
                    ScreenSize()};
    if (gScale == 0 || !(now == gLastInputs)) {
        gLastInputs = now;
        gScale = chosen->ComputeScale(now.screen);
        if (!(gScale > 0)) gScale = 1;
    }
    Input::SetScreenScale(gScale);
    return now.screen / gScale;
}

float CanvasScaler::ScreenScale() {
    if (gScale == 0) RefreshScreenScale();
    return gScale;
}

Vector2 CanvasScaler::ReferenceSize() { return ScreenSize() / ScreenScale(); }

ENGINE_REGISTER(CanvasScaler, Component) {
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    type.Field("referenceResolution", &CanvasScaler::referenceResolution);
    type.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    type.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

}  // namespace engine
