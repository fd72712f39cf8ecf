// The developer aids on the booted game: the log overlay's two-finger gesture with multi-touch off
// as at boot, the error list it shows, the chapter and idle test panels with their typed numbers;
// and a player build (the desktop game on its normal channel), where none of them opens.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/UserJudgeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Search.h"
#include "engine/input/Input.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "framework/LocalizationManager.h"
#include "framework/ULanguageManager.h"
#include "framework/UPanelManager.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoDataSup.h"
#include "idle/AutoGetShowWindows.h"
#include "idle/AutoModeUI.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "screens/DeveloperPanels.h"
#include "screens/LogCheck.h"
#include "screens/LogUI.h"
#include "screens/MenuUI.h"
#include "screens/ScreensFixture.h"
#include "screens/TestAutoDataWindows.h"
#include "screens/TestChapterWindows.h"
#include "screens/TestServerWindows.h"
#include "sdk/UChannelID.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::testkit::Tap;
using screenskit::kNormal;
using screenskit::kPopups;
using screenskit::Shown;

// Fixture of a developer build. The two fixtures derived from it below replace SetUp, so they
// reuse the helpers but boot without the "developer" setting.
class DeveloperAidsTest : public screenskit::ScreensFixture {
protected:
    void SetUp() override {
        // Set ahead of Boot, since the gesture listener, LogCheck, must already exist when a test
        // body starts.
        engine::BuildSettings::Set("developer", "true");
        Boot();
    }
    void TearDown() override {
        if (HasFailure()) std::cout << h.log.Text() << "\n";
    }

    // Puts finger 0 at x 300 and finger 1 at x 500, both at height 900. It only injects the
    // touches; the caller has to run a frame or some seconds for the game to see them.
    static void Fingers(TouchPhase phase, int count = 2) {
        for (int f = 0; f < count; ++f) Input::InjectTouch(f, phase, {300.f + 200 * f, 900});
    }
    // Fingers down for that long, then lifted (the lifting frame counts nothing).
    void Hold(double seconds, int count = 2) {
        Fingers(TouchPhase::Began, count);
        Seconds(seconds);
        Fingers(TouchPhase::Ended, count);
        h.Frame();
    }

