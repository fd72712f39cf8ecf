#pragma once
// InternalHelper: the worker behind LAdsAPI. It starts the module, runs the show decision,
// keeps each shown unit's callback until its play result arrives, and answers readiness.
//
// Show decision, in order (the first refusal ends it): no configuration -> NO_CONFIG; the pool
// type's 3-second playing lock -> PLAYING; the position's daily limit reached -> PALY_TIMES_LIMIT;
// interstitials only: VIP -> VIP, no position settings -> NO_ADVANCE, the random rate ->
// RATE_SKIP; no ready unit -> NO_READY; else the ready unit with the highest ECPM goes to the
// platform and the result is PLAYING. The request analytics and log follow every request.
//
// Callback contract: every request is answered exactly once. A refusal or an error answers false
// before the call returns; a show that reached the platform is answered by its play result. A
// show of a unit whose earlier callback is still waiting answers the earlier one with false.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ads/module/AdDetail.h"
#include "ads/module/AdType.h"
#include "ads/module/EventData.h"

namespace ads {

// What the caller asked to display: bottom and background colour (interstitial, video, banner)
// or the two offsets (floating icon).
struct ShowValues {
    bool isFloatIcon = false;
    bool bottom = false;
    std::string bgColor;
    std::string offsetX, offsetY;
};

class InternalHelper {
public:
    static constexpr int kPlayingLockMs = 3000;
    static constexpr const char* kVipKey = "__ad_vip__";
    static constexpr const char* kVipFixKey = "__vip__fix__";

    static void init();
    static AdStatus showAd(int position, AdType poolType, const ShowValues& values, std::function<void(bool)> callback);
    // Readiness: whether a show would find a ready unit (for AD also the position's settings and
    // daily limit); neither VIP nor the rate is consulted.
    static bool getNextPlayAd(int position, AdType poolType);
    // The position of the unit's latest show in this run; 0 when none.
    static int getPos(const std::optional<std::string>& channel, const std::optional<std::string>& unit);
    // platform + "_" + unit type name + "_" + unit id.
    static std::string getAdDetailKey(const AdDetail& unit);

    // The plain settings store's "__ad_vip__" is 1. Setting writes 1 or 0 and saves at once.
    static bool VIP();
    static void VIP(bool isVIP);

    // Result delivery, registered first on the play-result event: answers the unit's waiting
    // callback.
    static void OnPlayResult(bool success, int position, const EventData& data);

    // Read-only views for diagnostics and tests.
    static bool IsPlaying(AdType poolType);
    static bool HasPendingCallback(const std::string& unitKey);
    static const std::string& lastSendAction();
};

}  // namespace ads
