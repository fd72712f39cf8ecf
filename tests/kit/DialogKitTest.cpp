// The dialog kit in the shipped layouts: the popup's clips, the toast, the reward window and the
// out-of-funds dialog, driven by taps and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/FakeAdvertWrapper.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "framework/ULanguageManager.h"
#include "framework/UPanelManager.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/ConfirmUI.h"
#include "kit/ItemIcon.h"
#include "kit/KitLinks.h"
#include "kit/Popup.h"
#include "engine/ui/Image.h"
#include "kit/TipsUIManager.h"
#include "level/GameStateManger.h"
#include "sdk/KVXSDK.h"

namespace {

using engine::testkit::Back;
using engine::testkit::FindByPath;
using engine::testkit::Tap;

// Shown() and Panel() add this prefix themselves, while Tap() needs it written out.
constexpr const char* kPopups = "UIScene/Canvas/_PopupRoot/";

class DialogKitTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    // Declared after the harness, so it is destroyed before it. Tests replace single links through
    // KitLinks::Get().
    KitLinks::Scoped links;
    // Does not own the wrapper: SetUp hands that over to KVXSDK and keeps this pointer to read the
    // requested adverts and answer them.
    FakeAdvertWrapper* ads = nullptr;

    void SetUp() override {
        auto wrapper = std::make_unique<FakeAdvertWrapper>();
        // Taken before the move below, which leaves wrapper empty.
        ads = wrapper.get();
        KVXSDK::SetPush(std::move(wrapper));
        DataManager::Init();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
        // The endless button test relies on this chapter: it expects to enter chapter 1.
        ChapterDataManager::Instance().SetChapter(1);
    }

    static engine::GameObject* Panel(const std::string& name) { return FindByPath(kPopups + name); }
    static bool Shown(const std::string& path) {
        // False both for a panel that does not exist and for one that is merely inactive. Where a
        // test must know that the panel is gone, it compares Panel() with null instead.
        engine::GameObject* go = FindByPath(kPopups + path);
        return go && go->activeInHierarchy();
    }
    // Counts 64 frames to a second and rounds to the nearest whole frame: 0.4 s is 25.6, so 26
    // frames run.
    void Seconds(double s) { h.Frames(int(s * 64 + 0.5)); }
};

// ---- popup clips

TEST_F(DialogKitTest, ThePopupPlaysItsCloseClipOnlyAfterOpeningAndReportsBothEnds) {
    AwardDisPlayUI::Show("1_5", 0, nullptr, nullptr, false);
    AwardDisPlayUI* ui = AwardDisPlayUI::Instance();
    ASSERT_NE(ui, nullptr);
    Popup* pop = ui->popAnim.get();
    ASSERT_NE(pop, nullptr);
    int opened = 0, closed = 0;
    // Called on a window that is already showing, to hand in an action that counts the end of the
    // opening clip.
    pop->Open([&] { ++opened; });
    EXPECT_TRUE(pop->animator->GetCurrentAnimatorStateInfo(0).IsName(Popup::kOpenState));
    Seconds(0.5);
    EXPECT_EQ(opened, 1);
    pop->Close(true, [&] { ++closed; });  // immediate: nothing plays, the action is kept
    EXPECT_TRUE(pop->animator->GetCurrentAnimatorStateInfo(0).IsName(Popup::kOpenState));
    pop->Close(false, [&] { ++closed; });
    EXPECT_TRUE(pop->animator->GetCurrentAnimatorStateInfo(0).IsName(Popup::kCloseState));
    Seconds(0.5);
    // Both Close calls passed a counting action, yet only one may run: the second call must not
    // add its action to the one kept from the first.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 1);
}

// ---- toasts

