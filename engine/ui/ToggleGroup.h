#pragma once
// ToggleGroup: at most one of its toggles is on. Turning one on turns the others off; with
// allowSwitchOff unset, the pointer cannot turn the last one off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

    // Toggle keeps the membership.
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
