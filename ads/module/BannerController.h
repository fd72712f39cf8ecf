#pragma once
// BannerController: the pending banner request. LAdsAPI::ShowBanner records it before it tries
// to show; when no banner unit was ready, the preloading calls onBannerLoaded once one loads and
// the banner is shown with the recorded values. HideBanner cancels the request.
#include <functional>
#include <string>

namespace ads {

class BannerController {
public:
    static inline bool isBannerShowRequest = false;
    static inline bool autoShowWhenLoaded = true;
    static inline int mCurrentPosition = 0;
    static inline std::string bgColor;
    static inline bool bottom = false;
    static inline std::function<void(bool)> mCallback;

    static void request(int pos, const std::string& bgColor, bool bottom, std::function<void(bool)> callback);
    static void cancelReplaceLogic();
    static void onBannerLoaded();
};

}  // namespace ads
