// Events and answers from the Java side: event texts, positions, one-shot receivers, the
// charge receiver, the first-day video milestones and the pending banner request.
#include <stdexcept>

#include "AdTestSupport.h"
#include "ads/module/ADStringCallback.h"
#include "ads/module/DataHelper.h"
#include "ads/module/EventData.h"
#include "ads/module/VideoEvents.h"
#include "engine/core/GameObject.h"
#include "engine/services/WallClock.h"

using ads::AdType;
using ads::EventData;
using ads::LAdsAPI;
using ads::LoadEvents;
using adstest::Config;
using adstest::Event;
using adstest::Pool;
using adstest::Unit;

namespace {

// Plays the Java side by sending event texts and checks where they arrive: the parsed EventData,
// the LoadEvents handlers with the position of the show, the milestone counters and the banner
// callback. Most cases first load a small configuration, because an event is matched to its unit
// by pool, platform and unit id. The milestone counters are kept in DataHelper and survive
// Restart; the pending banner request waits until a load success or HideBanner ends it.
class AdEventsTest : public adstest::AdModuleTest {};

TEST(AdEventDataTest, EventTextsAreReadWithTheirDefaults) {
    // Optional texts keep two results apart: nullopt for a field that was never filled and an
    // empty string for one filled with its default.
    struct Case {
        std::string text;
        std::optional<std::string> channel, unit, message;
        int type, pool, code;
    };
    // An empty revert object gives empty texts and -1 for type and pool, while a missing or wrong
    // revert leaves them unset at 0. The code "2" is read as 2, but 1.5 is no integer and gives 0.
    // Broken or empty text gives an untouched EventData.
    std::vector<Case> cases = {
        {R"({"revert":{"channel":"net","unit":"u","unitType":1,"pool":3,"ecpm":2},"code":7,"msg":"m"})", "net", "u", "m",
         1, 3, 7},
        {R"({"revert":{},"code":"2"})", "", "", "", -1, -1, 2},
        {R"({"code":5,"msg":"no revert"})", std::nullopt, std::nullopt, "no revert", 0, 0, 5},
        {R"({"revert":"not an object","code":1.5})", std::nullopt, std::nullopt, "", 0, 0, 0},
        {"not json", std::nullopt, std::nullopt, std::nullopt, 0, 0, 0},
        {"", std::nullopt, std::nullopt, std::nullopt, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EventData d = EventData::Parse(c.text);
        EXPECT_EQ(d.channel, c.channel) << c.text;
        EXPECT_EQ(d.unit, c.unit) << c.text;
        EXPECT_EQ(d.message, c.message) << c.text;
        EXPECT_EQ(int(d.type), c.type) << c.text;
        EXPECT_EQ(int(d.poolType), c.pool) << c.text;
        EXPECT_EQ(d.code, c.code) << c.text;
    }
}

TEST_F(AdEventsTest, EventsCarryThePositionOfTheUnitsLatestShow) {
    Init(Config({Pool(1, {Unit("u1", 2), Unit("u2", 1)})}));
    // Loading only u1 makes it the one unit ShowAd can pick, so position -3 is tied to u1.
    Send("onLoadSuccess", Event(1, "u1"));
    LAdsAPI::ShowAd(-3, nullptr);
    std::vector<std::pair<bool, int>> seen;
    LoadEvents::PlayResultEvent.Add([&](bool ok, int position, const EventData&) { seen.emplace_back(ok, position); });
    Send("onPlaySuccess", Event(1, "u1"));
    Send("onPlayFail", Event(1, "u2"));  // never shown in this run
    // The second event belongs to a unit without a show and gets position 0; it does not inherit
    // -3 from u1.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, -3}, {false, 0}}));
}

TEST_F(AdEventsTest, AThrowingHandlerDoesNotKeepTheEventFromTheOthers) {
    Init(Config({Pool(1, {Unit("u1", 2)})}));
    // The throwing handler is added first, so the later one runs only if the exception is caught
    // per handler and does not end the whole round.
    LoadEvents::ShowEvent.Add([](int, const EventData&) { throw std::runtime_error("observer failed"); });
    int later = 0;
    LoadEvents::ShowEvent.Add([&](int, const EventData&) { ++later; });
    Send("onStartShow", Event(1, "u1"));
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Exception, "observer failed"));
    EXPECT_EQ(java->LtCount("Video"), 1);  // the preload's own show handler ran first
}

TEST_F(AdEventsTest, MilestonesOfTheFirstDayAreSentOnce) {
    LAdsAPI::InitSDK();
    // Recorded entries are the event name, a bar and the second text. With no second text the bar
    // stays at the end, so it must be part of the compared entry.
    auto countOf = [&](const std::string& entry) {
        return std::count(java->firebase.begin(), java->firebase.end(), entry);
    };
    // Seven successes pass the marks for VideoLike and for 7. VideoLike is still sent once, so it
    // belongs to reaching its mark and not to every success after it.
    for (int success = 1; success <= 7; ++success) ads::VideoEvents::checkIsVideoLiker("net", AdType::Video);
    EXPECT_EQ(countOf("VideoLike|"), 1);
    EXPECT_TRUE(java->Sent(java->facebook, "VideoLike|"));
    EXPECT_EQ(countOf("VideoFirstDayCount_7|"), 1);
    EXPECT_EQ(countOf("VideoFirstDayCount_10|"), 0);

    // A FaceBook success raises both counters: its own goes from 0 to 3, the general one from 7 to
    // 10, which reaches one mark in each.
    for (int success = 1; success <= 3; ++success) ads::VideoEvents::checkIsVideoLiker("FaceBook", AdType::Video);
    EXPECT_EQ(ads::DataHelper::GetInt("fb_video_success_times__", 0), 3);
    EXPECT_EQ(ads::DataHelper::GetInt("video_success_times__", 0), 10);
    EXPECT_EQ(countOf("VideoFirstDayFBCount_3|"), 1);
    EXPECT_EQ(countOf("VideoFirstDayCount_10|"), 1);

    ads::VideoEvents::checkIsVideoLiker("net", AdType::AD);  // interstitials do not count
    EXPECT_EQ(ads::DataHelper::GetInt("video_success_times__", 0), 10);
}

