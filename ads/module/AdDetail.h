#pragma once
// AdDetail: one configured advert unit; AdCoverParam: the settings of one advert position.
// Units are made by the configuration parser and shared (by pointer) with the loader, so list
// membership is by identity.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/module/AdType.h"

namespace ads {

struct AdDetail {
    std::string mAdPlat;  // advert network name as the Java side names it
    float mAdUnitECPM = 0;
    int mAdUnitLimit = 0;  // plays allowed per day
    AdType mAdUnitType = AdType::Null;
    std::string mAdAppID;
    std::string mAdAppKey;
    std::string mAdUnitID;
    // Display values of the last show: set by interstitial, video and banner shows.
    bool bottom = false;
    std::optional<std::string> bgColor;  // none until the unit is first shown
    // Set by a floating-icon show.
    std::optional<std::string> offsetX, offsetY;

    // "广告平台[p] 广告类型[t] 广告ID[a] 广告单元[u] 日上限[l] ECPM[e] ".
    std::string ToString() const;
    // The object the Java side echoes in its events ("revert"), keys in this order: channel,
    // ecpm, limit, unitType, appId, appKey, unit, pool.
    nlohmann::ordered_json toJson(AdType poolType) const;
};

using AdDetailPtr = std::shared_ptr<AdDetail>;

struct AdCoverParam {
    int position = 0;
    int mPushRate = 0;  // percent chance that an interstitial here is shown
    int maxPlayTimeOneDay = 0;

    // "位置[p] 概率[r] 日限定次数[l] ".
    std::string ToString() const;
};

}  // namespace ads
