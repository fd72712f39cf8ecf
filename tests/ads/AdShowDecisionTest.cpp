// The advert module's facade: whether and which advert plays, the callback contract, the
// request log, readiness and display positions.
#include "AdTestSupport.h"
#include "ads/module/AdHelper.h"
#include "ads/module/InternalHelper.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"

using ads::AdStatus;
using ads::AdType;
using ads::LAdsAPI;
using adstest::Config;
using adstest::Cover;
using adstest::Event;
using adstest::Pool;
using adstest::Unit;

namespace {

// Records every answer of one request.
struct Answers {
    // One entry per call of the callback, in order. An empty vector means that no answer has come
    // yet, and comparing the whole vector also catches a second answer.
    std::vector<bool> got;
    // The callback holds a pointer to this object, so an answer that arrives long after ShowAd has
    // returned still lands in the same vector.
    LAdsAPI::Callback Callback() {
        return [this](bool r) { got.push_back(r); };
    }
};

// The tables and checks compare statuses as ints, so the enum values are cast in one place.
int Status(AdStatus s) { return int(s); }

// Each test works on the facade from both sides: it calls LAdsAPI as the game would and sends Java
// events through the fixture, then reads what the scripted Java class recorded. Ready names units
// by id, so it follows the configuration that lists them.
class AdShowDecisionTest : public adstest::AdModuleTest {
protected:
    // Interstitial units i1 (ECPM 2) and i2, video units v1 (ECPM 2) and v2; position 2 shows
    // every interstitial (rate 100, 5 a day), position 3 none (rate 0).
    void InitStandard(std::vector<nlohmann::json> covers = {Cover(2, 100, 5), Cover(3, 0, 5)}) {
        // Pool 0 holds the interstitials and pool 1 the videos. Unit("i1", 2, 0) becomes
        // "net|app|key|i1|0|10|2.0": unit type 0, the default limit 10, ECPM 2.
        Init(Config({Pool(0, {Unit("i1", 2, 0), Unit("i2", 1, 0)}), Pool(1, {Unit("v1", 2), Unit("v2", 1)})}, covers));
    }
    // The event keeps Event's default unitType 1, even for i1 and i2, which are configured with
    // type 0.
    void Ready(int pool, const std::string& unit) { Send("onLoadSuccess", Event(pool, unit)); }
    // at() throws when fewer than i + 1 shows were made, which fails the test instead of reading
    // past the end.
    std::string ShownUnit(size_t i) { return nlohmann::json::parse(java->shows.at(i).second)["unit"]; }
    int RequestLogs(const std::string& name) { return java->LtCount(name + "Request"); }
};

// InitSDK only asks for the configuration, and nothing answers here. The refusal still reaches
// Facebook and Firebase as "no_data"; only the LT request log is left out.
TEST_F(AdShowDecisionTest, BeforeTheConfigurationEveryShowIsRefusedWithoutARequestLog) {
    LAdsAPI::InitSDK();
    Answers a;
    EXPECT_EQ(LAdsAPI::ShowAd(-1, a.Callback()), Status(AdStatus::NO_CONFIG));
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_EQ(RequestLogs("Video"), 0);
    EXPECT_TRUE(java->Sent(java->facebook, "VideoRequest|no_data"));
    EXPECT_TRUE(java->Sent(java->firebase, "VideoRequest|no_data"));
}

TEST_F(AdShowDecisionTest, InTheEditorAShowSucceedsAtOnceAndQueriesSayYes) {
    // The fixture has already chosen Android, so the switch has to come before InitSDK.
    engine::Device::SetPlatform(engine::RuntimePlatform::Editor);
    LAdsAPI::InitSDK();
    EXPECT_TRUE(java->configReceiver.empty());  // the editor's platform asks nothing
    Answers a;
    EXPECT_EQ(LAdsAPI::ShowAd(-4, a.Callback()), Status(AdStatus::READY));
    EXPECT_EQ(a.got, std::vector<bool>{true});
    EXPECT_TRUE(LAdsAPI::hasReadyAd(0, AdType::Video));
    EXPECT_TRUE(LAdsAPI::canPlayToday(2, AdType::AD));
    EXPECT_TRUE(LAdsAPI::checkCanShowEnter(AdType::Video, -1));
    // Not even a log or a start-up call reaches Java.
    EXPECT_TRUE(java->calls.empty());
}

TEST_F(AdShowDecisionTest, TheBestReadyUnitPlaysAndItsPlayResultAnswersOnce) {
    // Rate 0 on a video position does not stop the show below, because the rate is applied to
    // interstitials only.
    InitStandard({Cover(-3, 0, 5)});
    // The cheaper unit becomes ready first, so v1 can win only by its ECPM and not by order of
    // arrival.
    Ready(1, "v2");
    Ready(1, "v1");
    // -1 tells a callback that never ran from one that ran and saw a count of 0.
    int playsSeenByCallback = -1;
    std::vector<bool> got;
    EXPECT_EQ(LAdsAPI::ShowAd(-3, [&](bool r) {
                  got.push_back(r);
                  playsSeenByCallback = ads::AdHelper::Instance().GetAdPlayedTimesToDayAtPosition(-3);
              }),
              Status(AdStatus::PLAYING));
    // PLAYING means only that the request is under way; the answer waits for the play result.
    EXPECT_TRUE(got.empty());
    ASSERT_EQ(java->shows.size(), 1u);
    EXPECT_EQ(java->shows[0].first, -3);
    auto sent = nlohmann::json::parse(java->shows[0].second);
    EXPECT_EQ(sent["unit"], "v1");
    EXPECT_EQ(sent["bgColor"], "");
    EXPECT_EQ(sent["bottom"], false);
    EXPECT_TRUE(java->Sent(java->facebook, "VideoRequest|play"));

    Send("onPlaySuccess", Event(1, "v1"));
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(playsSeenByCallback, 0);  // the callback runs before the day's counters move
    EXPECT_EQ(ads::AdHelper::Instance().GetAdPlayedTimesToDayAtPosition(-3), 1);
    Send("onPlaySuccess", Event(1, "v1"));  // a second result finds no callback
    EXPECT_EQ(got, std::vector<bool>{true});
}

TEST_F(AdShowDecisionTest, APoolIsLockedForThreeSecondsAfterAShowWhateverThePosition) {
    InitStandard();
    Ready(1, "v1");
    Ready(1, "v2");
    Ready(0, "i1");
    Answers first, second, other;
    EXPECT_EQ(LAdsAPI::ShowAd(-1, first.Callback()), Status(AdStatus::PLAYING));
    EXPECT_EQ(LAdsAPI::ShowAd(-9, second.Callback()), Status(AdStatus::PLAYING));
    // The locked pool also returns PLAYING, so the status alone does not tell whether an advert
    // was started. The immediate false and the unchanged number of shows do.
    EXPECT_EQ(second.got, std::vector<bool>{false});
    EXPECT_EQ(java->shows.size(), 1u);
    EXPECT_EQ(LAdsAPI::ShowAd(2, other.Callback()), Status(AdStatus::PLAYING));  // another pool type
    EXPECT_EQ(java->shows.size(), 2u);
    // Both sides of the limit are tested: still locked at 2999 ms, free at 3000 ms.
    Wait(2999);
    EXPECT_TRUE(ads::InternalHelper::IsPlaying(AdType::Video));
    Wait(1);
    EXPECT_FALSE(ads::InternalHelper::IsPlaying(AdType::Video));
    Answers third;
    EXPECT_EQ(LAdsAPI::ShowAd(-9, third.Callback()), Status(AdStatus::PLAYING));
    EXPECT_EQ(java->shows.size(), 3u);
    // Unlike the second request, this one was handed to Java and is waiting for its result.
    EXPECT_TRUE(third.got.empty());
}

TEST_F(AdShowDecisionTest, APositionPlaysExactlyItsDailyLimit) {
    InitStandard({Cover(2, 100, 3)});
    Ready(0, "i1");
    auto& helper = ads::AdHelper::Instance();
    struct Case {
        int playsToday;
        int status;
    };
    // The cases rise because the loop below can only add plays. The shows themselves add none, as
    // no play result is sent and the counter moves only with one.
    for (Case c : {Case{0, Status(AdStatus::PLAYING)}, Case{2, Status(AdStatus::PLAYING)},
                   Case{3, Status(AdStatus::PALY_TIMES_LIMIT)}, Case{4, Status(AdStatus::PALY_TIMES_LIMIT)}}) {
        while (helper.GetAdPlayedTimesToDayAtPosition(2) < c.playsToday) helper.AddAdPlayedTimesToDayAtPosition(2);
        bool allowed = c.status == Status(AdStatus::PLAYING);
        // The query and the show agree: plays equal to the limit are the end of the day.
        EXPECT_EQ(LAdsAPI::canPlayToday(2, AdType::AD), allowed) << c.playsToday;
        EXPECT_EQ(LAdsAPI::hasReadyAd(2, AdType::AD), allowed) << c.playsToday;
        Answers a;
        EXPECT_EQ(LAdsAPI::ShowAd(2, a.Callback()), c.status) << c.playsToday;
        if (!allowed) {
            EXPECT_EQ(a.got, std::vector<bool>{false});
        }
        // Lets the three-second lock of pool 0 run out, so that the next case is decided by the
        // limit and not by the lock.
        Wait(3000);
    }
    // The text says that position 2 has passed its daily limit, 3 of 3. It comes from the case
    // where plays equal the limit.
    EXPECT_TRUE(h.log.Contains("位置2 今日播放次数已超过上限3 / 3， 不播放广告"));
}

TEST_F(AdShowDecisionTest, InterstitialsNeedPositionSettingsVideosDoNot) {
    InitStandard();
    Ready(0, "i1");
    Ready(1, "v1");
    // Units of both pools are ready and neither 7 nor -7 has a cover, so the missing cover is the
    // only thing that can separate the two results.
    Answers i, v;
    EXPECT_EQ(LAdsAPI::ShowAd(7, i.Callback()), Status(AdStatus::NO_ADVANCE));
    EXPECT_EQ(i.got, std::vector<bool>{false});
    EXPECT_TRUE(h.log.Contains("位置7 没有配置高级选项， 不播放插屏"));
    EXPECT_EQ(RequestLogs("ScreenAd"), 0);  // not logged for "no_advance"
    EXPECT_EQ(LAdsAPI::ShowAd(-7, v.Callback()), Status(AdStatus::PLAYING));
}

TEST_F(AdShowDecisionTest, VipRefusesInterstitialsBeforeTheRateAndLeavesVideos) {
    InitStandard();
    Ready(0, "i1");
    Ready(1, "v1");
    LAdsAPI::VIP(true);
    // The flag is kept in the settings store, which survives a restart.
    EXPECT_EQ(engine::Settings::GetInt("__ad_vip__"), 1);
    Answers i, v;
    EXPECT_EQ(LAdsAPI::ShowAd(2, i.Callback()), Status(AdStatus::VIP));
    EXPECT_EQ(i.got, std::vector<bool>{false});
    // The word means "probability" and is part of both rate messages, so its absence shows that
    // the VIP check returned before the rate was looked at.
    EXPECT_FALSE(h.log.Contains("概率"));
    EXPECT_EQ(LAdsAPI::ShowAd(-1, v.Callback()), Status(AdStatus::PLAYING));
    LAdsAPI::VIP(false);
    EXPECT_EQ(LAdsAPI::ShowAd(2, i.Callback()), Status(AdStatus::PLAYING));
}

TEST_F(AdShowDecisionTest, RateZeroNeverShowsRateHundredAlways) {
    InitStandard();
    Ready(0, "i1");
    // One lucky draw would prove little, so both ends of the range are tried eight times.
    for (int round = 0; round < 8; ++round) {
        Answers never;
        // The refused show opens each round, when the lock of the previous round is over.
        EXPECT_EQ(LAdsAPI::ShowAd(3, never.Callback()), Status(AdStatus::RATE_SKIP));
        EXPECT_EQ(never.got, std::vector<bool>{false});
        Answers always;
        EXPECT_EQ(LAdsAPI::ShowAd(2, always.Callback()), Status(AdStatus::PLAYING));
        Wait(3000);
    }
    EXPECT_TRUE(h.log.Contains("概率控制不播放插屏"));
    EXPECT_TRUE(h.log.Contains("概率通过"));
}

TEST_F(AdShowDecisionTest, NoReadyUnitIsRefused) {
    InitStandard();
    // The units are configured but no onLoadSuccess was sent, so none counts as ready.
    Answers a;
    EXPECT_EQ(LAdsAPI::ShowAd(-1, a.Callback()), Status(AdStatus::NO_READY));
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_TRUE(h.log.Contains("no ready"));
}

TEST_F(AdShowDecisionTest, AShowOfAUnitStillWaitingForItsResultEndsTheEarlierRequest) {
    InitStandard();
    Ready(1, "v1");
    Answers first, second;
    LAdsAPI::ShowAd(-1, first.Callback());
    Wait(3000);  // lock over, no result yet: v1 is still the ready unit
    EXPECT_EQ(LAdsAPI::ShowAd(-5, second.Callback()), Status(AdStatus::PLAYING));
    // A unit holds one waiting callback. The new show of v1 takes its place, and the old one is
    // answered false first so that its caller is not left waiting.
    EXPECT_EQ(first.got, std::vector<bool>{false});
    EXPECT_TRUE(second.got.empty());
    Send("onPlayFail", Event(1, "v1"));
    // Still a single entry: the failure answers the second request alone.
    EXPECT_EQ(first.got, std::vector<bool>{false});
    EXPECT_EQ(second.got, std::vector<bool>{false});
    EXPECT_EQ(ShownUnit(1), "v1");
}

TEST_F(AdShowDecisionTest, ACallbackMayAskForTheNextShowOfTheSameUnit) {
    InitStandard();
    Ready(1, "v1");
    Answers second;
    // The inner show registers under the same unit key while the outer callback is running. The
    // outer entry must therefore be gone before the call, or clearing it afterwards would drop the
    // new one.
    LAdsAPI::ShowAd(-1, [&](bool) { LAdsAPI::ShowAd(-2, second.Callback()); });
    // Without this wait the pool would still be locked and the inner show would be refused at
    // once.
    Wait(3000);
    Send("onPlaySuccess", Event(1, "v1"));  // v1 is still ready while its callback runs
    EXPECT_EQ(java->shows.size(), 2u);
    // The key joins platform, pool name and unit id.
    EXPECT_TRUE(ads::InternalHelper::HasPendingCallback("net_Video_v1"));
    Send("onPlaySuccess", Event(1, "v1"));
    EXPECT_EQ(second.got, std::vector<bool>{true});
}

TEST_F(AdShowDecisionTest, AFailingPlatformCallGivesErrorAndStillAnswersOnce) {
    InitStandard();
    Ready(1, "v1");
    // The fake notes the call and throws before it records a show, as if the Java method had
    // failed.
    java->throwOn = "ShowAd";
    Answers a;
    EXPECT_EQ(LAdsAPI::ShowAd(-1, a.Callback()), Status(AdStatus::ERROR));
    EXPECT_EQ(a.got, std::vector<bool>{false});
    // Callback and lock are both undone, so a failed call neither blocks the pool nor leaves an
    // entry that the late result below could answer.
    EXPECT_FALSE(ads::InternalHelper::HasPendingCallback("net_Video_v1"));
    EXPECT_FALSE(ads::InternalHelper::IsPlaying(AdType::Video));
    EXPECT_TRUE(java->Sent(java->facebook, "VideoRequest|error"));
    Send("onPlaySuccess", Event(1, "v1"));
    EXPECT_EQ(a.got, std::vector<bool>{false});
}

TEST_F(AdShowDecisionTest, RequestLogsAfterNoReadyOrPlayingWaitTwoSecondsPerPool) {
    InitStandard({Cover(2, 100, 5)});
    Answers a;
    LAdsAPI::ShowAd(-1, a.Callback());  // no_ready: logged, then throttled
    EXPECT_EQ(RequestLogs("Video"), 1);
    for (int second = 0; second < 3; ++second) {
        // Frame moves the engine clock alone, without the worker timers that Wait also advances.
        h.Frame(1.0);
        LAdsAPI::ShowAd(-1, a.Callback());
    }
    // Suppressed requests restart the two seconds too. Counted from the logged request only, the
    // attempt at second 2 would have been logged.
    EXPECT_EQ(RequestLogs("Video"), 1);  // one a second never gets through
    h.Frame(2.0);
    LAdsAPI::ShowAd(-1, a.Callback());
    EXPECT_EQ(RequestLogs("Video"), 2);
    LAdsAPI::ShowAd(2, a.Callback());  // another pool has its own time
    EXPECT_EQ(RequestLogs("ScreenAd"), 1);
    EXPECT_EQ(ads::InternalHelper::lastSendAction(), "no_ready");
}

TEST_F(AdShowDecisionTest, AFloatingIconRequestIsLoggedWithPositionZero) {
    InitStandard();
    Answers a;
    // No floating icon pool is configured, hence NO_READY. Position 5 is passed in, but the log
    // below carries 0.
    EXPECT_EQ(LAdsAPI::ShowFloatIcon(5, "10", "20", a.Callback()), Status(AdStatus::NO_READY));
    ASSERT_FALSE(java->lt.empty());
    auto& last = java->lt.back();
    // The spelling is part of the message that is sent, so it has to match letter for letter.
    EXPECT_EQ(last.message, "unkownRequest");
    EXPECT_EQ(last.position, 0);
    EXPECT_EQ(last.type, 8);
    // For a request that found no unit, this field carries the status word.
    EXPECT_EQ(last.unit, "no_ready");
}

TEST_F(AdShowDecisionTest, ReadinessOfInterstitialsChecksPositionAndLimitButNotVipOrRate) {
    // Rate 0 would refuse every ShowAd here, and limit 1 means that a single play ends the day.
    InitStandard({Cover(2, 0, 1)});
    EXPECT_FALSE(LAdsAPI::hasReadyAd(2, AdType::AD));
    Ready(0, "i1");
    LAdsAPI::VIP(true);
    EXPECT_TRUE(LAdsAPI::hasReadyAd(2, AdType::AD));
    EXPECT_FALSE(LAdsAPI::hasReadyAd(9, AdType::AD));
    // One play reaches the limit of 1, so the position stops being ready although i1 still is.
    ads::AdHelper::Instance().AddAdPlayedTimesToDayAtPosition(2);
    EXPECT_FALSE(LAdsAPI::hasReadyAd(2, AdType::AD));
    // Position 0 has no cover; for videos only a ready unit matters, as the next two lines show.
    EXPECT_FALSE(LAdsAPI::hasReadyAd(0, AdType::Video));
    Ready(1, "v2");
    EXPECT_TRUE(LAdsAPI::hasReadyAd(0, AdType::Video));
}

TEST_F(AdShowDecisionTest, DisplayPositionsAndTheEntranceTest) {
    Init(Config({Pool(1, {Unit("v", 1)}, "1,2,-3"), Pool(3, {Unit("s", 1, 3)}, "all"),
                 Pool(4, {Unit("n", 1, 4)}, "none"), Pool(5, {Unit("r", 1, 5)}), Pool(7, {Unit("f", 1, 7)}, "x, 4")}));
    // Positive positions are listed as negatives, and -3 stays as it is.
    EXPECT_EQ(LAdsAPI::getDisplayPosInfo(AdType::Video), "[-1,-2,-3]");
    EXPECT_EQ(LAdsAPI::getDisplayPosInfo(AdType::NatveRendering), "[0]");
    // From "x, 4": text that is no number is listed as 0, and 4 as -4 despite the space before it.
    EXPECT_EQ(LAdsAPI::getDisplayPosInfo(AdType::InformationFlow), "[0,-4]");
    struct Case {
        AdType pool;
        int pos;
        bool admitted;
    };
    // The entrance test uses the configured numbers, not the listed ones: with "1,2,-3" position 1
    // is admitted and -1 is not. Banner has no pool in this configuration and is refused.
    for (Case c : {Case{AdType::Video, 1, true}, Case{AdType::Video, -3, true}, Case{AdType::Video, -1, false},
                   Case{AdType::ScreenVideo, 99, true}, Case{AdType::NativeModel, 1, false},
                   Case{AdType::NatveRendering, -8, true}, Case{AdType::Banner, 0, false}})
        EXPECT_EQ(LAdsAPI::checkCanShowEnter(c.pool, c.pos), c.admitted) << ads::AdTypeName(c.pool) << " " << c.pos;
}

TEST_F(AdShowDecisionTest, ThePlatformIsAskedForVipOncePerDevice) {
    java->vip = true;
    LAdsAPI::InitSDK();
    EXPECT_EQ(java->Count("checkIsVIP"), 1);
    Restart();
    // Restart installs a new fake with empty counters, so the 0 below covers the second start
    // only. A changed answer would show up in the setting if Java were asked again.
    java->vip = false;
    LAdsAPI::InitSDK();
    EXPECT_EQ(java->Count("checkIsVIP"), 0);
    EXPECT_EQ(engine::Settings::GetInt("__ad_vip__"), 1);
}

TEST_F(AdShowDecisionTest, TheFirstStartDateIsKeptAcrossStarts) {
    LAdsAPI::InitSDK();
    std::string first = engine::WallClock::Now().ToString("yyyy-MM-dd");
    EXPECT_EQ(engine::Settings::GetString("firstEnterGameTime"), first);
    Restart();
    // Three days later the stored date must win over the current one.
    engine::WallClock::Set(engine::WallClock::Now().AddDays(3));
    LAdsAPI::InitSDK();
    EXPECT_EQ(LAdsAPI::FirstInitTime().ToString("yyyy-MM-dd"), first);
}

TEST_F(AdShowDecisionTest, InitSdkRunsOnce) {
    LAdsAPI::InitSDK();
    LAdsAPI::InitSDK();
    EXPECT_EQ(java->Count("getAdConfig"), 1);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "already started"));
    EXPECT_EQ(java->eventObjName, "__dynamic_event__");
}

}  // namespace
