// The SDK bridge: the facade component, channel classes, page logs and the pay facade.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/UChannelID.h"
#include "sdk/ULogPageManager.h"
#include "sdk/ULogSender.h"
#include "sdk/PayTestSupport.h"
#include "sdk/UPay.h"
#include "sdk/pay/UTestPayConfirm.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/UServerData.h"

namespace {

using namespace USDKUtils;

// Instance() follows the scene: null before the component exists, the component while it lives,
// null again once it is destroyed.
TEST(SdkStandInsTest, FacadeIsFoundInTheSceneOrAbsent) {
    engine::testkit::Harness h;
    EXPECT_EQ(UPellary::Instance(), nullptr);
    // No linker is in the scene, so this writes to the shared default object, from which the
    // facade then reads its app id.
    USDKLinker::Instance().appId = 4711;
    auto* go = engine::GameObject::Create("SDK");
    auto* facade = go->AddComponent<UPellary>();
    h.Frame();
    ASSERT_EQ(UPellary::Instance(), facade);
    EXPECT_EQ(facade->appId(), 4711);
    facade->recordErrorLog("boom=>at Main");
    EXPECT_EQ(facade->recordedErrors, std::vector<std::string>{"boom=>at Main"});
    engine::Object::Destroy(go);
    // The destruction is checked after a frame, not straight after Destroy.
    h.Frame();
    EXPECT_EQ(UPellary::Instance(), nullptr);
    EXPECT_EQ(ULogPageManager::isNewSDK, 0);
}

// The two classes are read from the current channel id. "1000000" and an empty id belong to
// neither, so one answer being false does not make the other true.
TEST(SdkStandInsTest, ChannelClasses) {
    engine::testkit::Harness h;
    struct Case {
        const char* channel;
        bool test, cu;
    };
    for (Case c : {Case{"9999999", true, false}, Case{"8000010", true, false}, Case{"2000000", false, true},
                   Case{"1000000", false, false}, Case{"", false, false}}) {
        UChannelID::SetCurrent(c.channel);
        EXPECT_EQ(UChannelID::IsTestChannel(), c.test) << c.channel;
        EXPECT_EQ(UChannelID::IsCU(), c.cu) << c.channel;
    }
}

TEST(SdkStandInsTest, PageLogsPassValuesOnUnchanged) {
    engine::testkit::Harness h;
    auto* bridge = engine::GameObject::Create("SDKLinkUI")->AddComponent<UPellary>();
    // The sender is put in place before the first page log. The logs are kept in call order, and
    // the second, with three empty texts, is recorded as well.
    bridge->logSender = std::make_unique<ULogManager>();
    ULogSender::SendPageLog(false, "关卡信息界面", "购买界面", "买挑战券");
    ULogSender::SendPageLog(true, "", "", "");
    ASSERT_EQ(ULogSender::sentPageLogs().size(), 2u);
    EXPECT_EQ(ULogSender::sentPageLogs()[0].to, "购买界面");
    EXPECT_EQ(ULogSender::sentPageLogs()[0].mark, "买挑战券");
    EXPECT_TRUE(ULogSender::sentPageLogs()[1].isPage);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Log, "发送界面跳转日志 ： 关卡信息界面__购买界面__买挑战券"));
}

// Item 2 has two entries for purchases, for 100 and 500, and one for upgrades. Without force, a
// wish for 50 is met by 100 and one for 200 by 500; with force, 100 finds its entry but 200 finds
// none.
TEST(SdkStandInsTest, PayConfigEntryLookUp) {
    engine::testkit::Harness h;
    paytest::Load({{2, "1_100_0_10__0_0_0__1|1_500_0_40__0_0_0__2|0_2_50_0__0_0_0__3"}, {150, "1_3_0_20__0_0_0__4"}},
                  {});
    struct Case {
        int item, count;
        UDealPayReason reason;
        bool force;
        int expectedId;  // 0: none
    };
    const Case cases[] = {
        {2, 50, UDealPayReason::购买, false, 1},    {2, 100, UDealPayReason::购买, true, 1},
        {2, 200, UDealPayReason::购买, false, 2},   {2, 200, UDealPayReason::购买, true, 0},
        {2, 900, UDealPayReason::购买, false, 2},   // coins: the last entry examined
        {150, 9, UDealPayReason::购买, false, 0},   // other items: none fits
        {2, 2, UDealPayReason::升级, false, 3},     {7, 1, UDealPayReason::购买, false, 0},
    };
    for (const Case& c : cases) {
        auto entry = UPay::GetPayConfigItem(c.item, c.count, c.reason, c.force);
        // No entry is turned into 0, which works because the ids in the loaded table start at 1.
        EXPECT_EQ(entry ? entry->id : 0, c.expectedId) << c.item << " " << c.count;
    }
}