// The toast's text stands on its plate: the copy of the layout rises and hides whole.
TEST_F(DialogKitTest, AToastRisesToTwoHundredInTwoSecondsThenItsLabelIsReused) {
    ULanguageManager::AddString("kit_test_tip", "{0} left {1}");
    TipsUIManager& tips = TipsUIManager::Instance();
    tips.ShowTips("kit_test_tip", {3, "x"});
    ASSERT_EQ(tips.showList.size(), 1u);
    engine::Text* label = tips.showList.front().get();
    EXPECT_EQ(label->text, "3 left x");
    // The label is only the text; its parent is the copy that moves and is switched off, so
    // position and activity are read there.
    engine::Transform* toast = label->transform()->parent();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->parent()->gameObject()->name(), "_TipRoot");
    EXPECT_NE(toast->gameObject()->GetComponent<engine::Image>(), nullptr) << "the plate under the text";
    Seconds(1);
    EXPECT_GT(toast->localPosition().y, 0.f);
    EXPECT_LT(toast->localPosition().y, 200.f);
    // Together with the second above this is just past the two seconds of the rise, so the toast
    // must stand at exactly 200 and not beyond.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(toast->localPosition().y, 200.f);
    EXPECT_TRUE(tips.showList.empty());
    ASSERT_EQ(tips.hideList.size(), 1u);
    // A finished toast is switched off and kept in hideList, not destroyed; that is what lets the
    // next ShowTips take the same label.
    EXPECT_FALSE(toast->gameObject()->activeSelf());

    // No values: the text as it stands, braces included; the idle label comes back from zero.
    tips.ShowTips("kit_test_tip");
    ASSERT_EQ(tips.showList.size(), 1u);
    EXPECT_EQ(tips.showList.front().get(), label);
    EXPECT_EQ(label->text, "{0} left {1}");
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    // No frame has run since ShowTips, so the height left from the last rise must be reset by the
    // call itself.
    EXPECT_LT(toast->localPosition().y, 1.f);
    // A second toast while the first rises takes a new label; they end in order.
    tips.ShowTips("kit_test_tip");
    // The only label is still rising and hideList is empty, so a second one has to be made.
    ASSERT_EQ(tips.showList.size(), 2u);
    Seconds(2.1);
    EXPECT_EQ(tips.hideList.size(), 2u);
}

// ---- reward window

TEST_F(DialogKitTest, ADiamondRewardShowsOneIconAndAfterOkTheDiamondEffect) {
    int confirmed = 0;
    AwardDisPlayUI::Show("1_50", 0, nullptr, [&] { ++confirmed; }, false);
    AwardDisPlayUI* ui = AwardDisPlayUI::Instance();
    ASSERT_EQ(ui->itemIconList.size(), 1u);
    EXPECT_EQ(ui->itemIconList[0]->numTxt->text, "50");
    EXPECT_TRUE(ui->ownDiamond);
    EXPECT_FALSE(ui->ownCoin);
    EXPECT_EQ(ui->titleTxt->text, ULanguageManager::GetString("beinlinefor"));
    // The callbacks passed to Show choose the buttons. With only the last one, as here, the window
    // offers OK; with the one that takes an index it offers a claim and an X.
    EXPECT_TRUE(Shown("AwardDisPlayUI/Window/OkBtn"));
    EXPECT_FALSE(Shown("AwardDisPlayUI/Window/CloseBtn"));
    EXPECT_FALSE(Shown("AwardDisPlayUI/Window/GetBtn"));
    const int before = DataManager::getCount(1);
    Seconds(0.4);
    ASSERT_TRUE(Tap(std::string(kPopups) + "AwardDisPlayUI/Window/OkBtn"));
    // Long enough for the window to close and the effect to start, but short of the effect's end;
    // the panel itself goes only after the further 1.9 s.
    Seconds(0.35);
    EXPECT_TRUE(Shown("AwardDisPlayUI/DiamondEff"));
    EXPECT_FALSE(Shown("AwardDisPlayUI/CoinEff"));
    EXPECT_EQ(confirmed, 1);
    Seconds(1.9);
    EXPECT_EQ(Panel("AwardDisPlayUI"), nullptr);
    EXPECT_EQ(DataManager::getCount(1), before);  // a shown reward is not granted again
}