TEST_F(AdEventsTest, MilestonesCountOnlyOnTheInstallDay) {
    LAdsAPI::InitSDK();
    // One second past the next midnight is already outside the first day, so the day is a calendar
    // day and not 24 hours from the install.
    engine::WallClock::Set(engine::WallClock::Now().Date().AddDays(1).AddSeconds(1));
    EXPECT_FALSE(ads::VideoEvents::isFirstDay());
    Restart();  // a later start does not make a new first day
    engine::WallClock::Set(engine::WallClock::HeadlessStart().AddDays(2));
    LAdsAPI::InitSDK();
    ads::VideoEvents::checkIsVideoLiker("net", AdType::Video);
    // Outside the first day the success is not even counted, so the counter cannot reach a mark
    // later.
    EXPECT_EQ(ads::DataHelper::GetInt("video_success_times__", 0), 0);
}

TEST_F(AdEventsTest, AVideoPlaySuccessReachesTheMilestones) {
    Init(Config({Pool(1, {Unit("u1", 2)})}));
    // Three successes are enough for VideoLike, and they need no ShowAd before them: the play
    // event alone drives the counter.
    for (int i = 0; i < 3; ++i) Send("onPlaySuccess", Event(1, "u1"));
    EXPECT_TRUE(java->Sent(java->firebase, "VideoLike|"));
}

TEST_F(AdEventsTest, AnAnswerReceiverAnswersOnceAndIsGone) {
    std::vector<std::string> answers;
    auto* a = ads::ADStringCallback::newInstance("getADConfig", [&](const std::string& t) { answers.push_back(t); });
    auto* b = ads::ADStringCallback::newInstance("getADConfig", [&](const std::string& t) { answers.push_back("b:" + t); });
    // The name is copied because the object behind the pointer is gone after the next frame, while
    // the name is still needed to look for it.
    std::string nameA = a->gameObject()->name();
    ASSERT_NE(nameA, b->gameObject()->name());  // made in the same frame
    EXPECT_TRUE(nameA.starts_with("getADConfig_Result_Callback_"));
    EXPECT_TRUE(engine::Messages::SendNow(nameA, "OnResult", "first"));
    // The second message is refused at once, before any frame has passed, so a repeated answer
    // cannot reach the callback even while the object waits for its removal.
    EXPECT_FALSE(engine::Messages::SendNow(nameA, "OnResult", "second"));
    h.Frame();
    EXPECT_EQ(engine::GameObject::Find(nameA), nullptr);
    // Receiver b was created for the same request name but has its own object, so it gets nothing
    // from the message sent to a.
    EXPECT_EQ(answers, std::vector<std::string>{"first"});
    EXPECT_TRUE(h.log.Contains("ADStringCallback OnResult: first"));
}

TEST_F(AdEventsTest, TheChargeReceiverTakesItsRequest) {
    LAdsAPI::InitSDK();
    // The receiver is found by its object name, and true means that it took the message; InitSDK
    // has to run first to put it there.
    EXPECT_TRUE(engine::Messages::SendNow("AdChargeObj", "showAd", ""));
    EXPECT_TRUE(h.log.Contains("request showAd"));
}

TEST_F(AdEventsTest, ABannerAskedForBeforeItLoadedShowsOnceItLoadsAndAnswersOnce) {
    Init(Config({Pool(2, {Unit("b1", 1, 2)})}));
    std::vector<bool> got;
    // The caller is told false at once, yet the request stays pending with its colour and place.
    EXPECT_EQ(LAdsAPI::ShowBanner(1, "#80ffffff", false, [&](bool r) { got.push_back(r); }),
              int(ads::AdStatus::NO_READY));
    EXPECT_EQ(got, std::vector<bool>{false});
    Send("onLoadSuccess", Event(2, "b1"));
    ASSERT_EQ(java->shows.size(), 1u);
    // The late show uses the colour from the pending request, which the load event does not carry.
    EXPECT_EQ(nlohmann::json::parse(java->shows[0].second)["bgColor"], "#80ffffff");
    Send("onPlaySuccess", Event(2, "b1"));
    EXPECT_EQ(got, std::vector<bool>{false});  // the request was already answered
}

TEST_F(AdEventsTest, HidingTheBannerCancelsThePendingRequest) {
    Init(Config({Pool(2, {Unit("b1", 1, 2)})}));
    LAdsAPI::ShowBanner(1, "", true, nullptr);
    // A null callback is allowed. Hiding drops the request as well as calling Java, so a load that
    // ends later does not bring up a banner the game no longer wants.
    LAdsAPI::HideBanner();
    EXPECT_EQ(java->Count("hideBanner"), 1);
    Send("onLoadSuccess", Event(2, "b1"));
    EXPECT_TRUE(java->shows.empty());
}

}  // namespace
