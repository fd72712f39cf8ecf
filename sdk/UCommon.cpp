#include "sdk/UCommon.h"

#include "engine/core/ResetRegistry.h"
#include "sdk/KVXControl.h"
#include "sdk/IUser.h"
#include "sdk/ULogPageManager.h"

namespace USDKUtils {
namespace {
ULanguageInf*& Inf() {
    static ULanguageInf* inf = nullptr;
    return inf;
}
ENGINE_ON_RESET(UCommon) { Inf() = nullptr; }
}  // namespace

void UCommon::setLanguageInf(ULanguageInf* inf) { Inf() = inf; }
ULanguageInf* UCommon::languageInf() { return Inf(); }

const ULanguageInf& UCommon::tips() {
    static const ULanguageInf builtIn;
    return Inf() ? *Inf() : builtIn;
}

int32_t UCommon::TopChargePageId() { return ULogPageManager::Instance().TopPageId(); }

std::string UCommon::AboutText() {
    KVXSDKUSER::IUser* user = KVXSDKControl::KVXControl::getUserImpl();
    return user ? user->getAbout() : std::string();
}

std::string UCommon::HelpText() {
    KVXSDKUSER::IUser* user = KVXSDKControl::KVXControl::getUserImpl();
    return user ? user->getHelp() : std::string();
}

}  // namespace USDKUtils
