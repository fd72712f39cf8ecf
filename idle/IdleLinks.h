#pragma once
// IdleLinks: what the idle restaurant's windows call in the screens above them, which they may
// not include:
//
//   menuShow      MenuUI::Show(), the chapter map (the idle screen opens over it and leads back)
//   userSetShow   opens UserSetWindows, the profile window (from the idle screen's head picture)
//
// Filled from the screens' static initialiser; an empty link is reported once per run and does
// nothing, as a game without the map.
#include <functional>

#include "framework/RoomLink.h"

class IdleLinks {
public:
    struct Links {
        std::function<void()> menuShow;
        std::function<void()> userSetShow;
    };
    static Links& Get();
    using Scoped = ScopedLinks<IdleLinks>;

    static void MenuShow();
    static void UserSetShow();
};
