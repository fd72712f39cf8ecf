#pragma once
// Toggle: an on/off switch. A click flips isOn (within a group, see ToggleGroup); SetIsOn
// raises onValueChanged when the value changes, SetIsOnWithoutNotify does not. The checkmark
// graphic shows while on (through its rendererColor alpha).
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Signal<bool> onValueChanged;
    Ref<Graphic> graphic;
    // The group the toggle belongs to; change it at run time with SetGroup.
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnWillRender() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool isOn_ = true;
    Ref<ToggleGroup> registered_;
};

}  // namespace engine
