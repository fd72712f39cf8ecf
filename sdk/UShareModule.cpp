/*
 * Stands in for the services with empty shares and with queries that call back before they return,
 * so a caller must be ready for the answer inside its own call.
 */
#include "sdk/UShareModule.h"

void UShareModule::shareToQQ(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&) {}
void UShareModule::shareToWXFriend(const std::string&, const std::string&) {}
void UShareModule::shareToWXTimeLine(const std::string&, const std::string&) {}
void UShareModule::shareImageToWX(const std::string&) {}

void UShareModule::getInviteInfo(const TextAction& callback) {
    if (callback) callback("");
}

void UShareModule::submitShareResult(const std::string&, const TextAction& callback) {
    if (callback) callback("");
}
