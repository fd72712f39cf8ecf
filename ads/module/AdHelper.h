#pragma once
// AdHelper: fetches and parses the advert configuration, and keeps the day's play counters per
// position and per unit in the module store.
//
// Fetch: the platform's answer; when empty, the cached copy ("ad_config_cache_pre"); when empty,
// the platform's default; when still empty, a new request 30 s later, at most 3 requests in all.
// Only a JSON object whose "status" reads 1 is parsed. Day counters are keyed by the local date
// ("yyyy-MM-dd"), so a new day starts from 0 even within a run.
#include <string>

#include <nlohmann/json.hpp>

#include "ads/module/AdDetail.h"
#include "framework/TavroInstanceEasy.h"

namespace ads {

class AdHelper : public TavroInstanceEasy<AdHelper> {
public:
    static constexpr int kMaxConfigRequests = 3;
    static constexpr int kConfigRetryMs = 30000;
    static constexpr const char* kCacheKey = "ad_config_cache_pre";

    // One configuration request; the answer arrives later on the main thread.
    void LoadADConfig();
    // The answer handler (the text may be empty).
    void OnADConfig(const std::string& text);
    // Parses a configuration object; a non-empty "data" starts the preloading.
    void ParseADConfig(const nlohmann::json& config);

    static std::string GetDayKey();
    // day key + "_pushitem_" + unit type name + "_" + app id + "_" + unit id.
    static std::string GetUniqueKey(const AdDetail& unit);
    int GetPushItemAlreadyPlayTimesToday(const AdDetail& unit) const;
    void AddPushItemAlreadyPlayTimesToday(const AdDetail& unit);
    // Plays today below the unit's limit (a limit of 0 or less never has plays left).
    bool isPushItemHasPlayTimeToday(const AdDetail& unit) const;
    // "position_" + position + "_" + day key.
    static std::string PositionKey(int position);
    int GetAdPlayedTimesToDayAtPosition(int position) const;
    void AddAdPlayedTimesToDayAtPosition(int position);

    int mAdReloadTimes = 0;  // configuration requests made so far

private:
    // One unit text of a pool; null (after a log line) when refused.
    AdDetailPtr ParseUnit(const std::string& text, size_t index);
};

}  // namespace ads
