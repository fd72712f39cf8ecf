#pragma once
// USDKUtils: the static facade the game calls for everything of the publisher SDK. Its nested
// facades (UPay, UUser, UServerData, UCommon, UChannelID, ULogSender, ...) have their own headers;
// this one holds the channel recorded at start, the test-channel helpers and UListeners.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sdk/log/ULogData.h"

namespace USDKUtils {

// The distribution channel of the build, by the publisher's channel numbers.
enum class UGameChannel : int32_t {
    默认 = 0,
    奇虎360 = 1,
    百度 = 4,
    PPS = 13,
    安智包 = 15,
    陌陌包 = 16,
    乐视 = 17,
};

// Set at start from the build's channel symbol (USDKManager::Initialize); 默认 until then.
extern UGameChannel curChannel;

// Inside the editor, writes logStr to the engine log; elsewhere nothing.
void LogOnTestChannel(const std::string& logStr);
// Inside the editor or on a test channel, shows tips as a toast (when a panel manager exists);
// elsewhere nothing.
void ShowTipsOnTestChannel(const std::string& tips);

// Listeners of the bridge component's process-wide events (kept by UPellary). Each Add returns the
// id its Remove takes. Nothing in the game subscribes.
class UListeners {
public:
    static int AddOnSDKDialogShowEvent(std::function<void(bool)> listener);
    static void RemoveOnSDKDialogShowEvent(int id);
    static int AddOnSDKDialogShowEvent2(std::function<void(bool, int)> listener);
    static void RemoveOnSDKDialogShowEvent2(int id);
    static int AddOnChannelLoginListener(std::function<void(bool)> listener);
    static void RemoveOnChannelLoginListener(int id);
    static int AddOnGotPackageListData(std::function<void()> listener);
    static void RemoveOnGotPackageListData(int id);
    // After the bridge has started the listener is called at once (and kept).
    static int AddOnInit(std::function<void()> listener);
    static void RemoveOnInit(int id);
    static int AddOnGotServerRewardData(std::function<void(const std::string&)> listener);
    // The payment module's events: a purchase started (true) or answered (false) with its charge
    // point; and each answered purchase (success, charge point, money, its log record). Without
    // a payment module OnPayEvent keeps nothing and answers 0.
    static int AddOnPayTriggerEvent(std::function<void(bool, int)> listener);
    static void RemoveOnPayTriggerEvent(int id);
    static int AddOnPayEvent(std::function<void(bool, int, float, const std::optional<ULogData>&)> listener);
    static void RemoveOnPayEvent(int id);
    static void RemoveOnGotServerRewardData(int id);
};

}  // namespace USDKUtils
