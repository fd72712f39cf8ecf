#include "sdk/UUser.h"

#include "engine/core/ResetRegistry.h"

namespace USDKUtils {
namespace {

std::string& Name() {
    static std::string name;
    return name;
}

ENGINE_ON_RESET(UUser) { Name().clear(); }

}  // namespace

const std::string& UUser::NickName() { return Name(); }

void UUser::SetNickName(std::string name) { Name() = std::move(name); }

}  // namespace USDKUtils
