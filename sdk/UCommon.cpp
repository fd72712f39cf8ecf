#include "sdk/UCommon.h"

#include "engine/core/ResetRegistry.h"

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

}  // namespace USDKUtils
