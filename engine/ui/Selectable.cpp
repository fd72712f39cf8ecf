/*
 * Tracks whether the pointer presses or hovers over a widget and turns that into a tint on its
 * target graphic. The pointer handlers only set flags; the colour is worked out afresh in
 * BaseOnWillRender, so a change of the interactable flag or of a canvas group shows without an
 * event.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiKind.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Active here means in a loaded scene, whose canvas groups the world lists: none, no walk.
    if (World::Get().ComponentsOfKind(kUiCanvasGroup).empty()) return true;
    return CanvasGroup::ChainOf(gameObject()).interactable;
}

void Selectable::BaseAwake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::BaseOnDisable() {
    // Clears both flags so that a widget enabled again does not start out pressed or highlighted,
    // and a white tint leaves the graphic its own colour.
    pressed_ = hovered_ = false;
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint) g->rendererColor = Color::White();
}

void Selectable::BaseOnWillRender() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    // Disabled outranks pressed, and pressed outranks hovered. The multiplier scales alpha too:
    // 0.5 with a multiplier of 2 becomes 1.
    Color c = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : hovered_ ? highlightedColor : normalColor;
    g->rendererColor = {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
// Recorded even when not interactable, so the highlight appears once the widget becomes
// interactable under a resting pointer.
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }

ENGINE_REGISTER(Selectable, Component) {
    type.Field("interactable", &Selectable::interactable);
    type.Field("transition", &Selectable::transition);
    type.Field("targetGraphic", &Selectable::targetGraphic);
    type.Field("normalColor", &Selectable::normalColor);
    type.Field("highlightedColor", &Selectable::highlightedColor);
    type.Field("pressedColor", &Selectable::pressedColor);
    type.Field("disabledColor", &Selectable::disabledColor);
    type.Field("colorMultiplier", &Selectable::colorMultiplier);
}

}  // namespace engine
