/*
 * Scrolls a texture by summing steps in offsetX and offsetY and writing start offset plus sum to
 * the materials collected in Awake. Update runs a step or, once the flag is off, disables the
 * component.
 */
#include "framework/PraduUvAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/MotionFields.h"
#include "engine/ui/Renderer.h"

ENGINE_REGISTER(PraduUvAnimation, engine::Component) {
    type.Field("fTilingX", &PraduUvAnimation::fTilingX);
    type.Field("fTilingY", &PraduUvAnimation::fTilingY);
    type.Field("fStartOffsetX", &PraduUvAnimation::fStartOffsetX);
    type.Field("fStartOffsetY", &PraduUvAnimation::fStartOffsetY);
    type.Field("fScrollSpeedX", &PraduUvAnimation::fScrollSpeedX);
    type.Field("fScrollSpeedY", &PraduUvAnimation::fScrollSpeedY);
    type.Field("fDurationTime", &PraduUvAnimation::fDurationTime);
    type.Field("scrollCurve", &PraduUvAnimation::scrollCurve);
    type.Property<bool>("isEnable", &PraduUvAnimation::isEnable, &PraduUvAnimation::SetIsEnable);
}

void PraduUvAnimation::Awake() {
    mats.clear();
    engine::Renderer* r = GetComponent<engine::Renderer>();
    // Without a renderer mats stays empty; steps still add to the offsets but write them nowhere.
    if (!r) return;
    mats.push_back(r->material());
    for (const auto& m : mats) m->SetMainTextureScale({fTilingX, fTilingY});
}

void PraduUvAnimation::SetIsEnable(bool value) {
    _isEnable = value;
    // Needed because a disabled component gets no Update and could not switch itself back on.
    // Switching off is left to the next Update.
    if (value) SetEnabled(true);
}

void PraduUvAnimation::Update() {
    if (_isEnable) UpdateFrame();
    else SetEnabled(false);
}

void PraduUvAnimation::UpdateFrame() {
    if (fDurationTime < 0) {
        engine::Debug::Log("'fDurationTime' is wrong!");
        return;
    }
    if (fDurationTime == 0) {
        offsetX += fScrollSpeedX * engine::Time::DeltaTime();
        offsetY += fScrollSpeedY * engine::Time::DeltaTime();
    } else {
        // Based on the game clock, not on the time since waking. With speed 0.1, duration 4 and
        // time 2, the default linear curve gives 0.5, so this frame adds 0.05.
        const float t = engine::Time::time() / fDurationTime;
        offsetX += fScrollSpeedX * scrollCurve.Evaluate(t);
        offsetY += fScrollSpeedY * scrollCurve.Evaluate(t);
    }
    for (const auto& m : mats) m->SetMainTextureOffset({fStartOffsetX + offsetX, fStartOffsetY + offsetY});
}
