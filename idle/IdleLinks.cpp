#include "idle/IdleLinks.h"

IdleLinks::Links& IdleLinks::Get() {
    static Links links;
    return links;
}

void IdleLinks::MenuShow() {
    if (RoomLink::Present(static_cast<bool>(Get().menuShow), "IdleLinks.menuShow")) Get().menuShow();
}

void IdleLinks::UserSetShow() {
    if (RoomLink::Present(static_cast<bool>(Get().userSetShow), "IdleLinks.userSetShow")) Get().userSetShow();
}