    // Null until the panel has been created. Together with Open this separates three states: not
    // made, made but hidden, and shown.
    static engine::GameObject* Made(const std::string& panel) { return UPanelManager::Instance()->GetPanel(panel); }
    static bool Open(const std::string& panel) {
        engine::GameObject* go = Made(panel);
        return go && go->activeInHierarchy();
    }
    // Opens the panel by name and runs one frame. The result is null when the panel manager made
    // no such panel, which is how a refused panel shows up here.
    template <class T>
    T* OpenPanel() {
        UPanelManager::Instance()->OpenPanel(T::C_NAME);
        h.Frame();
        engine::GameObject* go = Made(T::C_NAME);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static std::string Path(const std::string& panel, const std::string& child) {
        return std::string(kPopups) + panel + "/Window/" + child;
    }
    // Sets the text without a change callback, so a typed value takes effect only when the panel's
    // button is tapped.
    static void Type(engine::InputField* field, const std::string& text) { field->SetTextWithoutNotify(text); }

    // Compares the toast labels with the tip in the current language. Toasts of earlier taps may
    // still be listed, so a test that taps repeatedly clears showList before each try.
    static bool BadNumberToasted() {
        const std::string text = LocalizationManager::Instance().GetLocalizationText(DeveloperPanels::kBadNumberTip);
        for (auto& label : TipsUIManager::Instance().showList)
            if (label && label->text == text) return true;
        return false;
    }
    static float Score() { return UserJudgeManager::Instance().BounceAbility(); }
};

// ---- the log overlay

TEST_F(DeveloperAidsTest, TwoFingersForFiveSecondsInAllFirstMakeTheHiddenCollectorThenShowTheList) {
    ASSERT_NE(engine::FindObjectOfType<LogCheck>(), nullptr);
    ASSERT_FALSE(Input::multiTouchEnabled());

    // Twice the five seconds the gesture needs, so only the finger count can be what refuses it.
    Hold(10, 1);   // one finger is no gesture
    EXPECT_EQ(Made(LogUI::C_NAME), nullptr);

    Fingers(TouchPhase::Began);
    h.Frame();
    EXPECT_EQ(Input::touchCount(), 1);   // multi-touch off reports one finger
    // The frame above already counted 1/64 s with the fingers down, so this brings the total to
    // exactly 3 s.
    Seconds(3 - 1.0 / 64);
    Fingers(TouchPhase::Ended);
    h.Frame();
    Seconds(1);   // lifted: the 3 s are kept
    // 3 + 1.5 = 4.5 s, still short of five; the next 0.5 s completes the gesture.
    Hold(1.5);
    EXPECT_EQ(Made(LogUI::C_NAME), nullptr);
    Hold(0.5);
    ASSERT_NE(Made(LogUI::C_NAME), nullptr);   // the first gesture only makes the collector
    EXPECT_FALSE(Open(LogUI::C_NAME));

    // A second full gesture, again in two parts: 3 + 2 = 5 s. It shows the panel that the first
    // one left hidden.
    Hold(3);
    Hold(2);
    EXPECT_TRUE(Open(LogUI::C_NAME));
}

TEST_F(DeveloperAidsTest, TheListKeepsErrorsAndExceptionsStackFirstAndRebuildsWhileShown) {
    // The first call makes the panel hidden, as the first gesture does. From here on it collects,
    // and the second call below shows it.
    LogUI::ShowUI();
    LogUI* ui = LogUI::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(Open(LogUI::C_NAME));
    engine::Debug::Log("plain line");
    engine::Debug::LogWarning("a warning");
    engine::Debug::LogAssert("an assert");
    engine::Debug::LogError("first error");
    engine::Debug::LogException("boom", "at Kitchen.Serve() ");
    // Plain logs, warnings and asserts are left out. An exception's entry is its stack followed
    // directly by its message, so the blank between them comes from the end of the stack text.
    EXPECT_EQ(ui->errorList, (std::vector<std::string>{"first error", "at Kitchen.Serve() boom"}));
    EXPECT_TRUE(ui->txtList.empty());   // hidden: collected, not drawn

    // The texts a player would see. Spare labels stay in txtList switched off, so each label's own
    // flag counts, and the parent is asked first because a label's own flag does not change when
    // its parent is hidden.
    auto shownLines = [ui] {
        std::vector<std::string> lines;
        if (!ui->txtParentTran->gameObject()->activeInHierarchy()) return lines;
        for (auto& line : ui->txtList)
            if (line && line->gameObject()->activeSelf()) lines.push_back(line->text);
        return lines;
    };
    LogUI::ShowUI();
    h.Frame();
    ASSERT_TRUE(Open(LogUI::C_NAME));
    // Showing the panel draws what was collected while it was hidden.
    EXPECT_EQ(shownLines(), ui->errorList);
    engine::Debug::LogError("while shown");
    // No frame runs between the log call and this check: the list is rebuilt within the call
    // itself.
    EXPECT_EQ(shownLines().size(), 3u);
    EXPECT_EQ(shownLines().back(), "while shown");

    ASSERT_TRUE(Tap(Path(LogUI::C_NAME, "ClearBtn")));
    EXPECT_TRUE(ui->errorList.empty());
    EXPECT_TRUE(shownLines().empty());
    // Clearing also hides the parent of the lines; the next error has to switch it on again, or
    // "after clear" below would stay unseen.
    EXPECT_FALSE(ui->txtParentTran->gameObject()->activeSelf());
    engine::Debug::LogError("after clear");
    EXPECT_EQ(shownLines(), std::vector<std::string>{"after clear"});   // the old lines are reused, the rest hidden
    // The three labels made for the earlier errors remain: one now carries "after clear" and two
    // are switched off.
    EXPECT_EQ(ui->txtList.size(), 3u);

    Tap(Path(LogUI::C_NAME, "CloseBtn"));   // (Tap reads a button that hid its panel as untaken)
    EXPECT_FALSE(Open(LogUI::C_NAME));
    engine::Debug::LogError("while closed");
    LogUI::ShowUI();
    h.Frame();
    // Closing neither empties the list nor stops the collecting.
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"after clear", "while closed"}));

    // A long session keeps the latest entries only.
    for (size_t i = 0; i < LogUI::kMaxErrors; ++i) engine::Debug::LogError("flood " + std::to_string(i));
    EXPECT_EQ(ui->errorList.size(), LogUI::kMaxErrors);
    // Two entries were already held, so the flood brings the total to kMaxErrors + 2. The two
    // oldest, "after clear" and "while closed", drop out and "flood 0" moves to the front.
    EXPECT_EQ(ui->errorList.front(), "flood 0");
    EXPECT_EQ(ui->errorList.back(), "flood " + std::to_string(LogUI::kMaxErrors - 1));
}

