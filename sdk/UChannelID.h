#pragma once
// USDKUtils::UChannelID: the distribution channel the build runs in, and the channel tests (exact
// text comparisons of Current with the publisher's channel ids).
//
// Current: the desktop game (the editor platform, which players use) is on a normal channel: the
// build setting "channel", else the linker's chanelId, else "0000000" (no operator, no store, no
// test channel); the user service is never asked there. On a device the linker's chanelId, which
// the start empties and the first read fills from the user service's getChannelId.
#include <string>

namespace USDKUtils {

class UChannelID {
public:
    static std::string Current();
    // Sets the linker's chanelId (a test, or the scene's value).
    static void SetCurrent(std::string channelId);

    static bool IsTestChannel();  // "9999999", "8000010"
    static bool IsQihoo();        // "0000843"
    static bool IsBaidu();        // "0001214", "0002150", "0000700"
    static bool IsOppo();         // "0002275", "0001142"
    static bool IsCM();           // "1000000"
    static bool IsCMMM();         // "0001582"
    static bool IsCU();           // "2000000"
    static bool IsCT();           // "3000000", "0002160"
    static bool Is4399();         // "0001062"
    static bool IsHuawei();       // "0000699"
    static bool IsVIVO();         // "0002427"
    static bool IsPPS();          // "0002195", "0002196", "0002197", "0002341", "0002343"
    static bool IsAliOS();        // "0002490"
    static bool IsOperators();    // IsCT, IsCM, IsCMMM or IsCU

    static constexpr const char* kDesktopChannel = "0000000";
};

}  // namespace USDKUtils
