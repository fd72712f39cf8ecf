/*
 * Works out the channel id and compares it with fixed lists. The id lives in USDKLinker's
 * chanelId, which SetCurrent writes and Current reads or fills. Each channel test calls Current
 * through IsOneOf, so a changed id counts from the next test on.
 */
#include "sdk/UChannelID.h"

#include <initializer_list>

#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "sdk/KVXSDK.h"
#include "sdk/USDKLinker.h"

namespace USDKUtils {
namespace {

bool IsOneOf(std::initializer_list<const char*> ids) {
    // Read once, so that all the ids are compared with the same value.
    const std::string current = UChannelID::Current();
    for (const char* id : ids)
        if (current == id) return true;
    return false;
}

}  // namespace

std::string UChannelID::Current() {
    // A reference, so that the assignment further down fills the linker's own field.
    std::string& kept = USDKLinker::Instance().chanelId;
    if (engine::Device::Platform() == engine::RuntimePlatform::Editor) {
        std::string setting = engine::BuildSettings::Get("channel");
        // The build setting wins here even over an id given to SetCurrent.
        if (!setting.empty()) return setting;
        return kept.empty() ? std::string(kDesktopChannel) : kept;
    }
    if (kept.empty()) {
        // Without a user service, or when it answers "", the field stays empty and the next read
        // asks again.
        if (KVXSDKUSER::User* user = KVXSDK::user()) kept = user->getChannelId();
    }
    return kept;
}

void UChannelID::SetCurrent(std::string channelId) { USDKLinker::Instance().chanelId = std::move(channelId); }

bool UChannelID::IsTestChannel() { return IsOneOf({"9999999", "8000010"}); }
bool UChannelID::IsQihoo() { return IsOneOf({"0000843"}); }
bool UChannelID::IsBaidu() { return IsOneOf({"0001214", "0002150", "0000700"}); }
bool UChannelID::IsOppo() { return IsOneOf({"0002275", "0001142"}); }
bool UChannelID::IsCM() { return IsOneOf({"1000000"}); }
bool UChannelID::IsCMMM() { return IsOneOf({"0001582"}); }
bool UChannelID::IsCU() { return IsOneOf({"2000000"}); }
bool UChannelID::IsCT() { return IsOneOf({"3000000", "0002160"}); }
bool UChannelID::Is4399() { return IsOneOf({"0001062"}); }
bool UChannelID::IsHuawei() { return IsOneOf({"0000699"}); }
bool UChannelID::IsVIVO() { return IsOneOf({"0002427"}); }
bool UChannelID::IsPPS() { return IsOneOf({"0002195", "0002196", "0002197", "0002341", "0002343"}); }
bool UChannelID::IsAliOS() { return IsOneOf({"0002490"}); }
bool UChannelID::IsOperators() { return IsCT() || IsCM() || IsCMMM() || IsCU(); }

}  // namespace USDKUtils
