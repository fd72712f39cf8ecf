#pragma once
// Button: a click event.
//
// onClick is raised by a pointer click while the button is interactable, unless a guard drops
// it: first the global guard, then the button's own clickGuard; a guard returns false to drop
// the click (a repeated-click guard returns false within its cool-down). onPointerDown and
// onPointerUp are the pressed and released hooks (raised while interactable; up also after a
// drag took the press away). Subclasses may override OnPointerClick and the other handlers.
#include <functional>

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;
    Signal<> onPointerDown;
    Signal<> onPointerUp;
    std::function<bool()> clickGuard;

    // A guard every button asks before its own (null: none).
    static void SetGlobalClickGuard(std::function<bool(Button&)> guard);

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};

}  // namespace engine
