#pragma once
// PushDataManager: the parsed advert configuration: position settings, the configured units of
// each pool (sorted by ECPM, highest first) and each pool's display-position control text. Filled
// once by the configuration parser and kept for the run. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/module/AdDetail.h"
#include "ads/module/AdType.h"

namespace ads {

class PushDataManager {
public:
    using Pools = std::map<AdType, std::vector<AdDetailPtr>>;

    // A later entry for the same position replaces an earlier one.
    static void addConvertItem(const AdCoverParam& param);
    // Appends the units to the pool's list (made when missing); the control text is replaced.
    static void addAdPoolDatas(AdType poolType, const std::vector<AdDetailPtr>& units, const std::string& posControl);
    // Every pool by ECPM, highest first (ties keep their order), logged per pool.
    static void sort();

    static const AdCoverParam* findConvertParam(int position);
    // The pool's control text, trimmed; "" when absent.
    static std::string getPosStr(AdType type);
    // The first unit of the pool with exactly this platform and unit id; null when absent (and for
    // a missing platform or unit id).
    static AdDetailPtr findAdDetail(AdType poolType, const std::optional<std::string>& plat,
                                    const std::optional<std::string>& unit);
    // Index of the unit (by identity) in the pool's list; -1 when absent.
    static int findAdDetailIndex(AdType poolType, const AdDetailPtr& unit);
    // Whether the pool may still play today at pos: the pool has units; for AD the position has
    // settings and fewer plays today than its limit; and some unit has plays left today.
    static bool checkCanPlayToday(int pos, AdType poolType);
    // At least one pool entry exists (even with no units).
    static bool HasData();
    // New lists holding the same unit records.
    static Pools copyAds();

    static const Pools& mAdMap();
    static const std::map<int, AdCoverParam>& mConvertParams();
};

}  // namespace ads