// ---- the chapter map's test panel

TEST_F(DeveloperAidsTest, StartingALevelNeedsBothInputsAndANumberedLevel) {
    UPanelManager::Instance()->OpenPanel(MenuUI::C_NAME);
    h.Frame();
    // Goes through the menu's own button, so the button's wiring is tested along with the panel.
    ASSERT_TRUE(Tap(std::string(kNormal) + "MenuUI/Right/TestBtn"));
    TestChapterWindows* ui = TestChapterWindows::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(Open(TestChapterWindows::C_NAME));
    struct Case {
        const char* level;
        const char* stars;
        bool toast;
    };
    // An empty field is refused silently, while text that is no number gets the toast. "99999"
    // reads as a number but names no level, and gets the toast too.
    const Case refused[] = {{"12", "", false}, {"", "3", false}, {"abc", "3", true}, {"12", "x", true}, {"99999", "3", true}};
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.level) + " / " + c.stars);
        TipsUIManager::Instance().showList.clear();
        Type(ui->levelIdUI.get(), c.level);
        Type(ui->levelStarUI.get(), c.stars);
        ASSERT_TRUE(Tap(Path(TestChapterWindows::C_NAME, "StartBtn")));
        EXPECT_TRUE(Open(TestChapterWindows::C_NAME));
        EXPECT_EQ(BadNumberToasted(), c.toast);
        // A refused start must leave the stored stars of level 12 untouched, even where the level
        // field was right and only the stars were wrong.
        EXPECT_EQ(LevelDataSup::GetPassLevelStar(DataManagerLevel::Instance().GetLevelDataByLevelId(12)), 0);
    }

    Type(ui->levelIdUI.get(), "12");
    Type(ui->levelStarUI.get(), "3");
    Tap(Path(TestChapterWindows::C_NAME, "StartBtn"));
    EXPECT_FALSE(Open(TestChapterWindows::C_NAME));
    // The typed 3 reads back as 2 from GetPassLevelStar, one lower than the number entered.
    EXPECT_EQ(LevelDataSup::GetPassLevelStar(DataManagerLevel::Instance().GetLevelDataByLevelId(12)), 2);
    EXPECT_EQ(LevelInfoManager::Instance().levelID(), 12);
    EXPECT_EQ(ChapterDataManager::Instance().curLevelD, 12);
    // The level comes up over several frames, so each pointer is checked before use. The limit is
    // 64 * 5 frames, five seconds of game time.
    ASSERT_TRUE(h.Until([] { return GameUI::Live() && GameUI::Live()->levelMgr && GameUI::Live()->levelMgr->UData(); }, 64 * 5));
    EXPECT_EQ(GameUI::Live()->levelMgr->UData()->level, 12);
}

TEST_F(DeveloperAidsTest, TheScoreButtonsMoveThePlayerScoreByOne) {
    TestChapterWindows* ui = OpenPanel<TestChapterWindows>();
    ASSERT_NE(ui, nullptr);
    // TestCalculateAbility adds its argument, so the difference brings the score to 20 from
    // whatever value it started at. ShowUI then redraws the label, as the change was made outside
    // the panel's buttons.
    UserJudgeManager::Instance().TestCalculateAbility(20 - Score());
    ui->ShowUI();
    EXPECT_EQ(ui->PayAbText->text, "用户弹出能力：20");
    ASSERT_TRUE(Tap(Path(TestChapterWindows::C_NAME, "ScoreUpBtn")));
    EXPECT_EQ(Score(), 21);
    EXPECT_EQ(ui->PayAbText->text, "用户弹出能力：21");
    // Two taps take 21 to 20 and then 19, so the score also goes below where it began.
    ASSERT_TRUE(Tap(Path(TestChapterWindows::C_NAME, "ScoreDownBtn")));
    ASSERT_TRUE(Tap(Path(TestChapterWindows::C_NAME, "ScoreDownBtn")));
    EXPECT_EQ(Score(), 19);
    EXPECT_EQ(ui->PayAbText->text, "用户弹出能力：19");
}

