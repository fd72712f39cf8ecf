/*
 * Forwards each call, with its arguments unchanged and in the same order, to the UShareModule
 * method of the same name. Nothing is kept here, so when a callback runs, and with what text, is
 * decided by UShareModule alone.
 */
#pragma once
// USDKUtils::UShare: the game's door to the share and invitation services (UShareModule).
#include <string>

#include "sdk/UShareModule.h"

namespace USDKUtils {

class UShare {
public:
    // All five parameters are strings, so the compiler cannot catch two that are swapped; keep the
    // order equal to UShareModule's.
    static void shareToQQ(const std::string& qqAppId, const std::string& title, const std::string& message,
                          const std::string& summary, const std::string& imgUrl) {
        UShareModule::shareToQQ(qqAppId, title, message, summary, imgUrl);
    }
    static void shareToWXFriend(const std::string& message, const std::string& summary) {
        UShareModule::shareToWXFriend(message, summary);
    }
    static void shareToWXTimeLine(const std::string& message, const std::string& summary) {
        UShareModule::shareToWXTimeLine(message, summary);
    }
    static void shareImageToWX(const std::string& imagePath) { UShareModule::shareImageToWX(imagePath); }
    static void getInviteInfo(const UShareModule::TextAction& callback) { UShareModule::getInviteInfo(callback); }
    static void submitShareResult(const std::string& firentInviteCode, const UShareModule::TextAction& callback) {
        UShareModule::submitShareResult(firentInviteCode, callback);
    }
};

}  // namespace USDKUtils
