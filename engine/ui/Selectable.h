#pragma once
// Selectable: the base of widgets that react to the pointer (Button, Toggle, Slider, InputField).
//
// A selectable is interactable when its own flag is set, it is active and enabled, and every
// canvas group above it is interactable. With the ColorTint transition its target graphic is
// tinted by state (normal, highlighted while the pointer is over it, pressed, disabled) through
// the graphic's rendererColor, so the graphic's own color stays the game's. Transition values 2
// and 3 (sprite swap, animation) are read but draw like None.
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // Null: the Graphic on the same object (found at Awake).
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void BaseAwake() final;
    void BaseOnDisable() final;
    void BaseOnWillRender() final;

    bool pressed_ = false;
    bool hovered_ = false;
};

ENGINE_ENUM_FIELD(Selectable::Transition, "None", "ColorTint", "SpriteSwap", "Animation");

}  // namespace engine
