#pragma once
// USDKUtils::UChannelID: the build's channel id text (stand-in; set by the build or a test) and
// the channel classes read from it.
#include <string>

namespace USDKUtils {

class UChannelID {
public:
    static const std::string& Current();
    static void SetCurrent(std::string channelId);

    // The channel id text is "9999999" or "8000010".
    static bool IsTestChannel();
    // The channel id text is "2000000".
    static bool IsCU();

    static constexpr const char* kDefaultChannel = "1000000";
};

}  // namespace USDKUtils
