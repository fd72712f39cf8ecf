/*
 * Gives the framework its way into the SDK bridge by filling the link table with small forwarding
 * lambdas. They find the UPellary component at each call, so the links can be set during static
 * initialisation, before it exists, and keep working when it is replaced.
 */
#include "sdk/USDKFrameworkLink.h"

#include "framework/FrameworkLinks.h"
#include "sdk/UChannelID.h"
#include "sdk/ULogPageManager.h"
#include "sdk/ULogSender.h"
#include "sdk/UPellary.h"

void USDKFrameworkLink::Fill() {
    FrameworkLinks::Links& links = FrameworkLinks::Get();
    links.pellaryPresent = [] { return UPellary::Instance() != nullptr; };
    links.pellaryAppId = [] {
        UPellary* pellary = UPellary::Instance();
        // An app id of 0 also stands for a missing component; pellaryPresent tells the two apart.
        return pellary ? pellary->appId() : 0;
    };
    links.recordErrorLog = [](const std::string& msg) {
        if (UPellary* pellary = UPellary::Instance()) pellary->recordErrorLog(msg);
    };
    links.isTestChannel = [] { return USDKUtils::UChannelID::IsTestChannel(); };
    links.isNewSDK = [] { return ULogPageManager::isNewSDK; };
    links.sendPageLog = [](bool isPage, const std::string& from, const std::string& to, const std::string& mark) {
        USDKUtils::ULogSender::SendPageLog(isPage, from, to, mark);
    };
}

namespace {
[[maybe_unused]] const bool kFilled = [] {
    USDKFrameworkLink::Fill();
    return true;
}();
}  // namespace
