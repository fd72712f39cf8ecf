// The game booted on the device platform against the stand-in account SDK: the package list, a
// redeem code, a pushed reward, the mail count, a nickname change and a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "engine/java/AccountStandIn.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "data/DataManager.h"
#include "framework/UConstants.h"
#include "framework/UDataSupport.h"
#include "framework/UPanelManager.h"
#include "sdk/KVXSDK.h"
#include "sdk/UCommon.h"
#include "sdk/UMail.h"
#include "sdk/UPellary.h"
#include "sdk/UUser.h"

namespace {

using engine::AccountStandIn;

class AndroidStandInTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    AccountStandIn::Scope standIn;

    void Boot() {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        engine::SceneManager::LoadScene(0);
        h.Frames(3);
        DataManager::Init();  // the boot routine's catalogs, until the screens bring it
    }
    // Item 2 counts in the current chapter's currency.
    int Count(int itemId) { return DataManager::getCount(DataManager::CountTarget(itemId)); }
};

TEST_F(AndroidStandInTest, TheGameTalksToTheAccountSdk) {
    AccountStandIn::SetPackageList(R"({"status":"1","param":{"logCollect":"0","greeting":"hi"}})");
    Boot();
    ASSERT_NE(UDataSupport::Instance(), nullptr);
    EXPECT_EQ(AccountStandIn::Receiver(), "JavaCallback11");
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "SDKCallbackInf onGotPackListData:"));
    EXPECT_EQ(KVXSDK::GetServerParamS("greeting", ""), "hi");

    // A redeem code: 100 coins and the levels up to 25, one toast of two lines while fewer are passed.
    std::vector<std::string> tips;
    UPanelManager* panels = UPanelManager::Instance();
    if (!panels) panels = engine::GameObject::Create("Panels")->AddComponent<UPanelManager>();  // until the screens bring one
    panels->SubscribeShowTipEvent([&](const std::string& tip) { tips.push_back(tip); });
    const int coins = Count(UConstants::COIN_ID);
    std::optional<std::pair<bool, std::optional<std::string>>> answer;
    USDKUtils::UCommon::GetCDKeyData("1_2_100", [&](bool ok, const std::optional<std::string>& reply) { answer = {ok, reply}; });
    h.Frames(2);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->first);
    EXPECT_EQ(answer->second, std::string(R"({"status":"1","data":["1_2_100","3_0_25"]})"));
    EXPECT_EQ(Count(UConstants::COIN_ID), coins + 100);
    ASSERT_EQ(tips.size(), 1u);
    if (UDataSupport::Instance()->PassedGameLevel() < 25) { EXPECT_NE(tips[0].find('\n'), tips[0].rfind('\n')); }

    // A pushed reward grants once, whichever receiver it went to.
    const int diamonds = Count(UConstants::DIAMOND_ID);
    AccountStandIn::PushReward(R"({"status":"1","data":["1_1_7"]})");
    h.Frames(2);
    EXPECT_EQ(Count(UConstants::DIAMOND_ID), diamonds + 7);
    engine::Messages::Post("SDKLinkUI", "giveUserReward", R"({"status":"1","data":["1_1_5"]})");
    h.Frames(2);
    EXPECT_EQ(Count(UConstants::DIAMOND_ID), diamonds + 12);

    // The mail count reaches its listener.
    std::vector<int> mail;
    USDKUtils::UMail::SetMailCountListener([&](int32_t n) { mail.push_back(n); });
    AccountStandIn::SetMailCount(3);
    h.Frames(2);
    EXPECT_EQ(mail, (std::vector<int>{0, 3}));

    // A nickname change reads back; a listed word is refused.
    std::vector<bool> changed;
    USDKUtils::UUser::UpdateNickName("小\"王\n", "", [&](bool ok, const std::string&) { changed.push_back(ok); });
    h.Frames(2);
    EXPECT_EQ(USDKUtils::UUser::NickName(), "小\"王\n");  // any text survives the reply
    changed.clear();
    USDKUtils::UUser::UpdateNickName("小王", "", [&](bool ok, const std::string&) { changed.push_back(ok); });
    h.Frames(2);
    USDKUtils::UUser::UpdateNickName("GM小王", "", [&](bool ok, const std::string&) { changed.push_back(ok); });
    h.Frames(2);
    EXPECT_EQ(changed, (std::vector<bool>{true, false}));
    EXPECT_EQ(USDKUtils::UUser::NickName(), "小王");
    EXPECT_TRUE(USDKUtils::UUser::IsNicknameMofifed());

    // The proxy answers Java's own thread.
    EXPECT_EQ(AccountStandIn::QueryFromOwnThread("getUserData"), "");
    EXPECT_NE(AccountStandIn::QueryFromOwnThread("GetActivityNeedDataJson").find("\"level\""), std::string::npos);

    h.Restart();
    Boot();
    EXPECT_EQ(Count(UConstants::DIAMOND_ID), diamonds + 12);
    EXPECT_TRUE(USDKUtils::UUser::IsNicknameMofifed());
}

}  // namespace
