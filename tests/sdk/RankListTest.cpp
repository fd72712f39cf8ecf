// The daily best-score rank list: the editor's fetch from the rank host (a loopback server here),
// the answers it may bring, broken and hostile ones included, and the device, where the answer
// comes as a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "framework/UPanelManager.h"
#include "sdk/UPellary.h"
#include "sdk/URankManager.h"
#include "sdk/USDKLinker.h"

namespace {

using USDKUtils::URankManager;

// Scores and ranks come both as text and as number ("300" and 200, 1 and "2"), so one fetch
// exercises both conversions. The time is in seconds: 90061 = 86400 + 3600 + 60 + 1, one day, one
// hour, one minute and a second left over.
constexpr const char* kFullAnswer = R"({"status":"1","data":{"time":90061,"count":123,"images":"http://img/r.png",
    "myrank":{"score":"88","rank":"5"},
    "rank":[{"uid":"u1","nickname":"A","score":"300","rank":1},{"uid":"u2","nickname":"B","score":200,"rank":"2"}]}})";

// Runs the real request path against a loopback host: Fetch serves a body, asks URankManager for
// the rank, waits, and leaves whatever the callback heard in `answers`. Tests that need no host
// call URank or URankManager directly. The harness is declared first, so it exists before the
// bridge object is created and is destroyed last.
class RankListTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    engine::testkit::LoopbackHttpServer server;
    // The object's name is an address: the device test posts its answer to "SDKLinkUI", so the two
    // must match.
    UPellary* bridge = engine::GameObject::Create("SDKLinkUI")->AddComponent<UPellary>();
    std::vector<URankData> answers;

    // The app id must turn up in the posted form as "app_id=342&". testInternetPC makes the editor
    // count as online; with false the request stops at the network tip.
    void SetUp() override {
        USDKLinker::Instance().appId = 342;
        USDKLinker::Instance().testInternetPC = true;
        engine::BuildSettings::Set("sdk_rank_host", server.url(""));
    }
    // The build settings are static, so a host left in them would still be set for the next test.
    void TearDown() override { engine::BuildSettings::Clear(); }

    // Asks for the rank while the host answers `body`, and waits for the reply.
    void Fetch(const std::string& body) {
        server.Serve("/getAddRank/", body, "application/json");
        // Answers and log are emptied before the request, so the checks after a Fetch see that
        // fetch alone. The callback appends instead of overwriting, which lets a double answer
        // show up as a size of 2.
        answers.clear();
        h.log.Clear();
        URankManager::GetGameRank([this](const URankData& data) { answers.push_back(data); });
        // A failed ASSERT in this helper leaves Fetch only; the calling test goes on with its own
        // checks. The frames after the wait let the finished request be handed to the callback.
        ASSERT_TRUE(engine::WebRequest::WaitIdle());
        h.Frames(2);
    }
};

TEST_F(RankListTest, TheEditorFetchReadsEveryPartOfTheAnswer) {
    Fetch(kFullAnswer);
    EXPECT_EQ(server.hits("/getAddRank/"), 1);
    EXPECT_EQ(server.lastMethod("/getAddRank/"), "POST");
    // rfind with position 0 is a starts-with check, so the rest of the form is left open.
    EXPECT_EQ(server.lastBody("/getAddRank/").rfind("app_id=342&", 0), 0u) << server.lastBody("/getAddRank/");
    ASSERT_EQ(answers.size(), 1u);
    const URankData& data = answers[0];
    // Days, hours and minutes are shown; the one second left of 90061 is dropped.
    EXPECT_EQ(data.overTime, "1天1时1分");
    EXPECT_EQ(data.userCount, "123");
    EXPECT_EQ(data.imageUrl, "http://img/r.png");
    // "myrank" carries no name, so this one is filled in by the reader.
    EXPECT_EQ(data.mSelf.nickName, "我");
    EXPECT_EQ(data.mSelf.score, "88");
    EXPECT_EQ(data.mSelf.rank, 5);
    ASSERT_EQ(data.rankUsers.size(), 2u);
    EXPECT_EQ(data.rankUsers[0].userId, "u1");
    EXPECT_EQ(data.rankUsers[0].nickName, "A");
    EXPECT_EQ(data.rankUsers[0].score, "300");
    EXPECT_EQ(data.rankUsers[0].rank, 1);
    EXPECT_EQ(data.rankUsers[1].score, "200");  // a number reads as its text
    EXPECT_EQ(data.rankUsers[1].rank, 2);       // a text as its number
    EXPECT_TRUE(h.log.Contains("data:{\"status\":\"1\""));
    EXPECT_FALSE(h.log.Contains("uploadScore:"));  // the answer had the player's own line

    data.rankUsers[1].LogShow();
    EXPECT_TRUE(h.log.Contains("nickName:B userId:u2 rank:2 score:200"));
}

