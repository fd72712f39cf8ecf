/*
 * Forwards the static calls to functions held in one shared table, first telling RoomLink::Present
 * whether the slot is set and under which name. An empty slot is never invoked, since calling an
 * empty std::function would throw.
 */
#include "idle/IdleLinks.h"

IdleLinks::Links& IdleLinks::Get() {
    // Built on first use, so a static initialiser in another file can fill a slot whatever the
    // initialisation order.
    static Links links;
    return links;
}

void IdleLinks::MenuShow() {
    if (RoomLink::Present(static_cast<bool>(Get().menuShow), "IdleLinks.menuShow")) Get().menuShow();
}

void IdleLinks::UserSetShow() {
    if (RoomLink::Present(static_cast<bool>(Get().userSetShow), "IdleLinks.userSetShow")) Get().userSetShow();
}

void IdleLinks::NoticeGuideShow(int step, std::function<void()> onEnd) {
    if (RoomLink::Present(static_cast<bool>(Get().noticeGuideShow), "IdleLinks.noticeGuideShow"))
        Get().noticeGuideShow(step, std::move(onEnd));
}

bool IdleLinks::NoticeGuideIsShow() {
    return RoomLink::Present(static_cast<bool>(Get().noticeGuideIsShow), "IdleLinks.noticeGuideIsShow") &&
           Get().noticeGuideIsShow();
}

bool IdleLinks::IsGuideAuto(int type) {
    // Negated, unlike NoticeGuideIsShow: an empty link gives true here and false there.
    return !RoomLink::Present(static_cast<bool>(Get().isGuideAuto), "IdleLinks.isGuideAuto") || Get().isGuideAuto(type);
}

void IdleLinks::SetGuideAuto(int type) {
    if (RoomLink::Present(static_cast<bool>(Get().setGuideAuto), "IdleLinks.setGuideAuto")) Get().setGuideAuto(type);
}
