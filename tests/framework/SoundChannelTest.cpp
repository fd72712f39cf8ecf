// The mixer: configuration, channel choice, intros and loops, fades, volumes, placement, pauses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "SoundTestKit.h"

using engine::LogType;
using Mode = USoundChannelMode;

namespace {

// Drives the mixer through USoundManager, its groups and their channels, then reads the outcome
// from channel modes, source volumes and the calls recorded by the sink. Sounds are named by props
// from the fixture's tables; a play request goes from the prop to its group, which picks a channel
// or drops the sound. Time moves only when a test steps frames, so fades and clip ends land on
// exact frames. Later tests lean on the table's channel counts: one for Music, so a new piece
// needs that channel, and two for FX, enough to make sounds compete.
class SoundChannelTest : public SoundTestBase {};

// --- configuration --------------------------------------------------------------------------------

TEST_F(SoundChannelTest, ConfigBuildsGroupsAndRegistersPropsOnce) {
    // These counts come from the group table, and the channel choice tests depend on the two FX
    // channels.
    EXPECT_EQ(Group("Music").GetChannels().size(), 1u);
    EXPECT_EQ(Group("FX").GetChannels().size(), 2u);
    engine::Transform* fx = Channel("FX", 1).audioTransform();
    EXPECT_EQ(fx->gameObject()->name(), "Channel 1");
    EXPECT_EQ(fx->parent()->gameObject()->name(), "FX");
    EXPECT_EQ(USoundManager::GetPropVO("p5a")->path, "Sound/FX/fx_a");  // the first of two rows wins
    // The duplicate row is reported while the first one stays in use. The table is read before the
    // test body runs, so the error is already in the log.
    EXPECT_TRUE(h.log.Contains(LogType::Error, "声音文件配置存在多个： p5a"));
    EXPECT_EQ(USoundManager::GetPropVO("ghost"), nullptr);  // its group does not exist
    // The error for the "ghost" row names the group that could not be found.
    EXPECT_TRUE(h.log.Contains(LogType::Error, "Nowhere"));

    h.log.Clear();
    USoundManager::LoadConfig();  // both halves already done
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
    EXPECT_EQ(Group("FX").GetChannels().size(), 2u);
}

TEST_F(SoundChannelTest, AChannelCountFromTheTableIsCapped) {
    // The count is the largest 32-bit signed int. The group cuts it to 64 and reports both
    // numbers, so a bad table row costs a log line and not the memory.
    USoundGroup big(nullptr, 2147483647);  // would be 400 GB of channels
    EXPECT_EQ(big.GetChannels().size(), size_t(USoundGroup::kMaxChannels));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "2147483647 channels asked; capped at 64")) << h.log.Text();
}

TEST_F(SoundChannelTest, UnknownNamesDoNothingAndLogNothing) {
    h.log.Clear();  // the fixture's table errors
    // An empty name and an unknown one take the same quiet path through every call below.
    for (const char* name : {"", "nope"}) {
        USoundManager::Play(name);
        USoundManager::FadeIn(name, 1);
        USoundManager::FadeOut(name, 1);
        USoundManager::Stop(name);
        EXPECT_FALSE(USoundManager::IsPlaying(name));
        EXPECT_EQ(USoundManager::GetAudioSource(name), nullptr);
        EXPECT_EQ(USoundManager::GetGroup(name), nullptr);
    }
    USoundManager::StopGroup("nope");
    // Nothing may reach the audio output either, not even a stop.
    EXPECT_TRUE(Sink().calls().empty());
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
}

