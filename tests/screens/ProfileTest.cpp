// The profile window over the idle screen, with the editor's account service answering nickname
// changes: the head grid and its selection, sure and close, and the nickname's length by
// characters (Chinese and Latin names, names padded with spaces).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "framework/LocalizationManager.h"
#include "framework/UPanelManager.h"
#include "idle/AutoModeUI.h"
#include "kit/TipsUIManager.h"
#include "screens/HeadIcon.h"
#include "screens/UserSetWindows.h"
#include "sdk/TestHelper.h"
#include "sdk/UPellary.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using screenkit::kNormalRoot;
using screenkit::kPopupRoot;
using UCommonModule::TestHelper;

const std::string kWindow = std::string(kPopupRoot) + "UserSetWindows/Window/";

class ProfileTest : public screenkit::LevelScreensFixture {
protected:
    AutoModeUI* idle = nullptr;
    std::vector<std::string> sent;  // the nicknames the account service was asked for
    // Read when a request arrives, not when the handler is registered, so a test can change it
    // after SetUp.
    bool accept = true;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        engine::GameObject::Create("SDKLinkUI")->AddComponent<UPellary>();
        TestHelper::Load(TestHelper::ServerTestModule(
            "Tests.UTestHelper", [this](const std::string& tag, const std::string&, const TestHelper::Fields* fields,
                                        TestHelper::Reply answer) {
                // Other requests, and one without fields, get no answer and do not enter sent.
                if (tag != "updateUser" || !fields) return;
                const std::string name = fields->at("nickname");
                sent.push_back(name);
                answer(accept ? R"({"status":"1","nickname":")" + name + "\"}" : R"({"status":"0"})");
            }));
        UPanelManager::Instance()->OpenPanel(AutoModeUI::C_NAME);
        h.Frame();
        idle = AutoModeUI::Live();
        ASSERT_NE(idle, nullptr);
    }
    // The profile window opened from the idle screen's head picture.
    UserSetWindows* Open() {
        // A gtest ASSERT cannot stand in a function that returns a value, so a failed tap is just
        // recorded and the result may be null.
        EXPECT_TRUE(engine::testkit::Tap(std::string(kNormalRoot) + "AutoModeUI/Head"));
        h.Frame();
        return UPanelBase<UserSetWindows>::Instance();
    }
    // The index counts from 0 while heads count from 1: Cell(9) is head 10.
    static std::string Cell(int index) { return kWindow + "HeadView/Grid/HeadItem_" + std::to_string(index); }
    // The heads whose frame shows, 1-based.
    static std::vector<int> Framed(UserSetWindows* w) {
        // Collects all the framed heads rather than the first, so a frame left behind on the
        // previous head makes the comparison fail.
        std::vector<int> framed;
        for (size_t i = 0; i < w->headIconList.size(); ++i)
            if (w->headIconList[i]->chooseBg->activeSelf()) framed.push_back(int(i) + 1);
        return framed;
    }
    // Counts the listed toasts whose text is the key's translation; a null label counts as 0.
    // Older toasts may still be listed, so callers compare a count before and after.
    static int Toasts(const std::string& key) {
        const std::string text = LocalizationManager::Instance().GetLocalizationTextArgs(key, {});
        int n = 0;
        for (auto& label : TipsUIManager::Instance().showList) n += label && label->text == text;
        return n;
    }
    static std::string Sprite(const engine::Image* img) { return img && img->sprite ? img->sprite->name() : ""; }
};

TEST_F(ProfileTest, TheGridShowsEveryHeadAndFramesTheStoredOne) {
    struct Case {
        // Heads 1, 7 and 20 lie within the grid's 1 to 20; the stored values 0 and 21 lie just
        // outside it and fall back to head 1.
        int stored, framed;
    } cases[] = {{1, 1}, {7, 7}, {20, 20}, {0, 1}, {21, 1}};
    for (const Case& c : cases) {
        UserDataManager::Instance().SetUserHead(c.stored);
        UserSetWindows* w = Open();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->headIconList.size(), 20u);
        // Comparing the end ignores any folder in front, and the word head keeps 1 apart from 11:
        // head11 does not end with head1.
        for (int k = 1; k <= 20; ++k)
            EXPECT_TRUE(Sprite(w->headIconList[k - 1]->headIconImg.get()).ends_with("head" + std::to_string(k)))
                << Sprite(w->headIconList[k - 1]->headIconImg.get());
        EXPECT_EQ(Framed(w), std::vector<int>{c.framed}) << "stored " << c.stored;
        w->ClickClose();
        h.Frame();
    }
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "21"));
}