TEST_F(DeveloperAidsTest, TheNumberTestLogsBothSumsAndRefusesWhatDoesNotRead) {
    TestChapterWindows* ui = OpenPanel<TestChapterWindows>();
    ASSERT_NE(ui, nullptr);
    // The leading blank is deliberate input: a number with space before it still reads.
    Type(ui->chushuUI.get(), " 1.5");
    Type(ui->beichushuUI.get(), "2.25");
    Type(ui->duishuUI.get(), "0");
    ASSERT_TRUE(Tap(Path(TestChapterWindows::C_NAME, "AddBtn")));
    // 1.5 + 2.25 = 3.75. These values are exact in binary, so both sums print the same digits.
    EXPECT_TRUE(h.log.Contains(engine::LogType::Log, "测试值 3.75 3.75")) << h.log.Text();

    // Drops the line logged by the good input; otherwise the last check would find it and fail.
    h.log.Clear();
    // Three kinds of refusal: no number at all, a word that number parsers commonly accept as
    // not-a-number, and a value beyond the range of a double (about 1.8e308).
    for (const char* bad : {"abc", "nan", "1e400"}) {
        SCOPED_TRACE(bad);
        TipsUIManager::Instance().showList.clear();
        Type(ui->duishuUI.get(), bad);
        ASSERT_TRUE(Tap(Path(TestChapterWindows::C_NAME, "AddBtn")));
        EXPECT_TRUE(BadNumberToasted());
    }
    EXPECT_FALSE(h.log.Contains("测试值"));
}

// ---- the idle screen's test panel

TEST_F(DeveloperAidsTest, IdleDaysThatDoNotReadOrOverflowGrantNothing) {
    AutoBuildDataManager& idle = AutoBuildDataManager::Instance();
    // Opens the first building so there is income to grant; the later check that the income is
    // above zero relies on it.
    AutoDataSup::SetOpen(*idle.BaseAutoDataList().at(0));
    // The list is static and outlives a panel, so it is emptied before anything is counted in it.
    AutoGetShowWindows::shownTexts.clear();
    AutoModeUI* screen = OpenPanel<AutoModeUI>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Tap(std::string(kNormal) + "AutoModeUI/TestBtn"));
    TestAutoDataWindows* ui = TestAutoDataWindows::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(Open(TestAutoDataWindows::C_NAME));
    EXPECT_EQ(ui->realitySecBene, idle.GetAllBuildSecBene());
    EXPECT_EQ(ui->realitySecBeneText->text, "每秒收益:" + UIManager::FormatAutoData(idle.GetAllBuildSecBene()));

    struct Case {
        const char* days;
        double owned;
    };
    // A day has 86400 seconds: 1e304 days give 8.64e308 seconds, above the double limit of about
    // 1.797e308. 1e303 days give 8.64e307, which fits, but 1.79e308 of owned money leaves too
    // little room for the income.
    const Case cases[] = {
        {"abc", 0}, {"NaN", 0}, {"inf", 0}, {"-infinity", 0}, {"-1", 0}, {"1e400", 0},
        {"1e304", 0},          // the seconds overflow
        {"1e303", 1.79e308},   // the idle money would
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        // SetBenefit adds its argument, so the difference brings the money to the case's amount.
        // The value is read back afterwards because the addition may round.
        idle.SetBenefit(c.owned - idle.GetAllBenefit());
        const double before = idle.GetAllBenefit();
        TipsUIManager::Instance().showList.clear();
        Type(ui->dayNumText.get(), c.days);
        ASSERT_TRUE(Tap(Path(TestAutoDataWindows::C_NAME, "GetBtn")));
        EXPECT_TRUE(BadNumberToasted());
        EXPECT_EQ(idle.GetAllBenefit(), before);
    }
    EXPECT_TRUE(AutoGetShowWindows::shownTexts.empty());

    // Back to zero first. Next to the 1.79e308 left by the last case, two days of income would
    // vanish in rounding.
    idle.SetBenefit(-idle.GetAllBenefit());
    Type(ui->dayNumText.get(), "2");
    ASSERT_TRUE(Tap(Path(TestAutoDataWindows::C_NAME, "GetBtn")));
    const double income = idle.GetBenefitByTime(2 * 24 * 3600);
    ASSERT_GT(income, 0);
    EXPECT_DOUBLE_EQ(idle.GetAllBenefit(), income);
    // Exactly one entry, from the accepted tap, showing the same amount that was added to the
    // money.
    EXPECT_EQ(AutoGetShowWindows::shownTexts, std::vector<std::string>{UIManager::FormatAutoData(income)});
    EXPECT_EQ(screen->benefitText->text, UIManager::FormatAutoData(income)) << "the idle screen shows the new money";
}

