// The title screen after the boot: the sound toggle, the buttons per build, the start into the
// chapter map, the small dialogs, the redeem code and the exit question.
#include <gtest/gtest.h>

#include <string>

#include "data/DataLinks.h"
#include "data/PlayerPrefKey.h"
#include "engine/services/Device.h"
#include "framework/ULanguageManager.h"
#include "framework/UPlayerUtils.h"
#include "framework/USoundManager.h"
#include "kit/TipsUIManager.h"
#include "level/LevelLinks.h"
#include "screens/AboutUI.h"
#include "screens/ScreensFixture.h"
#include "screens/UIHelp.h"
#include "screens/UIInputCode.h"
#include "sdk/ULogSender.h"

namespace {

using engine::testkit::Back;
using engine::testkit::FindByPath;
using engine::testkit::Tap;
using screenskit::kNormal;
using screenskit::kPopups;
using screenskit::Shown;

// Ends in a slash, so button names append directly; the title panel itself is looked up without
// it.
const std::string kLogin = std::string(kNormal) + "LoginUI/";

// SetUp only installs a hook and does not boot. Each test calls Boot() itself, so it can set its
// links first and have them in place when the title screen comes up.
class TitleTest : public screenskit::ScreensFixture {
protected:
    LevelLinks::Scoped levelLinks;
    DataLinks::Scoped dataLinks;
    // Counts calls of the menuShow hook, which here only increments and opens no map panel.
    int mapsShown = 0;

    void SetUp() override { LevelLinks::Get().menuShow = [this] { ++mapsShown; }; }

    // Falls back to an empty string when the panel, its image or the sprite is missing, so a test
    // fails on the name search instead of dereferencing null.
    static std::string SoundSprite() {
        LoginUI* ui = LoginUI::Instance();
        return ui && ui->soundImg && ui->soundImg->sprite ? ui->soundImg->sprite->name() : "";
    }
    static float Volume() { return USoundManager::GetVolume("Music"); }
};

TEST_F(TitleTest, TheSpeakerStartsOnAndTogglingTwiceRestoresIt) {
    Boot();
    // The default -1 differs from both values written below, 0 and 1, so reading it back proves
    // that nothing is stored yet.
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::MusicIsMuit, -1), -1);  // absent: read as on
    EXPECT_NE(SoundSprite().find(LoginUI::kSoundOn), std::string::npos);
    EXPECT_FLOAT_EQ(Volume(), 1.f);
    ASSERT_TRUE(Tap(kLogin + "Sound"));
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::MusicIsMuit, -1), 0);
    EXPECT_NE(SoundSprite().find(LoginUI::kSoundOff), std::string::npos);
    EXPECT_FLOAT_EQ(Volume(), 0.f);
    EXPECT_FLOAT_EQ(USoundManager::GetVolume("UI"), 0.f);
    ASSERT_TRUE(Tap(kLogin + "Sound"));
    // The second tap brings the sound back but not the absent key: on is now stored as 1, where
    // off was 0.
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::MusicIsMuit, -1), 1);
    EXPECT_FLOAT_EQ(Volume(), 1.f);
}

TEST_F(TitleTest, ButtonsShownPerBuild) {
    struct Case {
        bool gp;
        bool code, moreGames, service;
    };
    for (Case c : {Case{false, false, true, true}, Case{true, true, false, false}}) {
        SCOPED_TRACE(c.gp);
        // Each case needs its own boot, with the hooks set between the restart and Boot() so the
        // title comes up under this case's gpGame.
        h.Restart();
        LevelLinks::Get().menuShow = [this] { ++mapsShown; };
        // Captures c by value, because the hook can outlive this pass of the loop.
        DataLinks::Get().gpGame = [c] { return c.gp; };
        Boot();
        EXPECT_EQ(Shown(kLogin + "Code"), c.code);
        EXPECT_EQ(Shown(kLogin + "MoreGame"), c.moreGames);
        EXPECT_EQ(Shown(kLogin + "Kefu"), c.service);
        EXPECT_TRUE(Shown(kLogin + "Exit"));
        EXPECT_FALSE(Shown(kLogin + "DataRecord"));
    }
}