TEST_F(SoundChannelTest, SoundSetsPreloadTheirPropsAndUnloadStopsOnlyTheirOwn) {
    USoundManager::LoadScene("Menu");
    EXPECT_NE(USoundManager::GetAudioClip("bgm_a"), nullptr);
    // Loading a set touches the props of that set alone, so the "Game" clip is still absent here.
    EXPECT_EQ(USoundManager::GetAudioClip("p5a"), nullptr);  // a "Game" prop
    USoundManager::LoadScene("Game");
    EXPECT_NE(USoundManager::GetAudioClip("p5a"), nullptr);
    EXPECT_EQ(USoundManager::GetAudioClip("p9"), nullptr);  // not marked preload

    USoundManager::Play("bgm_a");
    USoundManager::Play("p5a");
    // Unloading by name stops the set's sounds and drops their clips, while the "Menu" music keeps
    // both its channel and its clip.
    USoundManager::UnLoadScene("Game");
    EXPECT_TRUE(USoundManager::IsPlaying("bgm_a"));
    EXPECT_FALSE(USoundManager::IsPlaying("p5a"));
    EXPECT_EQ(USoundManager::GetAudioClip("p5a"), nullptr);
    EXPECT_NE(USoundManager::GetAudioClip("bgm_a"), nullptr);

    // Without a name everything goes: sounds stop and the props themselves are forgotten, so names
    // resolve again only after LoadConfig.
    USoundManager::UnLoadScene();
    EXPECT_FALSE(USoundManager::IsPlaying("bgm_a"));
    EXPECT_EQ(USoundManager::GetPropVO("bgm_a"), nullptr);
    USoundManager::LoadConfig();  // registers the props again
    EXPECT_NE(USoundManager::GetPropVO("bgm_a"), nullptr);
}

TEST_F(SoundChannelTest, ASoundLookedUpOnceFollowsTheProps) {
    // A Sound keeps its lookup between plays, so it has to notice when the props behind it are
    // dropped and registered again; the play count goes 1, 1, 2.
    USoundManager::Sound fx{"p5a"}, unknown{"nope"};
    fx.Play();
    unknown.Play();
    EXPECT_EQ(Sink().PlayCount("Sound/FX/fx_a"), 1);
    USoundManager::UnLoadScene();  // the props are forgotten: it plays nothing
    fx.Play();
    EXPECT_EQ(Sink().PlayCount("Sound/FX/fx_a"), 1);
    USoundManager::LoadConfig();
    fx.Play();
    EXPECT_EQ(Sink().PlayCount("Sound/FX/fx_a"), 2);
    EXPECT_EQ(Sink().PlayCount("nope"), 0);
}

TEST_F(SoundChannelTest, BackgroundLoadIsAdoptedWhenFinished) {
    USoundManager::LoadSoundAsync("p9");
    // Asking for the clip while the request is pending gives null; it does not force the load to
    // finish.
    EXPECT_EQ(USoundManager::GetAudioClip("p9"), nullptr);
    h.Frame();  // the engine hands the clip over in the next frame
    UDataSoundProp* prop = USoundManager::GetPropVO("p9");
    // The request is finished but still attached to the prop. The GetAudioClip call on the prop
    // takes over the clip and clears the request, so the order of these checks matters.
    ASSERT_TRUE(prop->request && prop->request->isDone);
    EXPECT_NE(prop->GetAudioClip(), nullptr);
    EXPECT_EQ(prop->request, nullptr);
    USoundManager::ClearSound("p9");
    EXPECT_EQ(USoundManager::GetAudioClip("p9"), nullptr);
}

TEST_F(SoundChannelTest, MissingClipLogsAndLeavesTheTakenChannelIdle) {
    // The group picks the channel before the clip turns out to be missing, so a channel is
    // returned although nothing plays on it.
    USoundChannel* channel = Group("FX").Play(USoundManager::GetPropVO("missing"));
    EXPECT_EQ(IndexOf("FX", channel), 0);
    EXPECT_EQ(channel->mode(), Mode::Idle);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "找不到声音: Sound/FX/nothere"));
    // Fading in takes the same failure path and must not leave the channel stuck in a fading mode.
    USoundManager::FadeIn("missing", 1);
    EXPECT_EQ(channel->mode(), Mode::Idle);
    EXPECT_FALSE(USoundManager::IsPlaying("missing"));
}