TEST_F(ProfileTest, CloseKeepsTheStoredHeadAndSureStoresTheChosenOne) {
    UserDataManager::Instance().SetUserHead(3);
    UserSetWindows* w = Open();
    EXPECT_TRUE(engine::testkit::Tap(Cell(9)));
    EXPECT_EQ(Framed(w), std::vector<int>{10});
    engine::testkit::Tap(kWindow + "CloseBtn");
    EXPECT_EQ(UserDataManager::Instance().UserHead(), 3);
    EXPECT_FALSE(Shown(std::string(kPopupRoot) + "UserSetWindows"));

    w = Open();
    EXPECT_EQ(Framed(w), std::vector<int>{3}) << "shown again: the stored head";
    const std::string name = idle->userNameText->text;
    // Cleared once the window is open, so the comparison below sees just what the sure button sets
    // off.
    idle->calls.clear();
    engine::testkit::Tap(Cell(6));
    engine::testkit::Tap(kWindow + "SureBtn");
    h.Frame();
    EXPECT_FALSE(Shown(std::string(kPopupRoot) + "UserSetWindows"));
    EXPECT_EQ(UserDataManager::Instance().UserHead(), 7);
    EXPECT_EQ(idle->calls, std::vector<std::string>{"ShowUserHead"}) << "an empty name changes nothing";
    EXPECT_TRUE(Sprite(idle->userHeadImg.get()).ends_with("head7"));
    EXPECT_EQ(idle->userNameText->text, name);
    EXPECT_TRUE(sent.empty());
}

// Lengths count characters, not bytes: a three-character Chinese name is nine bytes and is sent.
// Spaces at either end are not part of the name.
TEST_F(ProfileTest, ANameOfThreeToSixCharactersIsSentAndShownOnceAccepted) {
    // The rows sit on both sides of the limits: two and seven characters bring the tip, three and
    // six are sent. The bytes E3 80 80 are the full-width space, which is trimmed like the plain
    // one and leaves two characters. A space inside a name stays and counts, so the name with one
    // between its two characters has three. A name of spaces alone counts as left empty: no
    // request and no tip.
    struct Case {
        const char* typed;
        const char* sentAs;  // null: not sent
        bool tip;
    } cases[] = {
        {"小王", nullptr, true},
        {"小王子", "小王子", false},
        {"小王子大厨师", "小王子大厨师", false},
        {"小王子大厨师傅", nullptr, true},
        {"Al", nullptr, true},
        {"Bob", "Bob", false},
        {"Chefie", "Chefie", false},
        {"Chefies", nullptr, true},
        {"  Bob  ", "Bob", false},
        {"\xE3\x80\x80小王\xE3\x80\x80", nullptr, true},
        {"  小 王  ", "小 王", false},
        {"   ", nullptr, false},
    };
    for (const Case& c : cases) {
        sent.clear();
        idle->calls.clear();
        UserSetWindows* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->nameInput->text(), "") << "emptied at each show";
        w->nameInput->SetText(c.typed);
        // Taken before the tap, since toasts from earlier rows may still be listed.
        const int tips = Toasts("NickLengthTips");
        engine::testkit::Tap(kWindow + "SureBtn");
        h.Frame();
        EXPECT_EQ(Toasts("NickLengthTips") - tips, c.tip ? 1 : 0) << c.typed;
        if (!c.sentAs) {
            EXPECT_TRUE(sent.empty()) << c.typed;
            // The head is applied even when the name is empty or its length is refused; the name
            // alone is left out.
            EXPECT_EQ(idle->calls, std::vector<std::string>{"ShowUserHead"}) << c.typed;
            continue;
        }
        EXPECT_EQ(sent, std::vector<std::string>{c.sentAs});
        // The order matters: the head is shown first and the name follows the service's
        // acceptance.
        EXPECT_EQ(idle->calls, (std::vector<std::string>{"ShowUserHead", "ShowUserName"})) << c.typed;
        EXPECT_EQ(idle->userNameText->text, c.sentAs);
    }
}

TEST_F(ProfileTest, ARefusedNameLeavesTheIdleScreensName) {
    accept = false;
    const std::string name = idle->userNameText->text;
    idle->calls.clear();
    UserSetWindows* w = Open();
    // Four characters pass the length check, so the request does go out and the refusal comes from
    // the service.
    w->nameInput->SetText("大厨小王");
    engine::testkit::Tap(kWindow + "SureBtn");
    h.Frame();
    EXPECT_EQ(sent, std::vector<std::string>{"大厨小王"});
    EXPECT_EQ(idle->calls, std::vector<std::string>{"ShowUserHead"});
    EXPECT_EQ(idle->userNameText->text, name);
}

}  // namespace
