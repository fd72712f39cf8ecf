#pragma once
// Advert kinds and show results of the advert module.
//
// An AdType names a group of units (a pool type) or what one unit is (a unit type). Texts built
// from a value (store keys, unit keys, log lines) use the member's name, "Video" and not 1; a
// value outside the enumeration is written as its number.
#include <string>

namespace ads {

enum class AdType : int {
    Null = -1,
    AD = 0,  // interstitial
    Video = 1,  // rewarded video
    Banner = 2,
    ScreenVideo = 3,
    NativeModel = 4,
    NatveRendering = 5,
    OpenScreen = 6,  // splash
    InformationFlow = 7,
    FloatIcon = 8,
};

// The result of the show operations.
enum class AdStatus : int {
    VIP = 0,
    NO_ADVANCE = 1,
    RATE_SKIP = 2,
    NO_CONFIG = 3,
    NO_READY = 4,
    ERROR = 5,
    PLAYING = 6,
    PALY_TIMES_LIMIT = 7,
    READY = 8,
};

// The member's name ("Video"), or the number for a value outside the enumeration.
std::string AdTypeName(AdType type);
// The advert name used as the analytics prefix: "ScreenAd", "Video", "Banner", "ScreenVideo",
// "NativeModel", "NativeRender", "OpenAd" for 0 to 6, "unkown" for every other value.
std::string getAdName(AdType type);

inline int ToInt(AdType type) { return static_cast<int>(type); }

}  // namespace ads
