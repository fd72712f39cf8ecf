// The rating prompt over the game's content: the store page on Android and on iOS (the review
// link and its reward), the feedback dialog, the close; the complaint form's stars, reasons,
// submit and close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/java/JavaSide.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "framework/LocalizationManager.h"
#include "framework/UConstants.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "kit/AwardDisPlayUI.h"
#include "screens/EvaluateComplaintUI.h"
#include "screens/GPCommentUI.h"
#include "sdk/KVXSDK.h"
#include "sdk/USDKManager.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using engine::JavaSide;
using screenkit::kPopupRoot;

// StartAndroid defines the fake class under this name and Asked looks its calls up by it, so the
// two must share the string.
constexpr const char* kAccount = "com.games.gp.sdks.account.DARIV";
const std::string kPrompt = std::string(kPopupRoot) + "GPCommentUI/Window/";
const std::string kReward = std::string(kPopupRoot) + "AwardDisPlayUI/Window/";
const std::string kForm = std::string(kPopupRoot) + "EvaluateComplaintUI/Window/";

class RatingTest : public screenkit::LevelScreensFixture {
protected:
    // A device whose account SDK records the store and feedback pages asked for.
    void StartAndroid() {
        // The platform and the fake class are in place before Init runs, so whatever Init calls on
        // the class already has an answer.
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        JavaSide::DefineClass(kAccount).Returns("initAPI").Returns("jumpToGP").Returns("showActivityDialog");
        KVXSDK::Init(nullptr);
    }
    static size_t Asked(const char* method) { return JavaSide::CallsTo(kAccount, method).size(); }
    static int Diamonds() { return DataManager::getCount(UConstants::DIAMOND_ID); }
    // Steps one frame after showing. The pointer is good until the prompt is closed, which
    // destroys it, so tests read Instance again afterwards.
    GPCommentUI* OpenPrompt() {
        GPCommentUI::Show();
        h.Frame();
        return GPCommentUI::Instance.get();
    }
    // Builds the expected text the way the prompt shows it, with each '@' of the translation
    // turned into a line break.
    static std::string Text(const std::string& key) {
        std::string text = LocalizationManager::Instance().GetLocalizationTextArgs(key, {});
        for (char& c : text)
            if (c == '@') c = '\n';
        return text;
    }
};

TEST_F(RatingTest, OnAndroidRatingOpensTheStorePageThroughTheSdkAndGivesNoReward) {
    StartAndroid();
    GPCommentUI* prompt = OpenPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->dataTxt->text, Text("GPCommentUI_txt"));
    // Guards the comparison above: without a line break in the text, it would pass even if the
    // prompt replaced nothing.
    EXPECT_NE(prompt->dataTxt->text.find('\n'), std::string::npos) << "'@' breaks the lines";
    EXPECT_EQ(prompt->transform()->localPosition().z, -6000.f);

    EXPECT_TRUE(engine::testkit::Tap(kPrompt + "DialogBtn"));
    EXPECT_EQ(Asked("showActivityDialog"), 1u);
    EXPECT_NE(Panel(GPCommentUI::c_name), nullptr) << "the feedback dialog leaves the prompt open";

    // Read before the rating, so the last check proves that the tap itself changed nothing,
    // whatever the player owned at the start.
    const int diamonds = Diamonds();
    engine::testkit::Tap(kPrompt + "CommentBtn");
    h.Frame();
    EXPECT_EQ(Asked("jumpToGP"), 1u);
    EXPECT_EQ(GPCommentUI::Instance.get(), nullptr) << "hidden and destroyed";
    EXPECT_EQ(Panel(AwardDisPlayUI::C_NAME), nullptr);
    // The store page is asked for through the Java class alone; opening a link as well would bring
    // up two pages.
    EXPECT_TRUE(engine::Device::OpenedUrls().empty());
    EXPECT_EQ(Diamonds(), diamonds);
}

TEST_F(RatingTest, TheCloseButtonAndTheBackKeyDestroyThePrompt) {
    for (bool backKey : {false, true}) {
        // Each way of closing destroys the prompt, so each round needs a new one.
        OpenPrompt();
        if (backKey) engine::testkit::Back();
        else engine::testkit::Tap(kPrompt + "CloseBtn");
        h.Frame();
        EXPECT_EQ(GPCommentUI::Instance.get(), nullptr) << backKey;
        // The class's own pointer and the panel manager's entry are separate records, and both
        // must be gone or a later show could find a dead prompt.
        EXPECT_EQ(UPanelManager::Instance()->GetPanel(GPCommentUI::c_name), nullptr) << backKey;
    }
}