TEST_F(DialogKitTest, AClaimGrantsOnceAndClosingAClaimWindowGrantsNothing) {
    std::vector<int> backs;
    const int diamonds = DataManager::getCount(1);
    AwardDisPlayUI::Show("1_7;3_2", 4, [&](int i) { backs.push_back(i); }, nullptr, false);
    EXPECT_EQ(AwardDisPlayUI::Instance()->titleTxt->text, ULanguageManager::GetString("congratulation"));
    Seconds(0.4);
    ASSERT_TRUE(Tap(std::string(kPopups) + "AwardDisPlayUI/Window/GetBtn"));
    // Calls the handler directly, so the second press reaches it whatever state the button is in.
    // The reward must still be paid once, 7 diamonds and not 14, with a single callback.
    AwardDisPlayUI::Instance()->OnGetAwardClick();  // a second press before the window is gone
    EXPECT_EQ(DataManager::getCount(1), diamonds + 7);
    // The callback receives the index given to Show, here 4.
    EXPECT_EQ(backs, std::vector<int>{4});
    Seconds(2.2);
    EXPECT_EQ(Panel("AwardDisPlayUI"), nullptr);

    AwardDisPlayUI::Show("1_7", 5, [&](int i) { backs.push_back(i); }, nullptr, false);
    Seconds(0.4);
    ASSERT_TRUE(Tap(std::string(kPopups) + "AwardDisPlayUI/Window/CloseBtn"));
    // Closing without a claim takes far less time than the 2.2 s above, as no reward effect
    // follows.
    Seconds(0.4);
    EXPECT_EQ(Panel("AwardDisPlayUI"), nullptr);
    EXPECT_EQ(DataManager::getCount(1), diamonds + 7);
    // Still only the entry from the first window: the X neither pays nor calls back with index 5.
    EXPECT_EQ(backs, std::vector<int>{4});
}

TEST_F(DialogKitTest, AfterABackKeyCloseTheNextRewardShowsOnlyItsOwnIcons) {
    // Three rewards leave three icons behind, more than the next reward needs.
    AwardDisPlayUI::Show("1_50;2_100;3_1", 0, nullptr, nullptr, false);
    Seconds(0.4);
    Back();
    EXPECT_FALSE(Shown("AwardDisPlayUI"));
    AwardDisPlayUI::Show("1_10", 0, nullptr, nullptr, false);
    AwardDisPlayUI* ui = AwardDisPlayUI::Instance();
    int shown = 0;
    // The list may still hold icons from the earlier reward, so only active ones are counted, and
    // each of those must show the new number.
    for (auto& icon : ui->itemIconList)
        if (icon->gameObject()->activeSelf()) {
            ++shown;
            EXPECT_EQ(icon->numTxt->text, "10");
        }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ui->ownDiamond);
    // The flags must describe the current reward alone, or the effect after closing would follow
    // the earlier one.
    EXPECT_FALSE(ui->ownCoin);
    Seconds(0.4);
    EXPECT_TRUE(Tap(std::string(kPopups) + "AwardDisPlayUI/Window/CloseBtn"));  // the window acts again
}

TEST_F(DialogKitTest, AnEmptyRewardIsLoggedAndAZeroCountHidesItsNumber) {
    AwardDisPlayUI::Show("", 0, nullptr, nullptr, false);
    EXPECT_TRUE(h.log.Contains("奖励数值为空"));
    EXPECT_TRUE(AwardDisPlayUI::Instance()->itemIconList.empty());
    // Shown again with no close in between, so the window has to take a new reward while it is
    // open.
    AwardDisPlayUI::Show("2_0", 0, nullptr, nullptr, false);
    ASSERT_EQ(AwardDisPlayUI::Instance()->itemIconList.size(), 1u);
    EXPECT_FALSE(AwardDisPlayUI::Instance()->itemIconList[0]->numTxt->gameObject()->activeSelf());
}

// ---- out-of-funds dialog

TEST_F(DialogKitTest, TheConfirmDialogsTitleAndButtonsByKindAndLevelState) {
    // An empty title falls back to the "Hint" text. Type 2 offers 200 coins for the video and type
    // 1 offers 20 diamonds. The endless button needs both type 2 and a fitting level state: the
    // paused row has the type but not the state.
    struct Case {
        std::string title;
        int type;
        GameStateType state;
        std::string shownTitle;
        bool endless, gold;
        std::string award;
    };
    for (const Case& c : {Case{"", 2, GameStateType::Running, ULanguageManager::GetString("Hint"), true, true, "200"},
                          Case{"Buy", 2, GameStateType::Pause, "Buy", false, true, "200"},
                          Case{"", 1, GameStateType::Running, ULanguageManager::GetString("Hint"), false, false, "20"}}) {
        SCOPED_TRACE(c.type);
        // Set before Show, and no frame runs before the checks, so the dialog must read the state
        // and set its buttons within Show itself.
        GameStateManger::Instance().SetGameSate(c.state);
        ConfirmUI::Show(c.title, "info", "", "OK", "", nullptr, false, false, -1, c.type);
        ConfirmUI* ui = ConfirmUI::Instance();
        EXPECT_EQ(ui->m_labelTitle->text, c.shownTitle);
        EXPECT_EQ(ui->m_labelInfo->text, "info");
        EXPECT_EQ(Shown("ConfirmUI/Window/EndlessBtn"), c.endless);
        EXPECT_EQ(Shown("ConfirmUI/Window/VideoBtn/Coin"), c.gold);
        EXPECT_EQ(Shown("ConfirmUI/Window/VideoBtn/Diamond"), !c.gold);
        EXPECT_EQ(ui->awardNumTxt->text, c.award);
        ConfirmUI::Hide();
    }
}

