#include "sdk/UUser.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "framework/UPlayerUtils.h"
#include "sdk/UPellary.h"

namespace USDKUtils {
namespace {

std::optional<std::string>& ScriptedName() {
    static std::optional<std::string> name;
    return name;
}

ENGINE_ON_RESET(UUser) { ScriptedName().reset(); }

// Reads before the bridge exists are normal (screens built before the boot scene's bridge, the
// idle ranking): they give "" quietly. A change without it is a caller's mistake and is logged.
UPellary* Bridge() { return UPellary::Instance(); }

}  // namespace

std::string UUser::UID() {
    UPellary* pellary = Bridge();
    return pellary ? pellary->UID() : std::string();
}

std::string UUser::NickName() {
    if (ScriptedName()) return *ScriptedName();
    UPellary* pellary = Bridge();
    return pellary ? pellary->NickName() : std::string();
}

bool UUser::IsNicknameMofifed() {
    // The flag is the settings store's, so it reads the same with or without the bridge.
    return UPlayerUtils::GetInt("is_user_nickname_has_modify___-1111", 0) == 1;
}

void UUser::UpdateNickName(const std::string& nickName, const std::string& phoneNum,
                           std::function<void(bool, const std::string&)> callback) {
    if (UPellary* pellary = Bridge()) {
        pellary->UpdateNickName(nickName, phoneNum, std::move(callback));
        return;
    }
    engine::Debug::LogWarning("UUser.UpdateNickName: no SDK bridge object; refused");
    if (callback) callback(false, "");
}

void UUser::SetNickName(std::string name) { ScriptedName() = std::move(name); }

}  // namespace USDKUtils