// Follows two purchases through one code list: the first succeeds with 1, the second stays open
// while an upgrade is turned away, then ends with 4. No code appears twice, so no callback ran
// twice.
TEST(SdkStandInsTest, PurchasesAnswerOnceAndRefuseWhileBusy) {
    engine::testkit::Harness h;
    paytest::PaymentObjects();
    paytest::Load({{5001, "1_60_0_0__0_0_77_"}}, {{77, 0.99f}});
    std::vector<int> codes;
    auto record = [&](UPayResult r, int, int) { codes.push_back(r.code); };
    UPay::Buy(nullptr, 5001, 60, 1, false, record, false);
    h.Frame();  // the desktop store answers
    EXPECT_EQ(codes, std::vector<int>{1});

    USDKLinker::Instance().useTestPayConfirmPC = true;  // the next one waits for its confirmation
    UPay::Buy(nullptr, 5001, 60, 1, false, record, false);
    std::string busy;
    UPay::Upgrade(nullptr, 10003, 2, 8, [&](UPayResult r, int a, int b) {
        busy = r.message;
        // Packs code and arguments into one number: code 2 with both arguments at -1 gives 21;
        // with other arguments it would give 20.
        codes.push_back(r.code * 10 + (a == -1 && b == -1));
    }, false);
    // No frame has run since the second Buy: the refusal came inside the Upgrade call, and the
    // open purchase has not answered yet. The message names 77, the pay point of that open
    // purchase.
    EXPECT_EQ(codes, (std::vector<int>{1, 21}));
    EXPECT_EQ(busy, "当前有其他计费点正在调用中，调用的计费点为：77");
    ASSERT_NE(UTestPayConfirm::instance(), nullptr);
    UTestPayConfirm::instance()->Choose(false);  // refused: a failure
    EXPECT_EQ(UTestPayConfirm::instance(), nullptr);
    EXPECT_EQ(codes, (std::vector<int>{1, 21, 4}));
}

// No configuration is loaded, so item 4242 has no entry. The answer comes within the call, and the
// variables start at 0 so that a callback that was not run would fail the checks.
TEST(SdkStandInsTest, PurchaseWithoutAPriceEntryAnswersNotFound) {
    engine::testkit::Harness h;
    int code = 0, a = 0, b = 0;
    UPay::Buy(nullptr, 4242, 1, 1, true, [&](UPayResult r, int x, int y) { code = r.code, a = x, b = y; }, true);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
}

// Spaces around the number and a leading sign are accepted. A fraction, an empty text, trailing
// letters or a number beyond 32 bits, such as 99999999999, gives the caller's default and not a
// partial value.
TEST(SdkStandInsTest, ServerParametersAsIntsOrTexts) {
    engine::testkit::Harness h;
    using USDKUtils::UServerData;
    struct Case {
        const char* value;
        int expected;
    };
    for (const Case& c : {Case{"12", 12}, Case{" 7 ", 7}, Case{"+3", 3}, Case{"-4", -4}, Case{"1.5", 99},
                          Case{"", 99}, Case{"99999999999", 99}, Case{"12abc", 99}}) {
        UServerData::SetServerParam("p", c.value);
        EXPECT_EQ(UServerData::GetServerParamI("p", 99), c.expected) << '"' << c.value << '"';
    }
    // Relies on "12abc" being the last row: it has no integer value but is still stored and
    // readable as text.
    EXPECT_EQ(UServerData::GetServerParamS("p", "d"), "12abc");
    EXPECT_EQ(UServerData::GetServerParamS("missing", "d"), "d");
    EXPECT_EQ(UServerData::GetServerParamI("missing", 5), 5);
}

}  // namespace
