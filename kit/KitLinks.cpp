/*
 * Forwards each call to a function slot in one shared table, first telling RoomLink::Present
 * whether the slot is filled and under which name. With an empty slot the void calls do nothing,
 * the yes/no questions answer false and the user type is kNoUserType, so callers need no check of
 * their own.
 */
#include "kit/KitLinks.h"

KitLinks::Links& KitLinks::Get() {
    // Built on the first call, so another file's static initialiser can fill a slot whatever order
    // the files initialise in.
    static Links links;
    return links;
}

void KitLinks::EnterCookGame(int chapterId, bool isRecord) {
    if (RoomLink::Present(static_cast<bool>(Get().enterCookGame), "KitLinks.enterCookGame"))
        Get().enterCookGame(chapterId, isRecord);
}

bool KitLinks::IsVideoVersion() {
    if (!RoomLink::Present(static_cast<bool>(Get().isVideoVersion), "KitLinks.isVideoVersion")) return false;
    return Get().isVideoVersion();
}

bool KitLinks::IsBuySuccess(int pushID) {
    if (!RoomLink::Present(static_cast<bool>(Get().isBuySuccess), "KitLinks.isBuySuccess")) return false;
    return Get().isBuySuccess(pushID);
}

int KitLinks::GetUserType() {
    if (!RoomLink::Present(static_cast<bool>(Get().getUserType), "KitLinks.getUserType")) return kNoUserType;
    return Get().getUserType();
}

void KitLinks::TimeGiftShowPanel(int giftId, bool isBounce, bool isFirstNeedBounce, int itemid) {
    if (RoomLink::Present(static_cast<bool>(Get().timeGiftShowPanel), "KitLinks.timeGiftShowPanel"))
        Get().timeGiftShowPanel(giftId, isBounce, isFirstNeedBounce, itemid);
}

void KitLinks::ShopShowUI(std::function<void(bool)> onShopClose, int shopType) {
    if (RoomLink::Present(static_cast<bool>(Get().shopShowUI), "KitLinks.shopShowUI"))
        Get().shopShowUI(std::move(onShopClose), shopType);
}
