#pragma once
// USDKUtils::UMail: in-game mail: the unread count, the mail dialog, the list and deletion. Each
// member forwards to the bridge component (UPellary::Instance); without it nothing happens and
// the count reads 0.
#include <cstdint>
#include <functional>
#include <string>

namespace USDKUtils {

class UMail {
public:
    // Keeps `listener` (replacing the earlier one) and reports the current count to it at once;
    // later it hears each change the account SDK announces.
    static void SetMailCountListener(std::function<void(int32_t)> listener);
    // Reports the current count to the listener.
    static void GetNeverReadMailNum();
    static int32_t GetUnReadMailNum();
    // The account SDK's mail dialog, after the player statistics; linkType is not used.
    static void ShowMailDialog(const std::string& linkType);
    // The list and a deletion: inside the editor only logged; on a device the callback is kept, but
    // nothing is asked of the account SDK, so no answer comes (see UPellary::getMailList).
    static void getMailList(std::function<void(const std::string&)> callback);
    static void delMailList(const std::string& ids, std::function<void(const std::string&)> callback);
};

}  // namespace USDKUtils
