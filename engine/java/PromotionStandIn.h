#pragma once
// The stand-in of the publisher's promotion class "com.games.gp.sdks.ad.AdSDKApi". Every call is
// recorded; it has nothing to promote:
//
//   GetPushDataJson(onlyOne, position)        "[]"; getVideoPosInfo "[]"
//   ShowWithCallbackName(position, receiver)  "OnSuccess"(the kind: 1 for a negative position, else
//                                             0) to the receiver, as a message
//   ShowBanner(..., receiver), ShowNative(..., receiver)   "OnFail"(0): no banner, no native advert
//   isVideoReadyT(receiver), isAdReadyT(position, receiver)   "OnResult" "1" (ready)
//   isLimit false; getBannerHeight 0; HasBannerShow, canAppWallShow false; the rest recorded only
//
// Installed as the other stand-ins are (engine/java/PaymentStandIn.h).
#include <string_view>
#include <vector>

#include "engine/java/JavaSide.h"
#include "engine/java/StandInScope.h"

namespace engine {

class PromotionStandIn {
public:
    static constexpr const char* kClass = "com.games.gp.sdks.ad.AdSDKApi";

    static std::vector<JavaCall> records(std::string_view method = {});

    static void Install();
    static void Uninstall();
    using Scope = StandInScope<PromotionStandIn>;
    static void Define();
};

}  // namespace engine
