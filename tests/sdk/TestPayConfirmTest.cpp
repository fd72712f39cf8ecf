// The desktop game's purchase confirmation box: drawn with UI objects above the scene, its buttons
// answer the purchase, and its grey cover keeps taps from the panel below.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/DataSuport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/PayTestSupport.h"
#include "sdk/UPay.h"
#include "sdk/USDKLinker.h"
#include "sdk/pay/U3DPayConfig.h"
#include "sdk/pay/UPaymentConfigManager.h"
#include "sdk/pay/UTestPayConfirm.h"

namespace {

namespace testkit = engine::testkit;

// A scene "Canvas" with one full-screen button, as a panel under the box would be.
engine::Button* PanelBelow(int& clicks) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Under", canvas->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
}

std::string LabelText() {
    UTestPayConfirm* box = UTestPayConfirm::instance();
    engine::Transform* title = box ? box->transform()->Find("Panel/Title") : nullptr;
    auto* text = title ? title->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(no label)";
}

TEST(TestPayConfirmTest, EachButtonAnswersOnceWithOrWithoutASceneCanvas) {
    struct Case {
        bool sceneCanvas;
        const char* button;
        bool answer;
    };
    const Case cases[] = {{false, "Confirm", true}, {false, "Cancel", false}, {true, "Confirm", true}, {true, "Cancel", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.sceneCanvas ? " under Canvas" : " alone"));
        testkit::Harness h;
        int below = 0;
        if (c.sceneCanvas) PanelBelow(below);
        std::vector<bool> answers;
        UTestPayConfirm::Show("是否确认购买计费点:9", [&](bool ok) { answers.push_back(ok); }, "Chef pack  US$4.99");
        h.Frame();
        const std::string root = c.sceneCanvas ? "Canvas/计费确认框" : "计费确认框";
        ASSERT_NE(testkit::FindByPath(root + "/Panel/Confirm"), nullptr);
        EXPECT_EQ(LabelText(), "是否确认购买计费点:9\nChef pack  US$4.99");
        EXPECT_EQ(testkit::FindByPath(root + "/Panel/Cancel/Text")->GetComponent<engine::Text>()->text, "取消");
        EXPECT_EQ(testkit::FindByPath(root + "/Panel/Confirm/Text")->GetComponent<engine::Text>()->text, "确认");

        if (c.sceneCanvas) {  // the grey cover takes a tap meant for the panel below
            EXPECT_FALSE(testkit::TapAt({20, 20}));
            EXPECT_EQ(below, 0);
        }
        EXPECT_TRUE(testkit::Tap(root + "/Panel/" + c.button));
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        h.Frame();
        EXPECT_EQ(UTestPayConfirm::instance(), nullptr);
        EXPECT_EQ(testkit::FindByPath(root), nullptr);
        if (c.sceneCanvas) {
            EXPECT_TRUE(testkit::TapAt({20, 20}));  // the box is gone: taps reach the panel again
            EXPECT_EQ(below, 1);
        }
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST(TestPayConfirmTest, ASecondShowReusesTheOpenBoxWithTheNewText) {
    testkit::Harness h;
    std::vector<int> answered;
    UTestPayConfirm::Show("first", [&](bool) { answered.push_back(1); });
    h.Frame();
    UTestPayConfirm* box = UTestPayConfirm::instance();
    UTestPayConfirm::Show("second", [&](bool) { answered.push_back(2); });
    EXPECT_EQ(UTestPayConfirm::instance(), box);
    EXPECT_EQ(LabelText(), "second");
    EXPECT_TRUE(testkit::Tap("计费确认框/Panel/Confirm"));
    EXPECT_EQ(answered, std::vector<int>{2});
}

// The desktop road of a money purchase: the box names the charge point, the product and its price,
// and tapping "确认" settles the pack; without the tap the purchase would wait for ever.
TEST(TestPayConfirmTest, ADesktopMoneyPurchaseIsSettledByTappingTheBox) {
    testkit::Harness h;
    DataSuport bridge;
    paytest::PaymentObjects();
    DataManager::Init();
    USDKUtils::UPaymentConfigManager::Initialize();
    USDKLinker::Instance().useTestPayConfirmPC = true;
    auto* config = engine::GameObject::Create("PayConfig")->AddComponent<U3DPayConfig>();
    config->GPPayItems = {{9, false, "Chef pack", "gp.9", 4.99f, "", 0, "", 0}};
    config->doInit();
    DataManager::setCount(1, 0);

    std::vector<int> codes;
    USDKUtils::UPay::Buy(nullptr, 20001, 1, 42, true,
                         [&](USDKUtils::UPayResult r, int, int) { codes.push_back(r.code); }, true);
    h.Frame();
    ASSERT_NE(UTestPayConfirm::instance(), nullptr);
    EXPECT_EQ(LabelText(), "是否确认购买计费点:9\nChef pack  US$4.99");
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(testkit::Tap("计费确认框/Panel/Confirm"));
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_EQ(DataManager::getCount(1), 200);  // the pack's diamonds
}

}  // namespace
