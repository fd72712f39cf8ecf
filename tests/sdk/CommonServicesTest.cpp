// The common SDK services the screens call: pages, the player statistics handed to the SDK, the
// editor's web pages on their configured hosts, and the core's account calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/services/WebRequest.h"
#include "sdk/UChannelID.h"
#include "engine/java/JavaSide.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"
#include "framework/UPanelManager.h"
#include "sdk/KVXSDK.h"
#include "sdk/UCommon.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/pay/UPayment.h"
#include "tests/sdk/SdkFakes.h"

namespace {

using engine::JavaArgs;
using engine::JavaSide;
using USDKUtils::UCommon;
// Calls the common services of UCommon, KVXSDK and UPellary and checks what comes out: calls to
// the Java account class, opened addresses, tips and stored settings. SetUp routes the panel's
// tips into a vector. StartDevice switches to Android, defines the account class and then runs
// KVXSDK::Init, in that order, because Init already calls into that class. Tests that do not start
// the device run in the editor, where pages open as web addresses. Recorded Java calls and tips
// pile up until they are cleared.
constexpr const char* kAccount = "com.games.gp.sdks.account.DARIV";

class CommonServicesTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    // The object's name is its address for messages: SendNow below reaches this component through
    // "SDKLinkUI".
    UPellary* bridge = engine::GameObject::Create("SDKLinkUI")->AddComponent<UPellary>();
    sdktest::FakeGameData data;
    std::vector<std::string> tips;
    bool activityOpens = false;

    void SetUp() override {
        auto* panels = engine::GameObject::Create("Panels")->AddComponent<UPanelManager>();
        panels->SubscribeShowTipEvent([this](const std::string& tip) { tips.push_back(tip); });
    }
    void StartDevice() {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        JavaSide::DefineClass(kAccount)
            .Returns("initAPI")
            .Static("getActivityPage", [this](const JavaArgs&) { return activityOpens; })
            .Returns("setPlayerScore").Returns("setPlayerDayCharge").Returns("setPlayerTotalPrice")
            .Returns("setPlayerLevel").Returns("setPlayerDropCount").Returns("jumpToGP");
        KVXSDK::Init(nullptr);
    }
    // Describe gives class, method and arguments as one text, so a comparison of the lists checks
    // order and values together.
    std::vector<std::string> AccountCalls() {
        std::vector<std::string> calls;
        for (const auto& call : JavaSide::CallsTo(kAccount)) calls.push_back(call.Describe());
        return calls;
    }
};

TEST_F(CommonServicesTest, TheActivityPageSaysWhyItDidNotOpen) {
    StartDevice();
    data.passed = 9;
    const ULanguageInf& text = UPellary::getLangugae();
    EXPECT_FALSE(UCommon::ShowActivityPage(true));
    EXPECT_EQ(tips, std::vector<std::string>{text.getActivityNotOpenTip()});
    std::string prefix = std::string(kAccount) + ".";
    // The player's statistics go out before the page is asked for, and the level is the passed
    // count 9 set above.
    std::vector<std::string> expected = {prefix + "setPlayerScore(0)", prefix + "setPlayerDayCharge(0)",
                                         prefix + "setPlayerTotalPrice(0)", prefix + "setPlayerLevel(9)",
                                         prefix + "setPlayerDropCount(\"\")", prefix + "getActivityPage()"};
    std::vector<std::string> calls = AccountCalls();
    calls.erase(calls.begin());  // initAPI
    EXPECT_EQ(calls, expected);

    engine::Device::SetNetworkReachability(engine::NetworkReachability::NotReachable);
    tips.clear();
    EXPECT_FALSE(UCommon::ShowActivityPage(true));
    EXPECT_EQ(tips, std::vector<std::string>{text.getNetErrorTip()});
    tips.clear();
    // The network is still down: the result stays false, but with this argument no tip is shown.
    EXPECT_FALSE(UCommon::ShowActivityPage(false));
    EXPECT_TRUE(tips.empty());

    activityOpens = true;
    EXPECT_TRUE(UCommon::ShowActivityPage(true));
    EXPECT_TRUE(tips.empty());
    UCommon::jumpToMarket();
    EXPECT_EQ(JavaSide::CallsTo(kAccount, "jumpToGP").size(), 1u);
}

TEST_F(CommonServicesTest, PaidTotalsReachTheSdkRoundedTowardZero) {
    StartDevice();
    data.passed = 4;
    UPayment::SetTodayPay(12.9f);
    UPayment::SetTotalPay(40.99f);
    // Drops the initAPI call and anything sent while the totals were set, so the whole list can be
    // compared.
    JavaSide::ClearCalls();
    UCommon::GetAdPage();
    std::string prefix = std::string(kAccount) + ".";
    // The fraction is cut off: 12.9 goes out as 12 and 40.99 as 40, where ordinary rounding would
    // give 13 and 41.
    EXPECT_EQ(AccountCalls(), (std::vector<std::string>{prefix + "setPlayerScore(0)", prefix + "setPlayerDayCharge(12)",
                                                         prefix + "setPlayerTotalPrice(40)", prefix + "setPlayerLevel(4)",
                                                         prefix + "setPlayerDropCount(\"\")"}));
}