TEST_F(TitleTest, StartSendsOneStartLogHidesTheTitleAndOpensTheMap) {
    Boot();
    // The counter is static, so the test compares against a baseline taken after the boot and
    // expects a difference of one.
    const int starts = USDKUtils::ULogSender::sentStartGameLogs();
    Tap(kLogin + "Start");  // the title hides itself on the click
    EXPECT_EQ(USDKUtils::ULogSender::sentStartGameLogs(), starts + 1);
    EXPECT_EQ(mapsShown, 1);
    EXPECT_FALSE(Shown(std::string(kNormal) + "LoginUI"));
    // FindByPath also returns inactive objects while Shown needs an active one; together the two
    // checks tell hidden from destroyed.
    EXPECT_NE(FindByPath(std::string(kNormal) + "LoginUI"), nullptr);  // hidden, kept
}

TEST_F(TitleTest, HelpAndAboutShowTheirTextsAndCloseWithTheBackKey) {
    Boot();
    struct Case {
        const char* button;
        const char* panel;
        const char* text;
        const char* key;
    };
    for (Case c : {Case{"Help", "UIHelp", "Window/Text", "help"}, Case{"About", "AboutUI", "Window/Text", "about"}}) {
        SCOPED_TRACE(c.panel);
        ASSERT_TRUE(Tap(kLogin + c.button));
        h.Frame();
        engine::GameObject* text = FindByPath(std::string(kPopups) + c.panel + "/" + c.text);
        ASSERT_NE(text, nullptr);
        std::string shown = text->GetComponent<engine::Text>()->text;
        // The panel's text has line breaks and no '@', while the language string has no line
        // break, so the breaks are made on the way to the screen.
        EXPECT_EQ(shown.find('@'), std::string::npos);
        EXPECT_NE(shown.find('\n'), std::string::npos);
        EXPECT_EQ(ULanguageManager::GetString(c.key).find('\n'), std::string::npos);
        // Steps int(0.4 * 64 + 0.5) = 26 frames so the panel can settle before the back key; the
        // same wait follows for the close.
        Seconds(0.4);
        Back();
        Seconds(0.4);
        EXPECT_EQ(FindByPath(std::string(kPopups) + c.panel), nullptr);  // destroyed on close
        EXPECT_TRUE(Shown(std::string(kNormal) + "LoginUI"));
    }
}

TEST_F(TitleTest, AnEmptyRedeemCodeOnlyToastsAndAFilledOneIsSentAndCloses) {
    // Must precede Boot(): the Code button is shown only when gpGame returns true.
    DataLinks::Get().gpGame = [] { return true; };
    Boot();
    ASSERT_TRUE(Tap(kLogin + "Code"));
    const std::string dialog = std::string(kPopups) + "UIInputCode";
    Seconds(0.4);
    ASSERT_TRUE(Tap(dialog + "/Window/GetBtn"));
    // Stops the test here if no toast came up, since back() on an empty list is undefined.
    ASSERT_FALSE(TipsUIManager::Instance().showList.empty());
    EXPECT_EQ(TipsUIManager::Instance().showList.back()->text, ULanguageManager::GetString("uicode_writecode"));
    // Waits 32 frames, longer than the 26 allowed for the close below, so a dialog wrongly closing
    // on an empty code would be gone by now.
    Seconds(0.5);
    EXPECT_TRUE(Shown(dialog));
    UIInputCode::instance()->m_fieldInputCode->SetText("ABCD1234");
    ASSERT_TRUE(Tap(dialog + "/Window/GetBtn"));
    Seconds(0.4);
    EXPECT_EQ(FindByPath(dialog), nullptr);
}

TEST_F(TitleTest, TheBackKeyAsksToQuitCloseKeepsPlayingAndSureEndsTheGame) {
    Boot();
    Back();
    const std::string exitDialog = std::string(kPopups) + "ExitWindows";
    ASSERT_TRUE(Shown(exitDialog));
    Tap(exitDialog + "/Window/CloseBtn");  // the dialog hides itself on the click
    EXPECT_FALSE(Shown(exitDialog));
    // Checked before the second round, so the final true can only come from the Sure button.
    EXPECT_FALSE(engine::Device::QuitRequested());
    ASSERT_TRUE(Tap(kLogin + "Exit"));
    ASSERT_TRUE(Shown(exitDialog));
    ASSERT_TRUE(Tap(exitDialog + "/Window/SureBtn"));
    EXPECT_TRUE(engine::Device::QuitRequested());
}

}  // namespace
