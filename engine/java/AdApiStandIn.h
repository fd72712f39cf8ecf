#pragma once
// The stand-in of the publisher's advert class "com.games.gp.sdks.AdAPIV2", answering as the
// advert SDK on a device would, so a `--platform android` run plays adverts. Every call is
// recorded; the answers are engine messages (delivered at the start of the next frame):
//
//   getAdConfig(object, method)   sends the configuration (SetConfig; by default one rewarded-video
//                                 unit and one interstitial unit of the platform "standin") to
//                                 object's method
//   setEventObjName(name)         where the advert events go (by default "__dynamic_event__")
//   LoadAd(pool, units)           "onLoadSuccess" for each unit of the JSON array, echoing its
//                                 "revert"
//   ShowAd(position, unit)        "onStartShow", then "onPlaySuccess" (watched; SetWatched(false):
//                                 "onPlayFail" with code 1), then "onClose", each echoing "revert"
//   hasAdType                     true; checkIsVIP, isBannerShown false; getBannerHeight 0;
//                                 getDefaultAdConfig ""; logs and the rest: recorded only
//
// Installed as the other stand-ins are (engine/java/PaymentStandIn.h).
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaSide.h"
#include "engine/java/StandInScope.h"

namespace engine {

class AdApiStandIn {
public:
    static constexpr const char* kClass = "com.games.gp.sdks.AdAPIV2";
    static const char* DefaultConfig();

    static void SetConfig(std::string json);
    static void SetWatched(bool watched);
    static std::vector<JavaCall> records(std::string_view method = {});

    static void Install();
    static void Uninstall();
    using Scope = StandInScope<AdApiStandIn>;
    static void Define();
};

}  // namespace engine