// Uses a bare harness without booting the game, as only the language tables are asked. An empty
// string would mean the toast has no text in that language.
TEST(DeveloperAidsTextTest, TheRefusedNumberToastIsAKeyOfBothLanguages) {
    engine::testkit::Harness h;
    for (const char* code : {"zh_Hans", "en"}) {
        ULanguageManager::SetLanguage(std::string(code));
        EXPECT_FALSE(ULanguageManager::GetString(DeveloperPanels::kBadNumberTip).empty()) << code;
    }
}

// ---- a player build: the desktop game (editor platform) on its normal channel, no setting

class PlayerBuildTest : public DeveloperAidsTest {
protected:
    // Replaces the base SetUp without calling it, since that one would turn the developer setting
    // on.
    void SetUp() override { Boot(); }
};

TEST_F(PlayerBuildTest, NoDeveloperAidOpens) {
    // Preconditions: if the platform or channel differed, the refusals below would not be about a
    // player build.
    ASSERT_EQ(engine::Device::Platform(), engine::RuntimePlatform::Editor);
    ASSERT_EQ(USDKUtils::UChannelID::Current(), USDKUtils::UChannelID::kDesktopChannel);
    EXPECT_EQ(engine::FindObjectOfType<LogCheck>(true), nullptr);
    for (const char* panel : {MenuUI::C_NAME, AutoModeUI::C_NAME}) UPanelManager::Instance()->OpenPanel(panel);
    h.Frame();
    EXPECT_FALSE(Shown(std::string(kNormal) + "MenuUI/Right/TestBtn"));
    EXPECT_FALSE(Shown(std::string(kNormal) + "AutoModeUI/TestBtn"));
    // Each hold alone exceeds five seconds, so the two together would both make and show the log
    // list in a developer build.
    Hold(6);
    Hold(6);
    EXPECT_EQ(Made(LogUI::C_NAME), nullptr);
    // Hidden buttons are not enough: opening each panel directly by name must not create it
    // either.
    for (const char* panel : {LogUI::C_NAME, TestChapterWindows::C_NAME, TestAutoDataWindows::C_NAME, TestServerWindows::C_NAME}) {
        SCOPED_TRACE(panel);
        UPanelManager::Instance()->OpenPanel(panel);
        h.Frame();
        EXPECT_EQ(Made(panel), nullptr);
    }
}

// The desktop game's channel is a normal one unless a build setting names another: a test
// channel makes it a developer build.
class TestChannelBuildTest : public DeveloperAidsTest {
protected:
    void SetUp() override {
        // Only the channel is set and "developer" is left alone, so the channel by itself has to
        // switch the aids on. It is set before Boot for the same reason as in the base fixture.
        engine::BuildSettings::Set("channel", "9999999");
        Boot();
    }
};

TEST_F(TestChannelBuildTest, ADesktopBuildSetToATestChannelOpensTheAids) {
    EXPECT_NE(engine::FindObjectOfType<LogCheck>(), nullptr);
    EXPECT_NE(OpenPanel<TestChapterWindows>(), nullptr);
    EXPECT_TRUE(Open(TestChapterWindows::C_NAME));
}

}  // namespace