TEST_F(CommonServicesTest, TheEditorOpensPagesOnlyOnTheirConfiguredHosts) {
    UCommon::OpenKefu();
    UCommon::OpenOnlineChatRoom(3);
    EXPECT_TRUE(engine::Device::OpenedUrls().empty());  // no host: nothing opened

    engine::BuildSettings::Set("sdk_portal_host", "http://portal.test");
    engine::BuildSettings::Set("sdk_chat_host", "http://chat.test/room");
    // The blank and the ampersand must arrive escaped as %20 and %26; a bare ampersand would end
    // the uid and begin another query parameter.
    engine::BuildSettings::Set("sdk_editor_uid", "u 1&x");
    USDKLinker::Instance().appId = 342;
    USDKLinker::Instance().testInternetPC = true;
    engine::Device::SetDeviceName("desk");
    UCommon::OpenKefu();
    UCommon::OpenOnlineChatRoom(3);
    UCommon::OpenWebPage("ignored", "ignored");
    EXPECT_EQ(engine::Device::OpenedUrls(),
              (std::vector<std::string>{
                  "http://portal.test/moss/index.php?m=Top&a=kefu", "http://chat.test/room?nickname=PC_desk&vip=3&sex=1",
                  "http://portal.test/moss/index.php?m=Top&appid=342&uid=u%201%26x&channel_id=" +
                      engine::WebRequest::Escape(USDKUtils::UChannelID::Current())}));

    // With this flag off the page call shows the network tip, and the count of opened addresses
    // stays at three.
    USDKLinker::Instance().testInternetPC = false;
    UCommon::OpenWebPage("", "");
    EXPECT_EQ(tips, std::vector<std::string>{UPellary::getLangugae().getNetErrorTip()});
    EXPECT_EQ(engine::Device::OpenedUrls().size(), 3u);
    EXPECT_TRUE(UCommon::isFormGameCenter());
    // Starts out non-empty, so the empty text afterwards shows that the callback ran, and did so
    // within the call.
    std::string clip = "x";
    UCommon::GetClipboardContent([&](const std::string& s) { clip = s; });
    EXPECT_EQ(clip, "");
}

TEST_F(CommonServicesTest, CountryAndLanguageComeFromTheActivitysLocale) {
    // Values unlike the editor's answers, so CN and ZH below cannot simply be the device's
    // settings passed through.
    engine::Device::SetCountryCode("BR");
    engine::Device::SetSystemLanguage(engine::SystemLanguage::Portuguese);
    KVXSDK::Init(nullptr);
    EXPECT_EQ(KVXSDK::getCountryCode(), "CN");  // the editor's fixed answers
    EXPECT_EQ(KVXSDK::getLanguage(), "ZH");
    // The device part begins on a restarted engine, so country and language are set again after
    // StartDevice.
    h.Restart();
    StartDevice();
    engine::Device::SetCountryCode("BR");
    engine::Device::SetSystemLanguage(engine::SystemLanguage::Portuguese);
    EXPECT_EQ(KVXSDK::getCountryCode(), "BR");
    EXPECT_EQ(KVXSDK::getLanguage(), "pt");
}

TEST_F(CommonServicesTest, TheFirstOpenDayAndTheHeartCheck) {
    engine::WallClock::Set(engine::DateTime(2026, 3, 4, 8, 0, 0));
    KVXSDK::Init(nullptr);
    // Month and day are stored without leading zeros, so 4 March 2026 becomes 2026_3_4.
    EXPECT_EQ(engine::Settings::GetString("first_open_day_"), "2026_3_4");
    EXPECT_TRUE(KVXSDK::isFirstOpenDay());
    // The clock moves one day on without another Init, so the answer has to come from comparing
    // the stored day with the current one.
    engine::WallClock::Set(engine::DateTime(2026, 3, 5, 8, 0, 0));
    EXPECT_FALSE(KVXSDK::isFirstOpenDay());

    std::vector<std::string> heard;
    bridge->checkHeart([&](const std::string& s) { heard.push_back(s); });  // the editor only logs
    // The caller given in the editor was not kept, so a result arriving now reaches nobody.
    bridge->OnCheckHeartResult("x");
    EXPECT_TRUE(heard.empty());
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    bridge->checkHeart([&](const std::string& s) { heard.push_back(s); });
    // SendNow delivers during the call, so no frame is needed before the check. Only the caller
    // registered on the device road hears the result.
    engine::Messages::SendNow("SDKLinkUI", "OnCheckHeartResult", "beat");
    EXPECT_EQ(heard, std::vector<std::string>{"beat"});
}

}  // namespace
