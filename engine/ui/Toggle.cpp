/*
 * Holds the on/off state and keeps it in step with a group. Switching on tells the group, which
 * switches its other toggles off through SetIsOn, so Set is entered again on those toggles before
 * this one raises its own signal.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
    // Setting the same value again does nothing, so neither the group nor the listeners hear of
    // it.
    if (on == isOn_) return;
    isOn_ = on;
    if (on)
        if (ToggleGroup* g = group.get(); g && isActiveAndEnabled()) {
            g->Register(this);
            g->NotifyToggleOn(this);
        }
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaves the group recorded at registration, since the public group field may have been
    // reassigned by then.
    if (ToggleGroup* old = registered_.get()) old->Unregister(this);
    registered_ = nullptr;
    group = g;
    if (isActiveAndEnabled()) OnEnable();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.get()) {
        g->Register(this);
        registered_ = g;
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = registered_.get()) g->Unregister(this);
    registered_ = nullptr;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = group.get();
    // Only clicks are held back here; SetIsOn(false) from code can still leave the group with none
    // on.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnWillRender() {
    if (Graphic* c = graphic.get()) c->rendererColor.a = isOn_ ? 1.f : 0.f;
}

ENGINE_REGISTER(Toggle, Selectable) {
    type.Field("onValueChanged", &Toggle::onValueChanged);
    type.Field("graphic", &Toggle::graphic);
    type.Property<bool>("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    type.Field("group", &Toggle::group);
}

}  // namespace engine
