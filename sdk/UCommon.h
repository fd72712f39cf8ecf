#pragma once
// USDKUtils::UCommon: common SDK services (stand-in): the tip-text provider for the SDK's own
// messages and the analytics page id of the top charge page.
#include <cstdint>
#include <string>

#include "framework/ULanguageInf.h"

namespace USDKUtils {

class UCommon {
public:
    // Keeps the provider (not owned; the game's lives for the whole run). Null clears it.
    static void setLanguageInf(ULanguageInf* inf);
    // The provider set, or null.
    static ULanguageInf* languageInf();
    // The texts the SDK shows: the provider set, else the framework's built-in Chinese defaults.
    static const ULanguageInf& tips();

    // The page on top of the page-log stack (ULogPageManager): where a purchase is made.
    static int32_t TopChargePageId();
    // The user service's about and help texts ("" without it).
    static std::string AboutText();
    static std::string HelpText();
};

}  // namespace USDKUtils
