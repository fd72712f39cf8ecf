#include "idle/IdleLinks.h"

IdleLinks::Links& IdleLinks::Get() {
    static Links links;
    return links;
}

void IdleLinks::MenuShow() {
    if (RoomLink::Present(static_cast<bool>(Get().menuShow), "IdleLinks.menuShow")) Get().menuShow();
}
