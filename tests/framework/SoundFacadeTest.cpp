// The game's sound facade: the three tracks, the counted station sounds and the button sound.
#include <gtest/gtest.h>

#include "SoundTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/ButtonSound.h"
#include "framework/SoundManager.h"

using engine::LogType;
using Mode = USoundChannelMode;

namespace {

class SoundFacadeTest : public SoundTestBase {
protected:
    SoundManager& sm = SoundManager::Instance();
};

TEST_F(SoundFacadeTest, StationSoundStartsOnceAndStopsWithItsLastUser) {
    sm.PlayStuffAudio("cook");
    sm.PlayStuffAudio("cook");
    EXPECT_EQ(Sink().PlayCount("Sound/FX/cook"), 1);
    // Two users share one playing sound, so the first removal just lowers the count and the second
    // stops it.
    EXPECT_EQ(sm.stuffAudioDic.at("cook"), 2);

    sm.RemoveStuffAudio("cook");
    EXPECT_TRUE(USoundManager::IsPlaying("cook"));
    EXPECT_EQ(sm.stuffAudioDic.at("cook"), 1);
    sm.RemoveStuffAudio("cook");
    EXPECT_FALSE(USoundManager::IsPlaying("cook"));
    EXPECT_FALSE(sm.stuffAudioDic.contains("cook"));

    // A surplus removal must not leave an entry with a zero or negative count behind.
    sm.RemoveStuffAudio("cook");  // no longer counted: nothing
    sm.PlayStuffAudio("");
    EXPECT_TRUE(sm.stuffAudioDic.empty());
}

TEST_F(SoundFacadeTest, StationSoundLostByItsChannelStartsAgainForTheNextUser) {
    sm.PlayStuffAudio("cook");
    // Stopping through the mixer bypasses the facade, whose count stays at 1. The next request
    // therefore has to ask the mixer whether the sound plays and not trust the count alone.
    USoundManager::Stop("cook");  // as if the mixer had dropped it
    sm.PlayStuffAudio("cook");
    EXPECT_TRUE(USoundManager::IsPlaying("cook"));
    EXPECT_EQ(Sink().PlayCount("Sound/FX/cook"), 2);
}

TEST_F(SoundFacadeTest, RemoveAllStopsCountedSoundsClearOnlyForgets) {
    sm.PlayStuffAudio("cook");
    sm.PlayStuffAudio("nope");  // unknown to the mixer, still counted
    EXPECT_EQ(sm.stuffAudioDic.at("nope"), 1);
    sm.ClearStuffAudioDic();
    EXPECT_TRUE(sm.stuffAudioDic.empty());
    EXPECT_TRUE(USoundManager::IsPlaying("cook"));

    // The sound is still playing from before the clear, so this call counts it anew, and RemoveAll
    // can find and stop it.
    sm.PlayStuffAudio("cook");
    sm.RemoveAllStuffAudio();
    EXPECT_TRUE(sm.stuffAudioDic.empty());
    EXPECT_FALSE(USoundManager::IsPlaying("cook"));
}

TEST_F(SoundFacadeTest, SwitchingMusicCutsTheOldAndFadesTheNewIn) {
    sm.PlayBgSound("bgm_a");
    EXPECT_EQ(sm.bgSoundName, "bgm_a");
    // Long enough for the 1 s fade-in to finish, so the switch starts from full volume.
    Seconds(1.5);
    sm.PlayBgSound("bgm_b");
    EXPECT_FALSE(USoundManager::IsPlaying("bgm_a"));
    EXPECT_EQ(Channel("Music", 0).mode(), Mode::FadingIn);
    Seconds(0.5);
    // Half of the 1 s fade times bgm_b's prop volume of 0.5, giving 0.25.
    EXPECT_FLOAT_EQ(SourceVolume("bgm_b"), 0.5f * 0.5f);
    EXPECT_EQ(sm.bgSoundName, "bgm_b");
}

TEST_F(SoundFacadeTest, SamePieceAgainRestartsItWithAFadeIn) {
    sm.PlayBgSound("bgm_a");
    Seconds(1.5);
    ASSERT_FLOAT_EQ(SourceVolume("bgm_a"), 0.8f);
    // The same name is not treated as already playing: the clip starts a second time and its
    // volume climbs from 0 again.
    sm.PlayBgSound("bgm_a");
    EXPECT_EQ(Sink().PlayCount("Sound/Music/music_a"), 2);
    EXPECT_EQ(SourceVolume("bgm_a"), 0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(SourceVolume("bgm_a"), 0.4f);
}

TEST_F(SoundFacadeTest, EmptyMusicNameFadesOutAndForgetsTheNameOnlyAfterTheFade) {
    sm.PlayBgSound("");  // nothing recorded: nothing
    EXPECT_TRUE(Sink().calls().empty());

    sm.PlayBgSound("bgm_a");
    Seconds(1);
    sm.PlayBgSound("");
    Seconds(0.5);
    // The name is cleared when the fade-out completes, so halfway through it is still recorded.
    EXPECT_EQ(sm.bgSoundName, "bgm_a");
    EXPECT_FLOAT_EQ(SourceVolume("bgm_a"), 0.4f);
    Seconds(0.5);
    EXPECT_EQ(sm.bgSoundName, "");
    EXPECT_FALSE(USoundManager::IsPlaying("bgm_a"));
}

TEST_F(SoundFacadeTest, VoiceTracksKeepTheirOwnNamesAndFadeTimes) {
    sm.PlayGuideSound("guide_a");
    sm.PlayRoleAudio("role_a");
    Seconds(0.25);  // half of their 0.5 s fades
    EXPECT_FLOAT_EQ(SourceVolume("guide_a"), 0.5f);
    EXPECT_FLOAT_EQ(SourceVolume("role_a"), 0.5f);
    // An empty name ends the guide track alone; the role track keeps its name.
    sm.PlayGuideSound("");
    Seconds(0.5);
    EXPECT_EQ(sm.guideAudioName, "");
    EXPECT_EQ(sm.roleAudio, "role_a");
    EXPECT_FALSE(USoundManager::IsPlaying("guide_a"));

    sm.PlayRoleAudio("unknown");  // the mixer ignores it, the track still records it
    EXPECT_EQ(sm.roleAudio, "unknown");
    // The old voice is stopped even though the new name plays nothing.
    EXPECT_FALSE(USoundManager::IsPlaying("role_a"));
}

// --- ButtonSound --------------------------------------------------------------------------------------

struct ButtonCase {
    const char* soundName;  // null: the default
    // Errors expected when the component wakes; the clicks must not add more.
    int errors;
    int plays;
};

class ButtonSoundTest : public SoundTestBase, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonSoundTest, ClicksPlayTheNamedSound) {
    ButtonCase c = GetParam();
    h.log.Clear();  // the fixture's table errors
    engine::GameObject* go = engine::GameObject::Create("Btn");
    go->SetActive(false);  // set the name before the component wakes
    auto* button = go->AddComponent<engine::Button>();
    auto* sound = go->AddComponent<ButtonSound>();
    if (c.soundName) sound->SoundName = c.soundName;
    // Activation wakes ButtonSound, which checks its name now, so an empty one is reported before
    // any click.
    go->SetActive(true);
    EXPECT_EQ(h.log.Count(LogType::Error), c.errors);
    if (c.errors) {
        EXPECT_TRUE(h.log.Contains(LogType::Error, "音效名称为空"));
    }

    button->onClick.Invoke();
    h.Frame();
    button->onClick.Invoke();
    EXPECT_EQ(Sink().PlayCount("Sound/UI/click"), c.plays);
    EXPECT_EQ(h.log.Count(LogType::Error), c.errors);
}

// A null case keeps the component's default name, which plays on both clicks. An empty name gives
// one error and no plays.
INSTANTIATE_TEST_SUITE_P(Names, ButtonSoundTest,
                         ::testing::Values(ButtonCase{nullptr, 0, 2}, ButtonCase{"", 1, 0}));

TEST_F(SoundFacadeTest, ButtonSoundWithoutButtonLogsAndStaysQuiet) {
    // The object is active, so the component wakes inside AddComponent and its error is in the log
    // straight away.
    engine::GameObject::Create("Plain")->AddComponent<ButtonSound>();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "查找不到UButton,请挂载!"));
}

}  // namespace
