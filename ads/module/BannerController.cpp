/*
 * Holds one banner request in static fields and replays it through LAdsAPI::ShowBanner when a
 * banner loads.
 */
#include "ads/module/BannerController.h"

#include "ads/module/LAdsAPI.h"
#include "engine/core/ResetRegistry.h"

namespace ads {

// A new request replaces the earlier one, whose callback is dropped here without being called.
void BannerController::request(int pos, const std::string& color, bool atBottom, std::function<void(bool)> callback) {
    isBannerShowRequest = true;
    mCurrentPosition = pos;
    bgColor = color;
    bottom = atBottom;
    mCallback = std::move(callback);
}

// Clears only the flag; the recorded values stay until the next request or reset.
void BannerController::cancelReplaceLogic() { isBannerShowRequest = false; }

void BannerController::onBannerLoaded() {
    if (!isBannerShowRequest || !autoShowWhenLoaded) return;
    LAdsAPI::ShowBanner(mCurrentPosition, bgColor, bottom, mCallback);
}

ENGINE_ON_RESET(AdsBannerController) {
    BannerController::isBannerShowRequest = false;
    BannerController::autoShowWhenLoaded = true;
    BannerController::mCurrentPosition = 0;
    BannerController::bgColor.clear();
    BannerController::bottom = false;
    BannerController::mCallback = nullptr;
}

}  // namespace ads
