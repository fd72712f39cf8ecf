/*
 * Keeps the links in a function-local static, built on first use, so another file's static
 * initialiser can fill them whatever the initialisation order.
 */
#include "ads/AdsLinks.h"

#include "framework/RoomLink.h"

AdsLinks::Links& AdsLinks::Get() {
    static Links links;
    return links;
}

void AdsLinks::ShowTips(const std::string& key) {
    if (RoomLink::Present(static_cast<bool>(Get().showTips), "AdsLinks.showTips")) Get().showTips(key);
}