TEST_F(RatingTest, TheReviewLinkTakesItsHostAndStoreIdFromTheBuildSettings) {
    // Without a host the default one is used. The second host ends in a slash and the link must
    // not double it: it goes on with /cn/app/id42. Without a store id there is no link at all,
    // just an empty string and an error naming the setting.
    struct Case {
        const char* host;  // null: not set
        const char* id;
        std::string url;
    } cases[] = {
        {nullptr, "123456", "https://itunes.apple.com/cn/app/id123456?mt=8&action=write-review"},
        {"http://store.test:8080/", "42", "http://store.test:8080/cn/app/id42?mt=8&action=write-review"},
        {"http://store.test", nullptr, ""},
    };
    for (const Case& c : cases) {
        // Settings outlive a row; without this the id 42 of the second row would still be there
        // for the third, which needs it missing.
        engine::BuildSettings::Clear();
        if (c.host) engine::BuildSettings::Set(GPCommentUI::kAppStoreHostSetting, c.host);
        if (c.id) engine::BuildSettings::Set(GPCommentUI::kAppStoreIdSetting, c.id);
        EXPECT_EQ(GPCommentUI::ReviewUrl(), c.url) << (c.host ? c.host : "default host");
    }
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, GPCommentUI::kAppStoreIdSetting));
}

// On iOS rating opens the review page, then the reward window: a claim grants 100 diamonds once
// however often it is pressed; closing the window without claiming grants nothing.
TEST_F(RatingTest, OnIosRatingOpensTheReviewPageAndOffersOneHundredDiamonds) {
    // This symbol selects the iOS side of the prompt, so the test needs no fake Java class.
    USDKManager::Instance().scriptDefineSymbol = "ios";
    // Without an id ReviewUrl is empty and no page could be checked.
    engine::BuildSettings::Set(GPCommentUI::kAppStoreIdSetting, "987");
    struct Case {
        // Pressed in order within the reward window. The first row presses the claim twice to show
        // that the second press adds nothing.
        std::vector<std::string> taps;
        int gained;
    } cases[] = {{{"GetBtn", "GetBtn"}, 100}, {{"CloseBtn"}, 0}};
    for (const Case& c : cases) {
        // Forgets the page opened in the round before, which would otherwise make the count below
        // two.
        engine::Device::Reset();
        GPCommentUI* prompt = OpenPrompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->dataTxt->text, Text("IOSCommentUI_txt"));
        const int diamonds = Diamonds();
        engine::testkit::Tap(kPrompt + "CommentBtn");
        h.Frame();
        ASSERT_EQ(engine::Device::OpenedUrls().size(), 1u);
        const std::string url = engine::Device::OpenedUrls()[0];
        // The host is left out of the comparison, as the default one is used here. The first cut
        // runs from /cn/app/id up to the question mark, the second takes what follows it.
        const size_t path = url.find("/cn/app/id"), query = url.find('?');
        ASSERT_NE(path, std::string::npos) << url;
        EXPECT_EQ(url.substr(path, query - path), "/cn/app/id987");
        EXPECT_EQ(url.substr(query + 1), "mt=8&action=write-review");
        EXPECT_EQ(GPCommentUI::Instance.get(), nullptr);
        ASSERT_NE(Panel(AwardDisPlayUI::C_NAME), nullptr);
        for (const std::string& tap : c.taps) engine::testkit::Tap(kReward + tap);
        // Gives the reward window time to pay and close itself; the checks after it expect both to
        // be done.
        Seconds(3);
        EXPECT_EQ(Diamonds() - diamonds, c.gained) << c.taps[0];
        EXPECT_EQ(Panel(AwardDisPlayUI::C_NAME), nullptr) << c.taps[0];
    }
}

class ComplaintTest : public RatingTest {
protected:
    engine::Ref<EvaluateComplaintUI> form;  // reads null once the form is destroyed
    // One entry for each call of the callback, so the tests can check the number of answers as
    // well as their value.
    std::vector<bool> answers;

    void Open() {
        EvaluateComplaintUI::Show([this](bool ok) { answers.push_back(ok); });
        h.Frame();
        form = EvaluateComplaintUI::Instance.get();
        ASSERT_NE(form.get(), nullptr);
    }
    // One character for each star from the left, '*' when lit and '.' when out: "***.." means that
    // the first three are lit.
    std::string Lit() const {
        std::string lit;
        for (auto& star : form->brightStar) lit += star->gameObject()->activeSelf() ? '*' : '.';
        return lit;
    }
};