TEST_F(RankListTest, AnswersWithoutTheirParts) {
    // Today's best is needed for the row without an own line, which reports it as both the highest
    // score and the score.
    URank::SaveScore(40);
    struct Case {
        const char* what;
        std::string body;
        size_t answers;      // how often the callback heard it
        bool error;          // "allRankJson error." logged
        bool uploadsBest;    // today's best went to HandlePlayerScoreOnGameOver
        const char* overTime;
        const char* userCount;
        size_t lines;
    };
    // An empty answer is the one row that leaves the callback unheard; broken, refused or
    // incomplete ones still deliver a default URankData. Once "data" has been read, a missing or
    // unusable count becomes "100000+", otherwise it stays empty. A time of 59 seconds holds no
    // full minute and gives an empty text. Only a missing "myrank" uploads the best: "x" and {}
    // count as present.
    const Case cases[] = {
        {"empty", "", 0, false, false, "", "", 0},
        {"broken", R"({"status":"1","data":{"time":90061,)", 1, true, false, "", "", 0},
        {"refused", R"({"status":"0","data":{"time":90061}})", 1, false, false, "", "", 0},
        {"no data", R"({"status":1})", 1, true, false, "", "", 0},
        {"no own line", R"({"status":"1","data":{"time":"59","rank":[]}})", 1, false, true, "", "100000+", 0},
        {"wrongly typed", R"({"status":"1","data":{"time":"soon","count":{},"myrank":"x","rank":[5,{"nickname":null,"rank":"first"}]}})",
         1, false, false, "", "100000+", 1},
        {"lines no list", R"({"status":"1","data":{"myrank":{},"rank":{"uid":"u1"}}})", 1, false, false, "", "100000+", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fetch(c.body);
        EXPECT_TRUE(h.log.Contains("data:" + c.body));
        ASSERT_EQ(answers.size(), c.answers);
        EXPECT_EQ(h.log.Contains(engine::LogType::Error, "allRankJson error."), c.error);
        EXPECT_EQ(h.log.Contains("uploadScore:highestScore:40 score:40"), c.uploadsBest);
        if (answers.empty()) continue;
        EXPECT_EQ(answers[0].overTime, c.overTime);
        EXPECT_EQ(answers[0].userCount, c.userCount);
        EXPECT_EQ(answers[0].rankUsers.size(), c.lines);
        // Source element 0 is the number 5 and is dropped, so rankUsers[0] is the list's second
        // element. Its rank "first" is no number and stays 0.
        if (c.lines == 1) {
            // the list's one object; its missing and mistyped members keep their defaults, logged
            EXPECT_EQ(answers[0].rankUsers[0].nickName, "--");
            EXPECT_EQ(answers[0].rankUsers[0].userId, "");
            EXPECT_EQ(answers[0].rankUsers[0].score, "0");
            EXPECT_EQ(answers[0].rankUsers[0].rank, 0);
            EXPECT_EQ(answers[0].mSelf.nickName, "--");
            EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "rank line 0 is no object"));
            EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "\"rank\" holds \"first\""));
        }
    }
    // The upload in the row without an own line saved 40 over 40, so the best has not moved.
    EXPECT_EQ(URank::highestScore(), 40);
}

// 39 is below the best of 40 and leaves no trace; 55 is logged beside the old best and then
// replaces it. The equal case, 40 against 40, is covered by the table in the test before.
TEST_F(RankListTest, AFinishedGamesScoreAtOrAboveTodaysBestIsSaved) {
    URank::SaveScore(40);
    h.log.Clear();
    URankManager::HandlePlayerScoreOnGameOver(39);
    EXPECT_FALSE(h.log.Contains("uploadScore:"));
    EXPECT_EQ(URank::highestScore(), 40);
    URankManager::HandlePlayerScoreOnGameOver(55);
    EXPECT_TRUE(h.log.Contains("uploadScore:highestScore:40 score:55"));
    EXPECT_EQ(URank::highestScore(), 55);
    EXPECT_EQ(URankManager::MaxScore(), 55);
}

TEST_F(RankListTest, HostileAnswersAreReadWithoutACrashAndAnsweredOnce) {
    int heard = 0;
    // Set once for all variants, so handling one answer must not drop the callback for the next.
    URank::OnGotRankDataCB() = [&](const URankData&) { ++heard; };
    for (const auto& v : engine::testkit::HostileJsonVariants(kFullAnswer)) {
        SCOPED_TRACE(v.name);
        heard = 0;
        h.log.Clear();
        URank::OnGotRankData(v.text);
        EXPECT_EQ(heard, 1);
        // The error is demanded only for variants marked as refused; the others may still be
        // readable JSON and have just to be answered once.
        if (v.refused()) { EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "allRankJson error.")); }
    }
}

TEST_F(RankListTest, WithoutHostOrNetworkNothingIsPosted) {
    std::vector<std::string> tips;
    engine::GameObject::Create("Panels")->AddComponent<UPanelManager>()->SubscribeShowTipEvent(
        [&](const std::string& tip) { tips.push_back(tip); });
    // Takes away the host that SetUp entered.
    engine::BuildSettings::Clear();
    Fetch(kFullAnswer);
    EXPECT_TRUE(answers.empty());  // the empty reply, at once
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "no rank host set"));
    EXPECT_TRUE(h.log.Contains("data:"));
    EXPECT_EQ(server.hits("/getAddRank/"), 0);

    USDKLinker::Instance().testInternetPC = false;
    // The host is put back, so that the missing network alone can stop this request.
    engine::BuildSettings::Set("sdk_rank_host", server.url(""));
    // Emptied first, so a callback found after the fetch could only have been stored by it.
    bridge->OnGotRankDataCB = nullptr;
    Fetch(kFullAnswer);
    // The tips are not cleared between the two fetches, so a count of 1 also shows that the
    // missing host raised none.
    EXPECT_EQ(tips.size(), 1u);  // the network tip
    EXPECT_FALSE(bridge->OnGotRankDataCB);  // nothing kept
    EXPECT_EQ(server.hits("/getAddRank/"), 0);
}

TEST_F(RankListTest, TheDeviceSendsNothingAndHearsTheAnswerAsAMessage) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    // Here Fetch merely registers the callback: the request goes nowhere, though the loopback host
    // would have answered.
    Fetch(kFullAnswer);
    EXPECT_EQ(server.hits("/getAddRank/"), 0);
    EXPECT_TRUE(answers.empty());
    // Posting queues the message; the callback registered by Fetch hears it in the next frame.
    engine::Messages::Post("SDKLinkUI", "OnGotRankInfo", kFullAnswer);
    h.Frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].rankUsers.size(), 2u);
}

}  // namespace
