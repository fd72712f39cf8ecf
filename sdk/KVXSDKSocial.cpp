// KVXSDK's sharing, friend requests and the account SDK's rank: forwards to the user wrapper.
#include "sdk/KVXSDK.h"

// Without a user wrapper the request is dropped and result is not invoked, so a caller must not
// wait for it to continue. The other forwards here that take a callback behave the same way.
void KVXSDK::ShareFacebook(std::function<void(bool)> result, const std::string& imagePath) {
    if (auto* user = KVXSDK::user()) user->shareFackbook(std::move(result), imagePath);
}

void KVXSDK::ShareFacebookDynmic(std::function<void(bool)> result) { ShareFacebook(std::move(result), "dynmic"); }

void KVXSDK::jumpToFBPage(const std::string& url) {
    if (auto* user = KVXSDK::user()) user->jumpToFBPage(url);
}

void KVXSDK::sendGameRequest(const std::string& message, std::function<void(int32_t)> callbacks) {
    if (auto* user = KVXSDK::user()) user->sendGameRequest(message, std::move(callbacks));
}

bool KVXSDK::isInstallFB() {
    auto* user = KVXSDK::user();
    // A missing wrapper reads as "not installed"; the && also keeps the call off a null pointer.
    return user && user->isInstallFB();
}

void KVXSDK::uploadRankScore(int32_t score, std::function<void(const std::string&)> callback) {
    if (auto* user = KVXSDK::user()) user->uploadRankScore(score, std::move(callback));
}

void KVXSDK::getRankData(std::function<void(const std::string&)> callback) {
    if (auto* user = KVXSDK::user()) user->getRankData(std::move(callback));
}