// Stars are indexed from 0, so tapping index 3 lights four. The first star is lit from the start
// and stays lit even when it is the one tapped. In {4, 1} the second tap puts out all but the
// first two.
TEST_F(ComplaintTest, StarsLightUpToTheTappedOneOrGoOutAboveIt) {
    struct Case {
        std::vector<int> taps;  // star indices, tapped one frame apart
        const char* lit;
    } cases[] = {
        {{}, "*...."},
        {{3}, "****."},
        {{4}, "*****"},
        {{4, 1}, "**..."},
        {{0}, "*...."},
        // the second tap comes while the stars of the first still light up
        {{4, 0}, "*...."},
        {{4, 4}, "*****"},
    };
    for (const Case& c : cases) {
        // The reference is null in the first round. Destroying the old form gives each row a new
        // one with just the first star lit.
        if (form) form->HidePanelSelf(true);
        h.Frame();
        Open();
        for (int star : c.taps) EXPECT_TRUE(engine::testkit::Tap(kForm + "Stars/Star" + std::to_string(star)));
        Seconds(1);
        EXPECT_EQ(Lit(), c.lit) << c.taps.size();
    }
    // one star at a time
    form->HidePanelSelf(true);
    h.Frame();
    Open();
    // With star 1 lit, tapping the last lights star 2 within a frame and star 3 one step later.
    // Waiting one and a half steps lands midway between two changes, so rounding to whole frames
    // cannot shift the result.
    form->OnClickFiveStar(4);
    h.Frame();
    EXPECT_EQ(Lit(), "**...");
    Seconds(EvaluateComplaintUI::kStarStep * 1.5);
    EXPECT_EQ(Lit(), "***..");
}

TEST_F(ComplaintTest, AReasonRowTogglesItsHighlightAndTickTogether) {
    Open();
    const std::string row = kForm + "Reasons/Reason2";
    // The first tap shows both marks and the second hides both, while the row next to it stays
    // unmarked throughout.
    for (bool shown : {true, false}) {
        EXPECT_TRUE(engine::testkit::Tap(row));
        EXPECT_EQ(form->bgImg[2]->gameObject()->activeSelf(), shown);
        EXPECT_EQ(form->GouImg[2]->gameObject()->activeSelf(), shown);
        EXPECT_FALSE(form->bgImg[1]->gameObject()->activeSelf());
    }
    // An index without a row is reported with its number and must not reach the image lists.
    form->OnClickSelectItem(9);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "9"));
}

// Submit answers once, stores "NeverRateAgain", destroys the form and closes the rating prompt
// only while one is open; close answers once too, and the two together still answer once.
TEST_F(ComplaintTest, TheCallbackIsAnsweredAtMostOnce) {
    std::vector<std::string> tips;
    UPanelManager::Instance()->SubscribeShowTipEvent([&](const std::string& tip) { tips.push_back(tip); });
    struct Case {
        bool promptOpen;
        std::vector<const char*> taps;
        bool submitted;
    } cases[] = {
        {true, {"SubmitBtn"}, true},
        {false, {"SubmitBtn"}, true},
        {false, {"CloseBtn"}, false},
    };
    for (const Case& c : cases) {
        // Reset for each row; otherwise the 1 stored by a submit would still be there when the
        // close row expects 0.
        UPlayerUtils::Save(EvaluateComplaintUI::kNeverRateAgain, 0);
        answers.clear();
        tips.clear();
        // Opened before the form, so that submit finds a prompt to close.
        if (c.promptOpen) OpenPrompt();
        Open();
        for (const char* tap : c.taps) engine::testkit::Tap(kForm + tap);
        // After a submit the form is destroyed, the reference reads null and this is skipped. The
        // close button hides the form without destroying it, so there the second close really
        // runs.
        if (form) form->OnCloseBtnClick();  // a late close answers nothing more
        h.Frame();
        // Submit answers false too, so the callback alone does not tell a submit from a close; the
        // stored flag does.
        EXPECT_EQ(answers, std::vector<bool>{false}) << c.taps[0];
        EXPECT_EQ(EvaluateComplaintUI::GPNeverRateAgain(), c.submitted ? 1 : 0);
        EXPECT_EQ(Panel(EvaluateComplaintUI::c_name), nullptr);
        EXPECT_EQ(Panel(GPCommentUI::c_name), nullptr);
        EXPECT_EQ(tips, c.submitted ? std::vector<std::string>{"Submit Success!"} : std::vector<std::string>{});
    }
    // The limit of one answer holds for each showing, not for the form's life: the last row left
    // one answer, and this new showing adds a second.
    Open();
    engine::testkit::Back();
    // the form the close button hid, shown again: the back key answers and closes it
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(Panel(EvaluateComplaintUI::c_name), nullptr);
}

}  // namespace
