#pragma once
// Slider: a value between minValue and maxValue (whole numbers if set) shown by a fill rect
// and a handle. Pressing or dragging on the slider sets the value from the pointer's place in
// the fill rect's parent (or the handle's parent, or the slider's own rect). SetValue raises
// onValueChanged when the value changes; SetValueWithoutNotify does not.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Signal<float> onValueChanged;

    float value() const { return Clamped(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}

protected:
    void OnEnable() override { UpdateVisuals(); }
    void OnWillRender() override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 reference);
    void UpdateVisuals();
    float value_ = 0;
};

ENGINE_ENUM_FIELD(Slider::Direction, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

}  // namespace engine
