#pragma once
// SetBackKey(panel, &Panel::Handler): the back key runs the handler while the panel is on top,
// for as long as the panel lives (a destroyed panel's handler is never reached).
#include "engine/core/Object.h"

template <class T>
void SetBackKey(T* panel, void (T::*handler)()) {
    engine::Ref<T> self = panel;
    panel->SetSpecialBackFunction([self, handler] {
        if (T* p = self.get(); engine::IsAlive(p)) (p->*handler)();
    });
}