TEST_F(DialogKitTest, TheConfirmDialogAnswersOnceEvenWhenAVideoSucceedsAfterTheX) {
    std::vector<bool> answers;
    ConfirmUI::Show("", "no diamonds", "", "OK", "", [&](bool ok) { answers.push_back(ok); }, false, false, -1000, 1);
    // The ninth argument of Show becomes the dialog's local z.
    EXPECT_FLOAT_EQ(ConfirmUI::Instance()->transform()->localPosition().z, -1000.f);
    Seconds(0.4);
    ASSERT_TRUE(Tap(std::string(kPopups) + "ConfirmUI/Window/VideoBtn"));
    // The advert stays pending until the test calls Answer, which leaves room to press the X
    // first.
    ASSERT_EQ(ads->shown.size(), 1u);
    EXPECT_EQ(ads->shown[0].position, -2);
    ASSERT_TRUE(Tap(std::string(kPopups) + "ConfirmUI/Window/CloseBtn"));
    Seconds(0.4);
    // The X has given the one answer this dialog may give; the video's later success must not add
    // a second.
    EXPECT_EQ(answers, std::vector<bool>{false});
    const int diamonds = DataManager::getCount(1);
    ads->Answer(0, AdPlayResultCode::成功);
    EXPECT_EQ(DataManager::getCount(1), diamonds + 20);  // the video was watched: it pays
    EXPECT_EQ(answers, std::vector<bool>{false});
    ASSERT_NE(AwardDisPlayUI::Instance(), nullptr);
    // The payment also opens the reward window, which only displays the 20 diamonds already added.
    EXPECT_EQ(AwardDisPlayUI::Instance()->awardStr, "1_20");
}

TEST_F(DialogKitTest, TheBackKeyAnswersNoAndOkAnswersYes) {
    std::vector<bool> answers;
    ConfirmUI::Show("", "x", "", "OK", "", [&](bool ok) {
        answers.push_back(ok);
        // Hides the dialog from inside its own answer, so the dialog must cope with being closed
        // while it is still handling the key, and must not answer again because of it.
        ConfirmUI::Hide();
    }, false, false, -1, 2);
    Seconds(0.4);
    Back();
    Seconds(0.4);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Shown("ConfirmUI"));
    ConfirmUI::Show("", "x", "", "OK", "", [&](bool ok) { answers.push_back(ok); }, false, false, -1, 2);
    Seconds(0.4);
    ASSERT_TRUE(Tap(std::string(kPopups) + "ConfirmUI/Window/OkBtn"));
    // A second press straight after the tap, sent past the button; answers must still hold a
    // single true.
    ConfirmUI::Instance()->OnClickOK();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(DialogKitTest, TheEndlessButtonAnswersNoAndEntersTheChaptersEndlessLevel) {
    std::vector<std::pair<int, bool>> entered;
    // Replaces the link that would enter the level, so the test only records the chapter and the
    // flag.
    KitLinks::Get().enterCookGame = [&](int chapter, bool recorded) { entered.push_back({chapter, recorded}); };
    std::vector<bool> answers;
    // No level is running, yet the endless button has to be there to be tapped: of the states used
    // in these tests, only Pause hides it for type 2.
    GameStateManger::Instance().SetGameSate(GameStateType::NONE);
    ConfirmUI::Show("", "x", "", "OK", "", [&](bool ok) { answers.push_back(ok); }, false, false, -1, 2);
    Seconds(0.4);
    ASSERT_TRUE(Tap(std::string(kPopups) + "ConfirmUI/Window/EndlessBtn"));
    // Leaving for the endless level still settles the question for the waiting caller, and with a
    // no.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(entered, (std::vector<std::pair<int, bool>>{{1, true}}));
}

}  // namespace
