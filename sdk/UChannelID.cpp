#include "sdk/UChannelID.h"

#include "engine/core/ResetRegistry.h"

namespace USDKUtils {
namespace {
std::string& Channel() {
    static std::string channel = UChannelID::kDefaultChannel;
    return channel;
}
ENGINE_ON_RESET(UChannelID) { Channel() = UChannelID::kDefaultChannel; }
}  // namespace

const std::string& UChannelID::Current() { return Channel(); }
void UChannelID::SetCurrent(std::string channelId) { Channel() = std::move(channelId); }
bool UChannelID::IsTestChannel() { return Channel() == "9999999" || Channel() == "8000010"; }
bool UChannelID::IsCU() { return Channel() == "2000000"; }

}  // namespace USDKUtils
