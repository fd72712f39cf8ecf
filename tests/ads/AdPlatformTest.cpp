// The advert platform layer: the unit JSON sent to Java, the device calls and the fallbacks.
#include "AdTestSupport.h"
#include "ads/module/IPlat.h"
#include "ads/module/PlatEmpty.h"
#include "ads/module/PlatManager.h"

using ads::AdDetail;
using ads::AdType;
using ads::IPlat;
using ads::LAdsAPI;
using ads::PlatManager;
using adstest::Config;
using adstest::Event;
using adstest::Pool;
using adstest::Unit;

namespace {

// Builds a filled unit by hand, so the JSON sent to Java can be compared field by field without a
// configuration. The other cases follow a call from LAdsAPI or PlatManager down to the fake Java
// side, which records names and arguments in order. CurrentPlat picks the platform on its first
// call and keeps it, so whatever decides the choice must be set before that call. Without the Java
// class, or in the editor, the same calls give neutral answers.
AdDetail SampleUnit() {
    AdDetail d;
    d.mAdPlat = "net";
    d.mAdUnitECPM = 1.1f;
    d.mAdUnitLimit = 4;
    d.mAdUnitType = AdType::Video;
    d.mAdAppID = "app";
    d.mAdAppKey = "key";
    d.mAdUnitID = "unit";
    return d;
}

TEST(AdPlatformJsonTest, AUnitNeverShownGoesOutWithoutColourOrOffsets) {
    AdDetail d = SampleUnit();
    // The text is compared as a whole, so the order of the keys counts too. Both types are the
    // unit's own 1, while pool is the 3 passed in. ECPM must print as 1.1; the float simply
    // widened to double would print as 1.100000023841858.
    EXPECT_EQ(IPlat::ToJson(AdType::ScreenVideo, d).dump(),
              R"({"channel":"net","type":1,"appId":"app","appKey":"key","unit":"unit","bottom":false,"bgColor":null,)"
              R"("revert":{"channel":"net","ecpm":1.1,"limit":4,"unitType":1,"appId":"app","appKey":"key","unit":"unit","pool":3}})");
    // A single offset is not sent at all, so Java gets either a full position or none.
    d.offsetX = "5";
    EXPECT_FALSE(IPlat::ToJson(AdType::Video, d).contains("offsetX"));  // only once both are set
    d.offsetY = "6";
    auto j = IPlat::ToJson(AdType::Video, d);
    EXPECT_EQ(j["offsetX"], "5");
    EXPECT_EQ(j["offsetY"], "6");
    EXPECT_EQ(d.ToString(), "广告平台[net] 广告类型[Video] 广告ID[app] 广告单元[unit] 日上限[4] ECPM[1.1] ");
}

class AdPlatformTest : public adstest::AdModuleTest {};

TEST_F(AdPlatformTest, OneLoadCallCarriesEveryUnitWithItsRevert) {
    Init(Config({Pool(1, {Unit("a", 3), Unit("b", 2), Unit("c", 1)})}));
    // Three units make one call. The assertion also guards the access to loads[0] below.
    ASSERT_EQ(java->Count("LoadAd"), 1);
    auto& [pool, units] = java->loads[0];
    EXPECT_EQ(pool, 1);
    ASSERT_EQ(units.size(), 3u);
    for (auto& u : units) {
        // The revert object is what Java hands back in its events, so it must repeat the pool and
        // the unit id for the answer to find its unit again.
        EXPECT_EQ(u["revert"]["pool"], 1);
        EXPECT_EQ(u["revert"]["unit"], u["unit"]);
        EXPECT_TRUE(u["bgColor"].is_null());
    }
}

TEST_F(AdPlatformTest, AFloatingIconShowSendsItsOffsets) {
    Init(Config({Pool(8, {Unit("f", 1, 8)})}));
    Send("onLoadSuccess", Event(8, "f"));
    // The offsets are given and sent as text, unchanged. The icon has no background colour, so
    // that field is null and not left out.
    EXPECT_EQ(LAdsAPI::ShowFloatIcon(2, "12", "34", nullptr), int(ads::AdStatus::PLAYING));
    auto sent = nlohmann::json::parse(java->shows.at(0).second);
    EXPECT_EQ(sent["offsetX"], "12");
    EXPECT_EQ(sent["offsetY"], "34");
    EXPECT_TRUE(sent["bgColor"].is_null());
}

TEST_F(AdPlatformTest, TheDevicePlatformForwardsEveryCallByItsJavaName) {
    IPlat& plat = PlatManager::CurrentPlat();
    // The values differ from the neutral answers 0, false and empty text, so a result that was not
    // really forwarded would be noticed.
    java->bannerHeight = 120;
    java->bannerShown = true;
    java->vip = true;
    java->defaultConfig = "{}";
    EXPECT_TRUE(plat.HasAdType("net", AdType::Video));
    EXPECT_EQ(plat.GetBannerHeight(), 120);
    EXPECT_TRUE(plat.IsBannerShown());
    EXPECT_TRUE(plat.CheckIsVIP());
    EXPECT_EQ(plat.GetDefaultAdConfig(), "{}");
    plat.HideBanner();
    plat.CloseFloatIcon();
    plat.setEventObjName("obj");
    plat.SendLTLog("net", AdType::Banner, -2, "msg", "u");
    plat.SendFirebaseLog("cat", "act");
    plat.SendFacebookLog("ev", "data");
    plat.log("line");
    plat.GetAdConfig([](const std::string&) {});
    // Comparing the whole list catches a missing, doubled or misspelt call. Upper and lower case
    // matter, as in CloseFloatIcon beside hideBanner.
    EXPECT_EQ(java->calls, (std::vector<std::string>{"hasAdType", "getBannerHeight", "isBannerShown", "checkIsVIP",
                                                     "getDefaultAdConfig", "hideBanner", "CloseFloatIcon",
                                                     "setEventObjName", "sendLTLog", "sendFirebaseLog",
                                                     "sendFacebookLog", "log", "getAdConfig"}));
    // The ad type travels as its number, 2 for Banner, and a negative position goes through
    // unchanged.
    EXPECT_EQ(java->lt.at(0).type, 2);
    EXPECT_EQ(java->lt.at(0).position, -2);
    // Java answers the request by object and method name, so each request creates its own receiver
    // object and passes that name along.
    EXPECT_EQ(java->configMethod, "OnResult");
    EXPECT_TRUE(java->configReceiver.starts_with("getADConfig_Result_Callback_"));
    EXPECT_EQ(std::string(ads::IAdJavaCalls::kJavaClass), "com.games.gp.sdks.AdAPIV2");
}

TEST_F(AdPlatformTest, WithoutTheJavaClassEveryDeviceCallFallsBack) {
    // This removes the link to Java but not the recording object, whose call list can still prove
    // that nothing got through.
    ads::IAdJavaCalls::Install(nullptr);
    IPlat& plat = PlatManager::CurrentPlat();
    EXPECT_FALSE(plat.HasAdType("net", AdType::Video));
    EXPECT_EQ(plat.GetBannerHeight(), 0);
    EXPECT_FALSE(plat.IsBannerShown());
    EXPECT_FALSE(plat.CheckIsVIP());
    EXPECT_EQ(plat.GetDefaultAdConfig(), "");
    // These calls return nothing, so what counts is that they come back without an exception.
    plat.ShowAd(1, AdType::AD, SampleUnit());
    plat.LoadAd(AdType::AD, {});
    bool answered = false;
    plat.GetAdConfig([&](const std::string&) { answered = true; });
    // Two frames leave time for a delayed answer. None comes, so a caller of GetAdConfig must not
    // rely on its callback always being run.
    h.Frames(2);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(java->calls.empty());
}

TEST_F(AdPlatformTest, TheEditorGetsTheEmptyPlatform) {
    // The platform is changed before the first CurrentPlat call, because the choice made there is
    // not revised, as the switch to Android below shows.
    engine::Device::SetPlatform(engine::RuntimePlatform::Editor);
    IPlat& plat = PlatManager::CurrentPlat();
    EXPECT_NE(dynamic_cast<ads::PlatEmpty*>(&plat), nullptr);
    EXPECT_FALSE(plat.HasAdType("net", AdType::Video));
    EXPECT_EQ(plat.GetBannerHeight(), 0);
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(&PlatManager::CurrentPlat(), &plat);  // chosen once
    EXPECT_TRUE(java->calls.empty());
}

TEST_F(AdPlatformTest, BannerQueriesNeverThrowToTheCaller) {
    // The exception is turned into the neutral height 0, and the error is written even though the
    // module log is closed.
    java->throwOn = "getBannerHeight";
    ads::LogHelper::openLog = false;
    EXPECT_EQ(LAdsAPI::GetBannerHeight(), 0);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "GetBannerHeight: java: getBannerHeight"));
    java->throwOn = "hideBanner";
    // The case would end here if the exception came through. HasBannerShow is a different Java
    // call and still gives its real answer.
    LAdsAPI::HideBanner();
    java->bannerShown = true;
    EXPECT_TRUE(LAdsAPI::HasBannerShow());
}

}  // namespace
