#pragma once
// USDKUtils::UMail: the unread-mail count. Each member forwards to the bridge component
// (UPellary::Instance); without it nothing happens and the count reads 0.
#include <cstdint>
#include <functional>

namespace USDKUtils {

class UMail {
public:
    // Keeps `listener` (replacing the earlier one) and reports the current count to it at once;
    // later it hears each change the account SDK announces.
    static void SetMailCountListener(std::function<void(int32_t)> listener);
    // Reports the current count to the listener.
    static void GetNeverReadMailNum();
    static int32_t GetUnReadMailNum();
};

}  // namespace USDKUtils
