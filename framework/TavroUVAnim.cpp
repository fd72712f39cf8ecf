/*
 * Advances a running offset each frame, wraps it per axis through GetOffset and writes it to
 * animMaterial. Start falls back on the renderer's material through SetMaterial, which also
 * captures the offset that OnDestroy writes back.
 */
#include "framework/TavroUVAnim.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Renderer.h"

ENGINE_REGISTER(TavroUVAnim, engine::Component) {
    type.Field("animMaterial", &TavroUVAnim::animMaterial);
    type.Field("offsetSpeed", &TavroUVAnim::offsetSpeed);
    type.Field("offsetMin", &TavroUVAnim::offsetMin);
    type.Field("offsetMax", &TavroUVAnim::offsetMax);
}

void TavroUVAnim::Start() {
    engine::Renderer* r = GetComponent<engine::Renderer>();
    if (!r) {
        SetEnabled(false);
        return;
    }
    if (!animMaterial) SetMaterial(r->sharedMaterial());
}

void TavroUVAnim::SetMaterial(std::shared_ptr<engine::Material> m) {
    animMaterial = std::move(m);
    // The engine's materials carry no texture of their own (the renderer's sprite is the
    // texture), so a material is usable whenever there is one.
    if (!animMaterial) {
        SetEnabled(false);
        return;
    }
    // Both start from the material's present offset, so scrolling goes on from there without a
    // jump.
    defOffset = currOffset = animMaterial->mainTextureOffset();
}

float TavroUVAnim::GetOffset(float value, float min, float max) {
    // One step of 1 per call, and only strictly outside the range: with limits -1 and 1, 1.05
    // becomes 0.05 while exactly 1 stays.
    if (value > max) return value - 1;
    if (value < min) return value + 1;
    return value;
}

void TavroUVAnim::Update() {
    // Checked again here because animMaterial is a public field that can be emptied after Start.
    if (!animMaterial) {
        SetEnabled(false);
        return;
    }
    const float dt = engine::Time::DeltaTime();
    if (offsetSpeed.x != 0) currOffset.x = GetOffset(currOffset.x + offsetSpeed.x * dt, offsetMin.x, offsetMax.x);
    if (offsetSpeed.y != 0) currOffset.y = GetOffset(currOffset.y + offsetSpeed.y * dt, offsetMin.y, offsetMax.y);
    animMaterial->SetMainTextureOffset(currOffset);
}

void TavroUVAnim::OnDestroy() {
    if (animMaterial) animMaterial->SetMainTextureOffset(defOffset);
}
