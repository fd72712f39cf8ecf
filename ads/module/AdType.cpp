/*
 * Maps advert kinds to two separate sets of texts, one for keys and logs and one for analytics.
 */
#include "ads/module/AdType.h"

namespace ads {

// The names are part of stored data: GetUniqueKey puts them into the counter keys, so renaming one
// restarts that kind's counts. Values outside the switch reach the last line, so 12 gives "12".
std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::Null: return "Null";
        case AdType::AD: return "AD";
        case AdType::Video: return "Video";
        case AdType::Banner: return "Banner";
        case AdType::ScreenVideo: return "ScreenVideo";
        case AdType::NativeModel: return "NativeModel";
        case AdType::NatveRendering: return "NatveRendering";
        case AdType::OpenScreen: return "OpenScreen";
        case AdType::InformationFlow: return "InformationFlow";
        case AdType::FloatIcon: return "FloatIcon";
    }
    return std::to_string(static_cast<int>(type));
}

// Differs from AdTypeName on purpose of use: AD is "ScreenAd" here.
std::string getAdName(AdType type) {
    switch (type) {
        case AdType::AD: return "ScreenAd";
        case AdType::Video: return "Video";
        case AdType::Banner: return "Banner";
        case AdType::ScreenVideo: return "ScreenVideo";
        case AdType::NativeModel: return "NativeModel";
        case AdType::NatveRendering: return "NativeRender";
        case AdType::OpenScreen: return "OpenAd";
        default: return "unkown";
    }
}

}  // namespace ads
