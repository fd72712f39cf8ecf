/*
 * Turns pointer events into the button's signals, with clicks passing the interactable check, the
 * shared guard and the button's own guard in that order.
 */
#include "engine/ui/Button.h"

#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {
std::function<bool(Button&)>& GlobalGuard() {
    static std::function<bool(Button&)> guard;
    return guard;
}
// The guard is shared by all buttons, so a reset drops it along with whatever it captured.
ENGINE_ON_RESET(EngineButtonGuard) { GlobalGuard() = nullptr; }
}  // namespace

void Button::SetGlobalClickGuard(std::function<bool(Button&)> guard) { GlobalGuard() = std::move(guard); }

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (auto& global = GlobalGuard(); global && !global(*this)) return;
    if (clickGuard && !clickGuard()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    // Read before the base handler, which may change pressed_. The release depends on this press,
    // not on IsInteractable().
    bool wasPressed = pressed_;
    Selectable::OnPointerUp(e);
    if (wasPressed) onPointerUp.Invoke();
}

ENGINE_REGISTER(Button, Selectable) {
    type.Field("onClick", &Button::onClick);
    type.Field("onPointerDown", &Button::onPointerDown);
    type.Field("onPointerUp", &Button::onPointerUp);
}

}  // namespace engine
