#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKind.h"

namespace engine {
namespace {

float gScale = 0;  // 0: not computed since the last reset

Vector2 ScreenSize() { return {float(std::max(1, Device::ScreenWidth())), float(std::max(1, Device::ScreenHeight()))}; }

ENGINE_ON_RESET(EngineCanvasScale) { gScale = 0; }

}  // namespace

float CanvasScaler::ComputeScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::RefreshScreenScale() {
    const CanvasScaler* chosen = nullptr;
    for (CanvasScaler* s : UiComponents<CanvasScaler>(kUiScaler)) {
        if (!s->enabled()) continue;
        auto* c = s->GetComponent<Canvas>();
        if (c && c->enabled() && c->isRootCanvas()) { chosen = s; break; }
    }
    static const CanvasScaler defaults;
    gScale = (chosen ? chosen : &defaults)->ComputeScale(ScreenSize());
    if (!(gScale > 0)) gScale = 1;
    Input::SetScreenScale(gScale);
}

float CanvasScaler::ScreenScale() {
    if (gScale == 0) RefreshScreenScale();
    return gScale;
}

Vector2 CanvasScaler::ReferenceSize() { return ScreenSize() / ScreenScale(); }

ENGINE_REGISTER(CanvasScaler, Component) {
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    type.Field("referenceResolution", &CanvasScaler::referenceResolution);
    type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    type.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

}  // namespace engine