// --- choosing a channel -----------------------------------------------------------------------------

TEST_F(SoundChannelTest, NewSoundTakesIdleThenLessImportantThenEqualChannel) {
    struct Case {
        const char* incoming;
        int expected;  // channel index, -1 dropped
    };
    // Both channels hold p5 sounds each time. p7 outranks them and takes channel 0, p3 ranks below
    // and is dropped, and p5c ties and also takes channel 0.
    for (Case c : {Case{"p7", 0}, Case{"p3", -1}, Case{"p5c", 0}}) {
        SCOPED_TRACE(c.incoming);
        // Empties both channels, so that p5a lands on 0 and p5b on 1 again for each case.
        Group("FX").StopAll();
        USoundManager::Play("p5a");
        USoundManager::Play("p5b");
        ASSERT_EQ(Holding(Channel("FX", 0)), "p5a");
        ASSERT_EQ(Holding(Channel("FX", 1)), "p5b");
        USoundChannel* taken = Group("FX").Play(USoundManager::GetPropVO(c.incoming));
        EXPECT_EQ(IndexOf("FX", taken), c.expected);
        EXPECT_EQ(Holding(Channel("FX", 0)), c.expected == 0 ? c.incoming : "p5a");
        EXPECT_EQ(Holding(Channel("FX", 1)), "p5b");
    }
}

TEST_F(SoundChannelTest, LoopingSoundIsNeverTakenOver) {
    USoundManager::Play("fxLoop");
    USoundManager::Play("p1");
    // The loop sits on channel 0 and p1 on channel 1. p9 has to pass over the loop and replace p1.
    USoundChannel* taken = Group("FX").Play(USoundManager::GetPropVO("p9"));
    EXPECT_EQ(IndexOf("FX", taken), 1);
    EXPECT_EQ(Holding(Channel("FX", 0)), "fxLoop");
}

