// The bridge component's shared operations and events, the core's storage-permission event and the
// facade's test-channel helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "framework/UDataSupport.h"
#include "framework/UPanelManager.h"
#include "sdk/KVXSDK.h"
#include "sdk/SDKSupport.h"
#include "sdk/UChannelID.h"
#include "sdk/UCommon.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKUtils.h"

namespace {

using USDKUtils::UListeners;

class SDKFrameTest : public ::testing::Test {
protected:
    // The object's name is part of the contract: messages are sent to "SDKLinkUI" by name. The
    // bridge is made on request because some tests here need none.
    UPellary* Bridge() { return engine::GameObject::Create("SDKLinkUI")->AddComponent<UPellary>(); }

    engine::testkit::Harness h;
};

TEST_F(SDKFrameTest, DialogMessagesCountOpenDialogsAndRaiseBothEvents) {
    Bridge();
    // Both events write into one list, marked "2:" and "1:", so the order between them can be
    // checked too.
    std::vector<std::string> heard;
    UListeners::AddOnSDKDialogShowEvent2(
        [&](bool shown, int count) { heard.push_back("2:" + std::to_string(shown) + "," + std::to_string(count)); });
    UListeners::AddOnSDKDialogShowEvent([&](bool shown) { heard.push_back("1:" + std::to_string(shown)); });

    // The texts open, open and close a dialog, so the count goes 1, 2, 1. For each message the
    // event with the count comes first and already carries the new count; the plain one follows.
    for (const char* s : {"1", "1", "0"}) ASSERT_TRUE(engine::Messages::SendNow("SDKLinkUI", "SDKDialogShow", s));

    EXPECT_EQ(UPellary::dialogCount(), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"2:1,1", "1:1", "2:1,2", "1:1", "2:0,1", "1:0"}));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Log, "SDKDialogShow >> 1"));
}

// Any of these texts other than "1" counts as a closing: "0", "" and "11" take the count from 0 to
// -3. There is no floor at zero.
TEST_F(SDKFrameTest, DialogCountIsNotBoundedAndRemovedListenersHearNothing) {
    UPellary* bridge = Bridge();
    int heard = 0;
    int id = UListeners::AddOnSDKDialogShowEvent([&](bool) { ++heard; });
    bridge->SDKDialogShow("0");
    // Removal goes by the id that adding returned. The two messages after it still change the
    // count but no longer reach the listener, so heard stays 1.
    UListeners::RemoveOnSDKDialogShowEvent(id);
    bridge->SDKDialogShow("");
    bridge->SDKDialogShow("11");
    EXPECT_EQ(UPellary::dialogCount(), -3);
    EXPECT_EQ(heard, 1);
}

// The refusal is both an event and a remembered state: listeners present are told each time, and a
// later one is told on subscribing.
TEST_F(SDKFrameTest, StorageRefusalReachesListenersBeforeAndAfterIt) {
    int before = 0, removed = 0, after = 0;
    KVXSDK::AddOnRefuseStoragePermissionEvent([&] { ++before; });
    int gone = KVXSDK::AddOnRefuseStoragePermissionEvent([&] { ++removed; });
    KVXSDK::RemoveOnRefuseStoragePermissionEvent(gone);
    EXPECT_EQ(before, 0);

    KVXSDK::OnRefuseStoragePermission();
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(KVXSDK::isAlreadyRefuseStoragePermission());

    // The call happens inside the subscription, so whatever the listener uses must be ready before
    // it is added.
    KVXSDK::AddOnRefuseStoragePermissionEvent([&] { ++after; });
    EXPECT_EQ(after, 1);   // at once
    EXPECT_EQ(before, 1);  // the earlier listener is not told again
    EXPECT_EQ(removed, 0);

    KVXSDK::OnRefuseStoragePermission();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
}

// The flag false asks for the current level, where -9999 means "in no level"; true asks for the
// passed level, which is 0 while there is no game data.
TEST_F(SDKFrameTest, GameLevelOutsideALevelIsMinus9999) {
    UPellary* bridge = Bridge();
    EXPECT_EQ(bridge->GetGameLevel(false), -9999);  // no game-data bridge
    EXPECT_EQ(bridge->GetGameLevel(true), 0);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "no game data bridge"));

    // This component provides the UDataSupport instance whose absence caused the warning above.
    engine::GameObject::Create("SDKSupport")->AddComponent<SDKSupport>();
    ASSERT_NE(UDataSupport::Instance(), nullptr);
    // Without clearing, the earlier warning would still be in the log and fail the last check.
    h.log.Clear();
    EXPECT_EQ(bridge->GetGameLevel(false), -9999);  // the boot scene is no level
    EXPECT_EQ(bridge->GetGameLevel(true), UDataSupport::Instance()->PassedGameLevel());
    EXPECT_FALSE(h.log.Contains(engine::LogType::Warning, "no game data bridge"));
}

// The bridge exists before the linker's values are set and still reports them, so it has to read
// them on request and not keep copies from its creation.
TEST_F(SDKFrameTest, LinkSettingsComeFromTheLinker) {
    UPellary* bridge = Bridge();
    USDKLinker& linker = USDKLinker::Instance();
    linker.appId = 31;
    linker.testParamKey = "k";
    linker.testParamValue = "v";
    // The setter writes through to the linker, as the check on linker.chanelId shows.
    bridge->SetChanelId("8000010");
    EXPECT_EQ(bridge->appId(), 31);
    EXPECT_EQ(linker.chanelId, "8000010");
    EXPECT_EQ(bridge->chanelId(), "8000010");
    EXPECT_EQ(bridge->testParamKey(), "k");
    EXPECT_EQ(bridge->testParamValue(), "v");

    engine::Device::SetScreenSize(1920, 1080);
    EXPECT_TRUE(bridge->isLandscape());
    // A square screen is the edge case: the width must be greater than the height, not equal to
    // it.
    engine::Device::SetScreenSize(1080, 1080);
    EXPECT_FALSE(bridge->isLandscape());
}

