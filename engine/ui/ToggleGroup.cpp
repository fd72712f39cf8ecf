/*
 * Tracks member toggles through Refs and switches the others off when one comes on. Their SetIsOn
 * calls raise signals, so listeners run in the middle of these loops.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : toggles_) if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Refs that have gone null are swept out along with the toggle.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Iterates over a copy, because a listener may register or unregister a toggle and invalidate
    // iterators into toggles_.
    auto toggles = toggles_;
    for (auto& r : toggles)
        if (Toggle* t = r.get(); t && t != on) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    auto toggles = toggles_;
    for (auto& r : toggles)
        if (Toggle* t = r.get()) t->SetIsOn(false);
}

ENGINE_REGISTER(ToggleGroup, Component) { type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

}  // namespace engine