TEST_F(SoundChannelTest, SoundWithPendingActionIsKeptUntilItEndsThenActionRunsOnce) {
    int finished = 0;
    USoundManager::Play("p5a", [&] { ++finished; });
    USoundManager::Play("fxLoop");
    // Neither channel can be taken: one has an action still to run, the other loops. The newcomer
    // is dropped with a null result, however important it is.
    EXPECT_EQ(Group("FX").Play(USoundManager::GetPropVO("p9")), nullptr);
    EXPECT_EQ(Holding(Channel("FX", 0)), "p5a");

    Seconds(2);  // the 2 s clip ends
    EXPECT_EQ(Channel("FX", 0).mode(), Mode::Idle);
    EXPECT_EQ(finished, 1);
    // A further second checks that the finished action is not run again on the idle channel.
    Seconds(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(SoundChannelTest, IntroHandsOverToLoopOnTheSameChannel) {
    int finished = 0;
    // The action belongs to the intro: it runs at the handover, not at the end of the loop, which
    // never comes.
    USoundChannel* channel = Group("FX").Play(USoundManager::GetPropVO("intro"), USoundManager::GetPropVO("afterIntro"), 0,
                                              [&] { ++finished; });
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(USoundManager::IsPlaying("intro"));
    Seconds(0.5);  // the intro clip's length
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(channel->introPlayed());
    EXPECT_EQ(channel->mode(), Mode::Playing);
    EXPECT_TRUE(USoundManager::IsPlaying("afterIntro"));
    EXPECT_FALSE(USoundManager::IsPlaying("intro"));
    // The channel now reports the loop's prop in place of the intro's, so a lookup by the intro's
    // name no longer finds it.
    EXPECT_EQ(USoundManager::GetPropNames("FX"), std::vector<std::string>{"afterIntro"});
    Seconds(3);  // the loop goes on
    EXPECT_TRUE(Sink().IsAudible("Sound/FX/fx_after"));
    EXPECT_EQ(finished, 1);
}

TEST_F(SoundChannelTest, PlayWithSeveralNamesPicksEachAboutEquallyWithOneAlwaysThatOne) {
    // 300 draws over three names average 100 each with a standard deviation of about 8.2, so the
    // bounds 70 and 130 lie over 3.5 deviations out and chance failures are rare.
    for (int i = 0; i < 300; ++i) {
        USoundManager::Play("p5a", "p5b", "p5c");
        // Frees the channels after each draw, so no pick is affected by the sounds played before
        // it.
        Group("FX").StopAll();
    }
    for (const char* clip : {"Sound/FX/fx_a", "Sound/FX/fx_b", "Sound/FX/fx_c"}) {
        SCOPED_TRACE(clip);
        EXPECT_GT(Sink().PlayCount(clip), 70);
        EXPECT_LT(Sink().PlayCount(clip), 130);
    }
    Sink().ClearCalls();
    for (int i = 0; i < 20; ++i) {
        USoundManager::Play(std::vector<std::string>{"p7"});
        Group("FX").StopAll();
    }
    EXPECT_EQ(Sink().PlayCount("Sound/FX/fx_d"), 20);
    USoundManager::Play(std::vector<std::string>{});  // nothing
    EXPECT_FALSE(Group("FX").IsPlaying());
}

TEST_F(SoundChannelTest, PositionAbovePointOneOnSomeAxisPlaysSpatialThere) {
    struct Case {
        engine::Vector3 at;
        float blend;
        engine::Vector3 placed;
    };
    // Signed values are compared, so -5 does not count and the sound stays flat at the origin. 0.2
    // on one axis is enough for spatial sound at that point, while exactly 0.1 on all three is not
    // above the limit.
    for (Case c : {Case{{-5, 0, 0}, 0, {0, 0, 0}}, Case{{0, 0.2f, 0}, 1, {0, 0.2f, 0}}, Case{{0.1f, 0.1f, 0.1f}, 0, {0, 0, 0}}}) {
        Group("FX").StopAll();
        USoundManager::Play("p5a", c.at);
        engine::AudioSource* source = USoundManager::GetAudioSource("p5a");
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->spatialBlend, c.blend);
        EXPECT_EQ(source->transform()->position(), c.placed);
    }
}

TEST_F(SoundChannelTest, FollowedSoundMovesWithItsObject) {
    auto* target = engine::GameObject::Create("Walker")->transform();
    target->SetPosition({3, 0, 0});
    USoundManager::Play("p5a", target);
    engine::AudioSource* source = USoundManager::GetAudioSource("p5a");
    EXPECT_EQ(source->spatialBlend, 1);
    target->SetPosition({4, 1, 0});
    // One frame is enough for the source to catch up with the target's new position.
    h.Frame();
    EXPECT_EQ(source->transform()->position(), (engine::Vector3{4, 1, 0}));
}

// --- fades --------------------------------------------------------------------------------------------

class SoundFadeInTest : public SoundTestBase, public ::testing::WithParamInterface<float> {};

TEST_P(SoundFadeInTest, MusicFadesInOnRealTimeInQuarters) {
    // With a scale of 0 game time stands still, so the fade can pass only if it runs on real time.
    engine::Time::SetTimeScale(GetParam());
    USoundManager::FadeIn("bgm_a", 1);
    // The fade ends at the prop's own volume, not at 1. For bgm_a that is 0.8, so the quarters are
    // 0.2, 0.4 and 0.6.
    const float prop = USoundManager::GetPropVO("bgm_a")->volume;
    EXPECT_EQ(SourceVolume("bgm_a"), 0);
    for (float expected : {0.25f, 0.5f, 0.75f}) {
        Seconds(0.25);
        EXPECT_FLOAT_EQ(SourceVolume("bgm_a"), expected * prop);
        EXPECT_EQ(Channel("Music", 0).mode(), Mode::FadingIn);
    }
    Seconds(0.25);
    EXPECT_FLOAT_EQ(SourceVolume("bgm_a"), prop);
    EXPECT_EQ(Channel("Music", 0).mode(), Mode::Playing);
    EXPECT_TRUE(Sink().IsAudible("Sound/Music/music_a"));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SoundFadeInTest, ::testing::Values(1.f, 0.f));

TEST_F(SoundChannelTest, FadeInActionRunsOnceAtWhicheverEndComesFirst) {
    struct Case {
        const char* prop;
        double firstEnd;  // seconds: the fade (1 s) or the clip, whichever is shorter
        double clip;
    };
    // For p5c the 1 s fade ends before the 2 s clip. For bgm_short the clip ends at 0.5 s, halfway
    // through the fade, and the action runs then.
    for (Case c : {Case{"p5c", 1, 2}, Case{"bgm_short", 0.5, 0.5}}) {
        SCOPED_TRACE(c.prop);
        int runs = 0;
        UDataSoundProp* prop = USoundManager::GetPropVO(c.prop);
        USoundGroup& group = Group(prop->group);
        group.FadeIn(prop, 1, [&] { ++runs; });
        // Stops one default frame, 1/64 s, before the expected end, so the next single frame has
        // to trigger the action.
        Seconds(c.firstEnd - 1.0 / 64);
        EXPECT_EQ(runs, 0);
        h.Frame();
        EXPECT_EQ(runs, 1);
        Seconds(c.clip + 1);  // past the other end too
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(group.IsPlaying());
    }
}

TEST_F(SoundChannelTest, FadeOutHalvesAtHalfwayThenStopsAndRunsItsActionOnce) {
    USoundManager::Play("p5c");  // prop volume 0.6, a 2 s clip
    int done = 0;
    USoundManager::FadeOut("p5c", 1, [&] { ++done; });
    USoundChannel& channel = Channel("FX", 0);
    EXPECT_EQ(channel.mode(), Mode::FadingOut);
    Seconds(0.5);
    // Half of the 1 s fade leaves half of the prop volume: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(SourceVolume("p5c"), 0.3f);
    Seconds(0.5);
    EXPECT_EQ(channel.mode(), Mode::Idle);
    EXPECT_EQ(done, 1);
    Seconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(SoundChannelTest, FadeOutOfAnIdleChannelDoesNothing) {
    int done = 0;
    // Tries both ways in, the channel itself and the manager by name. With nothing to fade the
    // action is discarded, not run at once.
    Channel("FX", 0).FadeOut(1, [&] { ++done; });
    USoundManager::FadeOut("p5a", 1, [&] { ++done; });  // not playing
    EXPECT_EQ(Channel("FX", 0).mode(), Mode::Idle);
    Seconds(2);
    EXPECT_EQ(done, 0);
}

TEST_F(SoundChannelTest, ClipEndingDuringFadeOutStopsCleanlyAndDropsTheAction) {
    USoundManager::Play("intro");  // a 0.5 s clip
    int done = 0;
    // The clip ends halfway through this fade. Unlike a fade-in, whose action also runs when the
    // clip ends first, a fade-out cut short drops its action.
    USoundManager::FadeOut("intro", 1, [&] { ++done; });
    Seconds(0.5);
    EXPECT_EQ(Channel("FX", 0).mode(), Mode::Idle);
    EXPECT_FALSE(USoundManager::IsPlaying("intro"));
    Seconds(1);
    EXPECT_EQ(done, 0);
}

TEST_F(SoundChannelTest, LongFrameEndsFadeOnItsEndValue) {
    USoundManager::FadeIn("bgm_a", 1);
    // A single 0.5 s step gives the same result as many small ones: 0.8 * 0.5 = 0.4.
    h.Frame(0.5);
    EXPECT_FLOAT_EQ(SourceVolume("bgm_a"), 0.4f);
    // 3.5 s of a 1 s fade have now passed. The progress has to stop at 1, or the volume would run
    // past 0.8.
    h.Frame(3);  // far past the end
    EXPECT_FLOAT_EQ(SourceVolume("bgm_a"), 0.8f);
    EXPECT_EQ(Channel("Music", 0).mode(), Mode::Playing);
}

// --- volumes and pauses ---------------------------------------------------------------------------------

TEST_F(SoundChannelTest, EmptyGroupNameSetsEveryGroupANamedOneOnlyItself) {
    USoundManager::Play("bgm_a");
    USoundManager::Play("guide_a");
    USoundManager::Play("p5c");
    // The empty group name addresses all groups. The sounds keep playing at volume 0, which the
    // sink reports as not audible.
    USoundManager::SetVolume("", 0);
    for (const char* prop : {"bgm_a", "guide_a", "p5c"}) EXPECT_EQ(SourceVolume(prop), 0) << prop;
    EXPECT_FALSE(Sink().IsAudible("Sound/FX/fx_c"));

    USoundManager::SetVolume("FX", 1);
    // The source volume is the prop's times the group's, 0.6 * 1, and it changes on the sound
    // already playing.
    EXPECT_FLOAT_EQ(SourceVolume("p5c"), 0.6f);
    EXPECT_TRUE(Sink().IsAudible("Sound/FX/fx_c"));
    EXPECT_EQ(SourceVolume("bgm_a"), 0);
    EXPECT_EQ(SourceVolume("guide_a"), 0);
    EXPECT_EQ(USoundManager::GetVolume("Music"), 0);
    EXPECT_EQ(USoundManager::GetVolume("FX"), 1);
}

TEST_F(SoundChannelTest, PausedGroupRefusesPlayButPlayPauseStillPlays) {
    USoundManager::Play("p5a");
    USoundManager::PauseAll("FX");
    EXPECT_EQ(Channel("FX", 0).mode(), Mode::Paused);
    EXPECT_FALSE(Sink().IsAudible("Sound/FX/fx_a"));
    // Channel 1 is free, so the refusal comes from the group being paused and not from a lack of
    // channels.
    EXPECT_EQ(Group("FX").Play(USoundManager::GetPropVO("p5b")), nullptr);
    EXPECT_EQ(Group("FX").FadeOut(USoundManager::GetPropVO("p5a"), 1), nullptr);
    Seconds(3);  // longer than the clip: a paused sound does not end
    EXPECT_TRUE(USoundManager::IsPlaying("p5a"));
    EXPECT_NE(Group("FX").PlayPause(USoundManager::GetPropVO("p5b")), nullptr);

    USoundManager::ResumeAll("FX");
    EXPECT_EQ(Channel("FX", 0).mode(), Mode::Playing);
    EXPECT_TRUE(Sink().IsAudible("Sound/FX/fx_a"));
    // Both channels are held again by now, so p7 gets in by outranking a p5 sound, as in an
    // ordinary group.
    EXPECT_NE(Group("FX").Play(USoundManager::GetPropVO("p7")), nullptr);
}

TEST_F(SoundChannelTest, FadeInterruptedByPauseCompletesOnFirstStepAfterResume) {
    USoundManager::FadeIn("bgm_a", 1);
    Seconds(0.25);
    USoundManager::PauseAll("Music");
    // The fade's clock keeps running through the pause: 0.25 s before it and 2 s during it exceed
    // the 1 s fade, so the first step after resuming completes it.
    Seconds(2);
    EXPECT_EQ(Channel("Music", 0).mode(), Mode::Paused);
    USoundManager::ResumeAll("Music");
    // Resuming brings back the mode from before the pause, not plain Playing; the fade still needs
    // a step to finish.
    EXPECT_EQ(Channel("Music", 0).mode(), Mode::FadingIn);
    h.Frame();
    EXPECT_EQ(Channel("Music", 0).mode(), Mode::Playing);
    EXPECT_FLOAT_EQ(SourceVolume("bgm_a"), 0.8f);
}

}  // namespace
