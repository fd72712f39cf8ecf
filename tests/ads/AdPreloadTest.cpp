// Preloading: which units load when, retries and blocks, timeouts, and the reload after plays.
#include "AdTestSupport.h"
#include "ads/module/AdHelper.h"
#include "ads/module/LoaderManager.h"
#include "ads/module/PushDataManager.h"

using ads::AdType;
using ads::LAdsAPI;
using ads::LoaderManager;
using adstest::Config;
using adstest::Event;
using adstest::Pool;
using adstest::Unit;
using Units = std::vector<std::string>;

namespace {

// Follows units through the loader's lists: a configuration starts a batch, and each load answer,
// timeout, play result or close moves a unit between loading, ready and failed and may start the
// next batch. The helpers Loaded and Failed send the Java events, and java->loads records each
// batch in order. The lists belong to the static loader, and Restart begins them anew. Times are
// simulated: a load times out after 60 seconds, a failed unit is blocked for 30, and a waiting
// retry comes after 60.
class AdPreloadTest : public adstest::AdModuleTest {
protected:
    // Video units u1..un, u1 with the highest ECPM.
    void InitVideo(int units, const std::string& plat = "net", nlohmann::json extra = {}) {
        std::vector<std::string> texts;
        // ECPM is 10 - i, so u1 gets 9, u2 gets 8 and u3 gets 7, which makes the load order follow
        // the numbers. The daily limit of 10 keeps the units playable in repeated shows.
        for (int i = 1; i <= units; ++i) texts.push_back(Unit("u" + std::to_string(i), 10 - i, 1, 10, plat));
        nlohmann::json pool = Pool(1, texts);
        // Entries in extra replace the pool's own settings of the same name; with the default
        // there is nothing to go through.
        for (auto& [k, v] : extra.items()) pool[k] = v;
        Init(Config({pool}));
    }
    ads::AdDetailPtr Find(const std::string& unit, AdType pool = AdType::Video, const std::string& plat = "net") {
        return ads::PushDataManager::findAdDetail(pool, plat, unit);
    }
    ads::ILoader& Loader() { return LoaderManager::mLoader(); }
    // The unit is looked up on platform "net"; for another platform, call Find with its name and
    // ask the loader directly.
    bool IsReady(const std::string& unit, AdType pool = AdType::Video) { return Loader().isInReadyList(pool, Find(unit, pool)); }
    size_t ReadyCount(AdType pool = AdType::Video) { return Loader().Readys[pool].size(); }
    void Loaded(const std::string& unit, int pool = 1, const std::string& plat = "net") {
        Send("onLoadSuccess", Event(pool, unit, plat));
    }
    // Code 3 and the text are joined in the report to "3_no fill", which a case can look for.
    void Failed(const std::string& unit, int pool = 1, const std::string& plat = "net") {
        Send("onLoadFail", Event(pool, unit, plat, 3, "no fill"));
    }
};

TEST_F(AdPreloadTest, ABatchOfTheBestUnitsLoadsAndAFailureBringsTheRest) {
    InitVideo(5);
    ASSERT_EQ(java->loads.size(), 1u);
    EXPECT_EQ(java->LoadedUnits(0), (Units{"u1", "u2", "u3"}));
    Loaded("u1");  // ready 1 + loading 2: enough
    EXPECT_EQ(java->loads.size(), 1u);
    // The failed u2 is blocked, which leaves u4 and u5. The pool is one unit short of three, but a
    // batch is filled up to its own size, so both go.
    Failed("u2");  // ready 1 + loading 1: the remaining two go together
    ASSERT_EQ(java->loads.size(), 2u);
    EXPECT_EQ(java->LoadedUnits(1), (Units{"u4", "u5"}));
    EXPECT_EQ(java->LtCount("3_no fill"), 1);
    EXPECT_EQ(java->LtCount("loaded"), 1);
}

TEST_F(AdPreloadTest, AUnitFailingItsRetryLimitInARowIsNotLoadedAgainThisRun) {
    struct Case {
        std::string plat;
        int retryTimes;
        size_t loads;
    };
    // The configured retryTimes of 3 and 1 hold for "net", while "huaweiad" stops after two loads
    // although 3 is configured.
    for (const Case& c : {Case{"net", 3, 3}, Case{"net", 1, 1}, Case{"huaweiad", 3, 2}}) {
        Restart();
        InitVideo(1, c.plat, {{"retryTimes", c.retryTimes}});
        size_t answered = 0;
        // Twelve steps of 30 seconds make six minutes, well past the block and the retry delay, so
        // a load beyond the limit would have had time to appear.
        for (int step = 0; step < 12; ++step) {
            // A failure can start the next load at once, so the size is read again in each turn
            // and every new load gets its own failure.
            while (answered < java->loads.size()) {
                ++answered;
                Failed("u1", 1, c.plat);
            }
            Wait(30000);
        }
        EXPECT_EQ(java->loads.size(), c.loads) << c.plat << " " << c.retryTimes;
        EXPECT_EQ(Loader().getLoadFailTimes(*Find("u1", AdType::Video, c.plat)), int(c.loads)) << c.plat;
    }
}

TEST_F(AdPreloadTest, AFailedUnitIsBlockedForThirtySecondsThenChosenAgain) {
    // With a batch size of 1 only one unit is out at a time, which shows who is chosen next.
    InitVideo(2, "net", {{"batchSize", 1}});
    EXPECT_EQ(java->LoadedUnits(0), Units{"u1"});
    Failed("u1");
    ASSERT_EQ(java->loads.size(), 2u);
    EXPECT_EQ(java->LoadedUnits(1), Units{"u2"});
    Loaded("u2");  // ready 1 of 3 wanted, but u1 is blocked
    EXPECT_EQ(java->loads.size(), 2u);
    // The two waits bracket the block: it still holds at 29 seconds and has ended at 30.
    Wait(29000);
    EXPECT_TRUE(Loader().isInFailList(AdType::Video, Find("u1")));
    Wait(1000);
    EXPECT_FALSE(Loader().isInFailList(AdType::Video, Find("u1")));
    EXPECT_TRUE(h.log.Contains("[Video, u1]失败30s, 被移除失败列表"));
    Wait(30000);  // the 60 s retry
    ASSERT_EQ(java->loads.size(), 3u);
    EXPECT_EQ(java->LoadedUnits(2), Units{"u1"});
}

TEST_F(AdPreloadTest, AUnitWithoutPlaysLeftDoesNotBecomeReady) {
    Init(Config({Pool(1, {Unit("u1", 1, 1, 1)})}));
    // The unit's limit is 1, so this play spends it after the load was already sent; the allowance
    // is therefore checked again when the load succeeds.
    ads::AdHelper::Instance().AddPushItemAlreadyPlayTimesToday(*Find("u1"));
    Loaded("u1");
    EXPECT_FALSE(IsReady("u1"));
}

TEST_F(AdPreloadTest, APlayedUnitLeavesTheReadyListAndTheCloseReloads) {
    InitVideo(4);
    for (const char* u : {"u1", "u2", "u3"}) Loaded(u);
    EXPECT_EQ(java->loads.size(), 1u);
    LAdsAPI::ShowAd(-6, nullptr);
    Send("onStartShow", Event(1, "u1"));
    EXPECT_EQ(java->lt.back().position, -6);
    EXPECT_EQ(java->lt.back().message, "Video");
    Send("onPlaySuccess", Event(1, "u1"));
    EXPECT_FALSE(IsReady("u1"));
    // The play result removes u1 but starts no load; that waits for the close.
    EXPECT_EQ(java->loads.size(), 1u);
    Send("onClose", Event(1, "u1"));
    ASSERT_EQ(java->loads.size(), 2u);
    // Two units are ready and one is missing. u1 has plays left and is free again, so it goes out
    // together with u4, which had not been loaded yet, in ECPM order.
    EXPECT_EQ(java->LoadedUnits(1), (Units{"u1", "u4"}));
    EXPECT_EQ(ads::AdHelper::Instance().GetAdPlayedTimesToDayAtPosition(-6), 1);
    EXPECT_TRUE(java->Sent(java->firebase, "VideoPlaySuccess|net"));
    EXPECT_TRUE(java->Sent(java->firebase, "VideoPlaySuccess_net|"));
}

TEST_F(AdPreloadTest, APlayFailureAlsoFreesTheUnitButCountsNoPlay) {
    InitVideo(1);
    Loaded("u1");
    LAdsAPI::ShowAd(-6, nullptr);
    Send("onPlayFail", Event(1, "u1", "net", 9, "closed"));
    // The shown copy cannot be used again after a failure, so the unit leaves the list, but the
    // position keeps its full allowance.
    EXPECT_FALSE(IsReady("u1"));
    EXPECT_EQ(ads::AdHelper::Instance().GetAdPlayedTimesToDayAtPosition(-6), 0);
    EXPECT_EQ(java->LtCount("9_closed"), 1);
    EXPECT_TRUE(java->Sent(java->facebook, "VideoPlayFail|net"));
}

TEST_F(AdPreloadTest, AUnitLoadedTwiceIsReadyOnce) {
    InitVideo(1);
    Loaded("u1");
    Loaded("u1");
    EXPECT_EQ(ReadyCount(), 1u);
    LAdsAPI::ShowAd(-1, nullptr);
    Send("onPlaySuccess", Event(1, "u1"));
    // A second entry for the same unit would survive the play and be offered although its advert
    // is used up.
    EXPECT_EQ(ReadyCount(), 0u);  // a played unit is not offered again
}

TEST_F(AdPreloadTest, ALoadTimeoutFailsTheUnitAndALateSuccessStillCounts) {
    InitVideo(1);
    Wait(60000);
    EXPECT_TRUE(h.log.Contains("[net, Video, u1] 加载超时， 尝试下一家加载"));
    EXPECT_EQ(Loader().getLoadFailTimes(*Find("u1")), 1);
    EXPECT_TRUE(Loader().isInFailList(AdType::Video, Find("u1")));
    // A success after the timeout is accepted in full: the unit becomes ready, its fail count goes
    // from 1 back to 0 and its block ends early.
    Loaded("u1");
    EXPECT_TRUE(IsReady("u1"));
    EXPECT_EQ(Loader().getLoadFailTimes(*Find("u1")), 0);
    EXPECT_FALSE(Loader().isInFailList(AdType::Video, Find("u1")));
}

TEST_F(AdPreloadTest, AnAnswerBeforeItsQueuedTimeoutRunsMakesTheTimeoutStale) {
    InitVideo(1);
    h.Frame(60.0);
    // Only the timers move here, so the timeout's action is queued but has not run when the answer
    // comes in. Stopping the timer is too late by then; the action itself must notice that the
    // load is over.
    engine::WorkerTimers::Advance(60000);  // the timeout fired; its action waits for a frame
    Loaded("u1");
    RunQueued();
    EXPECT_TRUE(IsReady("u1"));
    EXPECT_EQ(Loader().getLoadFailTimes(*Find("u1")), 0);
    EXPECT_FALSE(h.log.Contains("加载超时， 尝试下一家加载"));
}

TEST_F(AdPreloadTest, AnAnswerCancelsTheTimeoutOfItsOwnPoolOnly) {
    // Both pools hold the same platform and unit id, so the waiting timeouts can be told apart
    // only by the pool.
    Init(Config({Pool(1, {Unit("shared", 1)}), Pool(3, {Unit("shared", 1, 3)})}));
    EXPECT_EQ(LoaderManager::PendingLoadTimeouts(), 2);
    Loaded("shared", 1);
    EXPECT_TRUE(h.log.Contains("[net, Video, shared], 加载结果True 取消加载超时等待"));
    EXPECT_EQ(LoaderManager::PendingLoadTimeouts(), 1);
    // The timeout of pool 3 still fires, while the answered unit in pool 1 stays ready.
    Wait(60000);
    EXPECT_TRUE(h.log.Contains("[net, ScreenVideo, shared] 加载超时"));
    EXPECT_TRUE(IsReady("shared", AdType::Video));
}

TEST_F(AdPreloadTest, TheFirstHitOfAPoolIsSentOncePerInstallation) {
    InitVideo(2);
    Loaded("u2");
    Loaded("u1");
    // Two units of the pool load, but only the first success counts as the hit. The prefix count
    // below also catches a hit sent with another value.
    EXPECT_EQ(std::count(java->firebase.begin(), java->firebase.end(), "Video_FirstHit|1"), 1);
    EXPECT_EQ(std::count_if(java->firebase.begin(), java->firebase.end(),
                            [](const std::string& f) { return f.starts_with("Video_FirstHit"); }),
              1);
    // The wait lets the periodic save store the mark, so the next run can know that the hit was
    // already sent.
    Wait(30000);
    Restart();
    InitVideo(2);
    Loaded("u1");
    EXPECT_TRUE(std::none_of(java->firebase.begin(), java->firebase.end(),
                             [](const std::string& f) { return f.starts_with("Video_FirstHit"); }));
}

TEST_F(AdPreloadTest, AtMostOneRetryWaitsPerPool) {
    InitVideo(1);
    Loaded("u1");  // ready 1 of 3 wanted; nothing else to load
    // Every close finds the pool still short and would like a retry; without the limit, five
    // passes would follow.
    for (int i = 0; i < 5; ++i) Send("onClose", Event(1, "u1"));
    EXPECT_TRUE(LoaderManager::HasPendingRetry(AdType::Video));
    // Clearing the log removes the passes made so far, so the count covers the next 60 seconds
    // alone.
    h.log.Clear();
    Wait(60000);
    int passes = 0;
    for (auto& e : h.log.entries) passes += e.text.find("]开始加载广告池: Video") != std::string::npos;
    EXPECT_EQ(passes, 1) << h.log.Text();
}

TEST_F(AdPreloadTest, ABannerPoolLoadsUntilOneUnitIsReadyAndKeepsIt) {
    Init(Config({Pool(2, {Unit("b1", 2, 2), Unit("b2", 1, 2)})}));
    EXPECT_EQ(java->LoadedUnits(0), (Units{"b1", "b2"}));
    // A banner pool is satisfied with one ready unit, where the video pool wants three.
    Loaded("b1", 2);
    EXPECT_TRUE(h.log.Contains("广告池Banner, 不需要加载广告"));
    std::vector<bool> got;
    EXPECT_EQ(LAdsAPI::ShowBanner(4, "#ff000000", true, [&](bool r) { got.push_back(r); }), int(ads::AdStatus::PLAYING));
    auto shown = nlohmann::json::parse(java->shows.at(0).second);
    EXPECT_EQ(shown["bgColor"], "#ff000000");
    EXPECT_EQ(shown["bottom"], true);
    Send("onPlaySuccess", Event(2, "b1"));
    EXPECT_EQ(got, std::vector<bool>{true});
    // Unlike a video, a played banner stays ready, so the close finds nothing missing and sends no
    // new load.
    EXPECT_TRUE(IsReady("b1", AdType::Banner));
    Send("onClose", Event(2, "b1"));
    EXPECT_EQ(java->loads.size(), 1u);
}

TEST_F(AdPreloadTest, TheSplashPoolDoesNotReloadAfterALoadOrAClose) {
    Init(Config({Pool(6, {Unit("s1", 2, 6), Unit("s2", 1, 6)})}));
    EXPECT_EQ(java->LoadedUnits(0), (Units{"s1", "s2"}));
    // A failure in another pool would bring a new load; here the count stays at one through the
    // failure, the play and the close.
    Failed("s1", 6);
    EXPECT_TRUE(h.log.Contains("开屏广告不尝试重新加载"));
    Loaded("s2", 6);
    Send("onPlaySuccess", Event(6, "s2"));
    Send("onClose", Event(6, "s2"));
    EXPECT_EQ(java->loads.size(), 1u);
}

TEST_F(AdPreloadTest, AResultForAnUnknownUnitIsLoggedAndChangesNoList) {
    InitVideo(1);
    // The event is still reported as "0_ok", but without a unit of that name there is nothing to
    // put in the ready list.
    Send("onLoadSuccess", Event(1, "stranger", "net", 0, "ok"));
    Send("onLoadSuccess", "not json");
    EXPECT_EQ(java->LtCount("0_ok"), 1);
    EXPECT_EQ(ReadyCount(), 0u);
    // The load of u1 is still open: a stray or unreadable answer must not end it.
    EXPECT_TRUE(Loader().isInLoadings(AdType::Video, Find("u1")));
}

TEST_F(AdPreloadTest, TheStatusPrintNamesEveryUnitsState) {
    InitVideo(3, "net", {{"batchSize", 1}});
    // The batch size of 1 puts the three units in three different states, so each form of the
    // printed line appears once.
    Loaded("u1");  // u2 goes out next; u3 waits
    EXPECT_TRUE(h.log.Contains(">>>>>>>>>> 广告池 Video 的当前状态开始 <<<<<<<<<<"));
    EXPECT_TRUE(h.log.Contains("[net, u1, 9] 缓存成功"));
    EXPECT_TRUE(h.log.Contains("[net, u2, 8] 缓存中"));
    EXPECT_TRUE(h.log.Contains("[net, u3, 7] 失败: 0, 失败列表? False"));
}

}  // namespace