TEST_F(SDKFrameTest, InternetIsTheEditorSwitchOrTheDevicesReachability) {
    using engine::NetworkReachability;
    using engine::RuntimePlatform;
    struct Case {
        RuntimePlatform platform;
        bool testInternetPC;
        NetworkReachability reach;
        bool expected;
    };
    // Each pair of rows sets the two sources against each other. In the editor the switch alone
    // decides, even with no network; on the device the reachability decides, whatever the switch
    // says.
    const Case cases[] = {
        {RuntimePlatform::Editor, true, NetworkReachability::NotReachable, true},
        {RuntimePlatform::Editor, false, NetworkReachability::ViaLocalArea, false},
        {RuntimePlatform::Android, false, NetworkReachability::ViaCarrier, true},
        {RuntimePlatform::Android, true, NetworkReachability::NotReachable, false},
    };
    // One bridge serves all rows, so an answer kept from an earlier row would show up as a
    // failure.
    UPellary* bridge = Bridge();
    for (const Case& c : cases) {
        engine::Device::SetPlatform(c.platform);
        engine::Device::SetNetworkReachability(c.reach);
        USDKLinker::Instance().testInternetPC = c.testInternetPC;
        EXPECT_EQ(bridge->IsHaveInternet(), c.expected) << static_cast<int>(c.platform) << c.testInternetPC;
    }
}

TEST_F(SDKFrameTest, TestChannelHelpersSpeakOnlyInTheEditorOrOnATestChannel) {
    USDKUtils::ShowTipsOnTestChannel("no panel manager yet");  // nothing to reach, nothing breaks

    std::vector<std::string> tips;
    engine::GameObject::Create("UIScene")->AddComponent<UPanelManager>()->SubscribeShowTipEvent(
        [&](const std::string& tip) { tips.push_back(tip); });
    struct Case {
        engine::RuntimePlatform platform;
        const char* channel;
        bool shown, logged;
    };
    // Tips and log lines follow different rules. The editor gets both on an ordinary channel,
    // while the device on channel "9999999" gets the tip but no log line.
    const Case cases[] = {
        {engine::RuntimePlatform::Editor, "1000000", true, true},
        {engine::RuntimePlatform::Android, "1000000", false, false},
        {engine::RuntimePlatform::Android, "9999999", true, false},
    };
    for (const Case& c : cases) {
        // Tips and log are emptied for each row, since the first row fills both and the second
        // expects neither.
        tips.clear();
        h.log.Clear();
        engine::Device::SetPlatform(c.platform);
        USDKUtils::UChannelID::SetCurrent(c.channel);
        USDKUtils::ShowTipsOnTestChannel("tip");
        USDKUtils::LogOnTestChannel("test line");
        EXPECT_EQ(tips.size(), c.shown ? 1u : 0u) << c.channel;
        EXPECT_EQ(h.log.Contains(engine::LogType::Log, "test line"), c.logged) << c.channel;
    }
}

TEST_F(SDKFrameTest, TheTipProviderIsProcessWide) {
    ULanguageInf own;
    // With no provider set, the getter falls back to the shared tips object, compared here by
    // address.
    EXPECT_EQ(&UPellary::getLangugae(), &USDKUtils::UCommon::tips());
    UPellary::setLanguageInf(&own);  // before any bridge component exists
    EXPECT_EQ(&UPellary::getLangugae(), &own);
    EXPECT_EQ(USDKUtils::UCommon::languageInf(), &own);
    // The pointer is kept for the whole process while own is a local, so it has to be taken back
    // before the test ends or it would dangle.
    UPellary::setLanguageInf(nullptr);
}

// The answer is checked on the platform the harness starts with and again on Android, so it must
// not depend on the device setting.
TEST_F(SDKFrameTest, ThePlatformIsGooglePlayEverywhere) {
    EXPECT_EQ(KVXSDK::SDKPlat(), KVXSDKControl::UPlatType::GP);
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(KVXSDK::SDKPlat(), KVXSDKControl::UPlatType::GP);
}

TEST_F(SDKFrameTest, PackageListsReachTheCoresListenersUntilRemoved) {
    std::vector<std::string> lists;
    int id = KVXSDK::OnGotPackageListDataEvent().AddListener([&](const std::string& data) { lists.push_back(data); });
    KVXSDK::OnGotPackageListDataEvent().Invoke("{}");
    // Removing reports whether the id was known: true the first time, false the second. The "[]"
    // raised afterwards must not be heard.
    EXPECT_TRUE(KVXSDK::OnGotPackageListDataEvent().RemoveListener(id));
    EXPECT_FALSE(KVXSDK::OnGotPackageListDataEvent().RemoveListener(id));
    KVXSDK::OnGotPackageListDataEvent().Invoke("[]");
    EXPECT_EQ(lists, std::vector<std::string>{"{}"});
    // An empty listener is not kept, so raising the event cannot call it.
    EXPECT_EQ(USDKUtils::UListeners::AddOnGotPackageListData(nullptr), 0);
    EXPECT_NO_THROW(UPellary::OnGotPackageListData().Invoke());
}

}  // namespace
