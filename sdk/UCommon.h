#pragma once
// USDKUtils::UCommon: common SDK services (stand-in): the tip-text provider for the SDK's own
// messages and the analytics page id of the top charge page.
#include <cstdint>

class ULanguageInf;  // the framework's tip-text interface

namespace USDKUtils {

class UCommon {
public:
    // Keeps the provider (not owned; the game's lives for the whole run). Null clears it.
    static void setLanguageInf(ULanguageInf* inf);
    static ULanguageInf* languageInf();

    static constexpr int32_t TopChargePageId = 1000;
};

}  // namespace USDKUtils
