// The advert configuration: fetching with cache and default, parsing, day counters.
#include "AdTestSupport.h"
#include "ads/module/AdHelper.h"
#include "ads/module/DataHelper.h"
#include "ads/module/JsonExtension.h"
#include "ads/module/PushDataManager.h"
#include "engine/services/Files.h"
#include "engine/services/WallClock.h"

using ads::AdHelper;
using ads::AdType;
using ads::PushDataManager;
using adstest::Config;
using adstest::Cover;
using adstest::Pool;
using adstest::Unit;
using engine::DateTime;
using engine::LogType;

namespace {

// Feeds answer texts through Init and checks what the module keeps of them: the pools and position
// settings held statically by PushDataManager, the values stored through DataHelper, and the calls
// recorded by the fake Java side. An answer is cached, then parsed into pools that are sorted and
// preloaded; an empty answer falls back to the cache, then to the default, then to timed retries.
// Later cases follow the day counters, whose keys carry the date, and the typed JSON reads that
// supply defaults for unusable values. Restart stands for a new run of the game with the stored
// values kept.
class AdConfigTest : public adstest::AdModuleTest {
protected:
    // Ids come back in the pool's own order, so comparing vectors also checks the sorting. A pool
    // that is not in the map gives an empty vector, just like a pool without units; a caller that
    // cares about the difference must ask the map itself.
    std::vector<std::string> UnitIds(AdType pool) {
        std::vector<std::string> out;
        auto it = PushDataManager::mAdMap().find(pool);
        if (it != PushDataManager::mAdMap().end())
            for (auto& u : it->second) out.push_back(u->mAdUnitID);
        return out;
    }
};

TEST_F(AdConfigTest, AnAnswerIsCachedAndTheCacheServesALaterEmptyAnswer) {
    std::string first = Config({Pool(1, {Unit("fromJava", 1)})});
    Init(first);
    EXPECT_EQ(UnitIds(AdType::Video), std::vector<std::string>{"fromJava"});
    EXPECT_EQ(ads::DataHelper::GetString("ad_config_cache_pre", ""), first);
    Wait(30000);  // the periodic save writes the throttled cache entry

    // The default gets a different unit id from the cached answer, so the id found after the
    // restart tells which source was used.
    Restart();
    java->defaultConfig = Config({Pool(1, {Unit("default", 1)})});
    Init("");
    EXPECT_EQ(UnitIds(AdType::Video), std::vector<std::string>{"fromJava"});
    // The cache comes before the default: while it can serve, Java is not even asked for the
    // default.
    EXPECT_EQ(java->Count("getDefaultAdConfig"), 0);
}

// The default fills the pools but is not stored as an answer. The read below passes "none" as its
// fallback and gets it back, so the cache key was never written.
TEST_F(AdConfigTest, WithoutAnswerOrCacheTheDefaultIsUsed) {
    java->defaultConfig = Config({Pool(1, {Unit("default", 1)})});
    Init("");
    EXPECT_EQ(UnitIds(AdType::Video), std::vector<std::string>{"default"});
    EXPECT_EQ(ads::DataHelper::GetString("ad_config_cache_pre", "none"), "none");
}

TEST_F(AdConfigTest, NothingAnywhereRetriesEvery30SecondsThreeRequestsInAll) {
    Init("");
    EXPECT_TRUE(h.log.Contains("没有获取到广告控制参数， 间隔30秒重新请求"));
    // Each round brackets the 30 second delay: after 29 seconds the count is unchanged, one second
    // later it has grown by one. The empty answer must be given inside the loop, because the next
    // delay starts from an answer.
    for (int request = 2; request <= 3; ++request) {
        Wait(29000);
        EXPECT_EQ(java->Count("getAdConfig"), request - 1);
        Wait(1000);
        EXPECT_EQ(java->Count("getAdConfig"), request);
        AnswerConfig("");
    }
    // A further full interval passes without a fourth request, and the "empty" report went out
    // once for the whole series, not once per request.
    Wait(30000);
    EXPECT_EQ(java->Count("getAdConfig"), 3);
    EXPECT_TRUE(h.log.Contains("广告配置重复请求3次， 不再重复请求"));
    EXPECT_EQ(java->LtCount("empty"), 1);
    EXPECT_FALSE(PushDataManager::HasData());
}

TEST_F(AdConfigTest, AStatusOtherThanOneIsCachedButNotParsedAndNotRetried) {
    // The unit text is well formed and would be accepted under status 1, so the missing data can
    // come only from the status.
    std::string off = R"({"status":0,"data":[{"pool_type":1,"ad_detail":["net|a|k|u|1|5|1"]}]})";
    Init(off);
    EXPECT_FALSE(PushDataManager::HasData());
    EXPECT_EQ(ads::DataHelper::GetString("ad_config_cache_pre", ""), off);
    // Sixty seconds cover two retry intervals, so a retry started by mistake would show in the
    // count.
    Wait(60000);
    EXPECT_EQ(java->Count("getAdConfig"), 1);
}

TEST_F(AdConfigTest, AStatusGivenAsTextCounts) {
    Init(R"({"status":"1","data":[{"pool_type":1,"ad_detail":["net|a|k|u|1|5|1"]}]})");
    EXPECT_EQ(UnitIds(AdType::Video), std::vector<std::string>{"u"});
}

TEST_F(AdConfigTest, AGarbledAnswerIsLoggedAndDoesNotReplaceTheCachedCopy) {
    std::string good = Config({Pool(1, {Unit("cached", 1)})});
    // The good copy is written straight to the save file before Init, so the module finds it as if
    // an earlier run had left it.
    ASSERT_TRUE(engine::Files::WriteAtomic(ads::DataHelper::SAVER_PATH(), nlohmann::json{{"ad_config_cache_pre", good}}.dump()));
    ads::LogHelper::openLog = false;
    // The text breaks off inside the data array, so it is not empty and yet cannot be parsed. That
    // keeps the cached copy in place, but the copy is not used for this run either: no pools are
    // filled.
    Init("{\"status\":1,\"data\":[");
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "不写入缓存")) << h.log.Text();
    EXPECT_EQ(ads::DataHelper::GetString("ad_config_cache_pre", ""), good);
    EXPECT_FALSE(PushDataManager::HasData());
}

TEST_F(AdConfigTest, EachUnitTextIsCheckedAndOnlyBadOnesAreDropped) {
    // A unit text has seven fields split by bars: platform, app id, app key, unit id, ad type,
    // daily limit and ECPM. Each refused case breaks one rule and names the warning it must cause.
    struct Case {
        std::string text;
        std::string log;  // empty: accepted
    };
    // Java reports this platform as not implemented, which refuses a text that is otherwise well
    // formed.
    java->unsupported = {"gone"};
    ads::LogHelper::openLog = false;  // refusals are written even with the module log closed
    std::vector<Case> cases = {
        {"", "广告详情为空: 0"},
        {"nobar", "广告详情格式不正确: nobar"},
        {"net|a|k|six|1|5", "广告详情格式不正确: net|a|k|six|1|5, 分割长度小于[7]"},
        {" |a|k|u|1|5|1", "平台名称不能为空字符"},
        {"net|a|k|minus|-1|5|1", "指定广告类型不正确： -1"},
        {"net|a|k|word|x|5|1", "指定广告类型不正确： x"},
        {"gone|a|k|u|1|5|1", "没有实现的广告： [gone, Video]"},
        {" net | app | key | good |1| 5 | 2.5 |ignored", ""},
        {"net|a|k|after|1|2|1", ""},
    };
    // The texts share one pool, so a refusal in the middle must not stop the reading: "after"
    // stands last and still has to arrive.
    std::vector<std::string> texts;
    for (auto& c : cases) texts.push_back(c.text);
    Init(Config({Pool(1, texts)}));
    for (auto& c : cases)
        if (!c.log.empty()) {
            EXPECT_TRUE(h.log.Contains(LogType::Warning, c.log)) << c.log;
        }
    // The accepted texts have ECPM 2.5 and 1, which puts "good" first. The assertion ends the case
    // on a mismatch, so index 0 below exists.
    ASSERT_EQ(UnitIds(AdType::Video), (std::vector<std::string>{"good", "after"}));
    const auto& good = *PushDataManager::mAdMap().at(AdType::Video)[0];
    // Blanks around each field are trimmed before use, numbers included: " 2.5 " becomes 2.5. The
    // eighth field is ignored and does not make the text invalid.
    EXPECT_EQ(good.mAdPlat, "net");
    EXPECT_EQ(good.mAdAppID, "app");
    EXPECT_EQ(good.mAdAppKey, "key");
    EXPECT_EQ(good.mAdUnitType, AdType::Video);
    EXPECT_EQ(good.mAdUnitLimit, 5);
    EXPECT_FLOAT_EQ(good.mAdUnitECPM, 2.5f);
}

TEST_F(AdConfigTest, AUnitWithoutPlaysLeftTodayStaysOut) {
    // The limit "lots" is not a number and is treated like the limit 0: neither unit has a play
    // left, so both are left out before the pool is sorted.
    Init(Config({Pool(1, {"net|a|k|nolimit|1|lots|1", "net|a|k|zero|1|0|1", Unit("ok", 1)})}));
    EXPECT_EQ(UnitIds(AdType::Video), std::vector<std::string>{"ok"});
    EXPECT_TRUE(h.log.Contains("==>已经没有播放的次数了, 不添加到缓存池"));
}

TEST_F(AdConfigTest, PoolEntriesAppendToOnePoolAndBadEntriesAreSkipped) {
    nlohmann::json badPool = {{"pool_type", -1}, {"ad_detail", {Unit("x", 1)}}};
    // Type 0 is a valid pool type, but its detail is text and not a list, so no AD pool is made at
    // all.
    nlohmann::json noDetail = {{"pool_type", 0}, {"ad_detail", "not a list"}};
    Init(Config({Pool(1, {Unit("a", 1)}, "1,2"), badPool, "not an object", noDetail,
                 nlohmann::json{{"pool_type", 1}, {"ad_detail", {Unit("b", 2)}}, {"pos_control", " all "},
                                {"retryTimes", 5}}}));
    EXPECT_EQ(UnitIds(AdType::Video), (std::vector<std::string>{"b", "a"}));  // by ECPM
    // The second entry for pool 1 adds its unit but replaces the position text: "1,2" gives way to
    // " all ", stored trimmed.
    EXPECT_EQ(PushDataManager::getPosStr(AdType::Video), "all");
    EXPECT_EQ(UnitIds(AdType::AD), std::vector<std::string>{});
    // UnitIds cannot tell an empty pool from a missing one, so the map is asked directly.
    EXPECT_FALSE(PushDataManager::mAdMap().count(AdType::AD));
    EXPECT_TRUE(h.log.Contains("广告类型下发错误[-1]"));
    EXPECT_TRUE(h.log.Contains("广告详情下发为空"));
    // Pool settings are stored under a key ending in the pool number. The reads pass 0 as
    // fallback, so 5 and 3 were really stored, although the second entry names no batchSize.
    EXPECT_EQ(ads::DataHelper::GetInt("retryTimes_1", 0), 5);
    EXPECT_EQ(ads::DataHelper::GetInt("batchSize_1", 0), 3);
}

TEST_F(AdConfigTest, PositionSettingsKeepTheLaterEntryAndSkipBadSites) {
    Init(Config({Pool(0, {Unit("i", 1, 0)})},
                {Cover(2, 50, 3), nlohmann::json{{"site", 2}, {"rate", 80}}, nlohmann::json{{"site", "x"}, {"rate", 1}},
                 nlohmann::json{{"rate", 1}}, "junk"}));
    const ads::AdCoverParam* param = PushDataManager::findConvertParam(2);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->mPushRate, 80);
    // The later entry for site 2 replaces the earlier one as a whole. It gives no daily maximum,
    // so the value is 0 and the earlier 3 is not carried over.
    EXPECT_EQ(param->maxPlayTimeOneDay, 0);
    EXPECT_EQ(PushDataManager::mConvertParams().size(), 1u);
}

TEST_F(AdConfigTest, PoolsAreSortedByEcpmAndThePreloadStarts) {
    Init(Config({Pool(1, {Unit("low", 1), Unit("high", 3), Unit("mid", 2)})}));
    EXPECT_EQ(UnitIds(AdType::Video), (std::vector<std::string>{"high", "mid", "low"}));
    EXPECT_TRUE(h.log.Contains("广告池[Video]的排序为： "));
    // The three units go out in one load call for pool 1, not in one call each.
    ASSERT_EQ(java->loads.size(), 1u);
    EXPECT_EQ(java->loads[0].first, 1);
}

TEST_F(AdConfigTest, AnExceptionDuringTheParseKeepsWhatWasReadAndStartsNoPreload) {
    ads::LogHelper::openLog = false;
    // The exception comes from the platform check made for each unit, so it strikes while the pool
    // is being read.
    java->throwOn = "hasAdType";
    Init(Config({Pool(1, {Unit("u", 1)})}, {Cover(4, 100, 2)}));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "解析广告配置报错: java: hasAdType"));
    EXPECT_EQ(java->LtCount("e2:java: hasAdType"), 1);
    // The position settings are read before the pools, so site 4 survives the failure. The preload
    // comes after the parse and is never reached.
    EXPECT_NE(PushDataManager::findConvertParam(4), nullptr);
    EXPECT_EQ(java->Count("LoadAd"), 0);
}

TEST_F(AdConfigTest, TheDailyAllowanceFollowsPoolPositionAndUnitCounters) {
    // The last number of each unit is its daily limit: "i" may play twice and "v" once. Site 3
    // allows three plays a day.
    Init(Config({Pool(0, {Unit("i", 1, 0, 2)}), Pool(1, {Unit("v", 1, 1, 1)})}, {Cover(3, 100, 3)}));
    auto& helper = AdHelper::Instance();
    EXPECT_TRUE(PushDataManager::checkCanPlayToday(3, AdType::AD));
    EXPECT_FALSE(PushDataManager::checkCanPlayToday(4, AdType::AD));  // no settings
    EXPECT_TRUE(PushDataManager::checkCanPlayToday(4, AdType::Video));  // videos ignore them
    EXPECT_FALSE(PushDataManager::checkCanPlayToday(0, AdType::Banner));  // no such pool
    // These calls raise the count of position 3 alone. Unit "i" still has its two plays, so the
    // refusal below comes from the position's limit.
    for (int i = 0; i < 3; ++i) helper.AddAdPlayedTimesToDayAtPosition(3);
    EXPECT_FALSE(PushDataManager::checkCanPlayToday(3, AdType::AD));  // 3 plays of 3
    helper.AddPushItemAlreadyPlayTimesToday(*PushDataManager::mAdMap().at(AdType::Video)[0]);
    EXPECT_FALSE(PushDataManager::checkCanPlayToday(-1, AdType::Video));  // the only unit is spent
}

TEST_F(AdConfigTest, DayCountersStartAgainAtMidnight) {
    engine::WallClock::Pin(true);
    // The clock is pinned and set one minute before midnight, so the change of day happens exactly
    // where the case asks for it.
    engine::WallClock::Set(DateTime(2026, 5, 1, 23, 59, 0));
    ads::DataHelper::load();
    auto& helper = AdHelper::Instance();
    ads::AdDetail unit;
    unit.mAdUnitType = AdType::Video;
    unit.mAdAppID = "app";
    unit.mAdUnitID = "u";
    unit.mAdUnitLimit = 1;
    helper.AddAdPlayedTimesToDayAtPosition(-2);
    helper.AddPushItemAlreadyPlayTimesToday(unit);
    EXPECT_EQ(helper.GetAdPlayedTimesToDayAtPosition(-2), 1);
    EXPECT_FALSE(helper.isPushItemHasPlayTimeToday(unit));
    // The date is part of both keys. Nothing is reset at midnight: the new day forms a new key,
    // which has no count yet and reads as 0.
    EXPECT_EQ(AdHelper::GetUniqueKey(unit), "2026-05-01_pushitem_Video_app_u");
    EXPECT_EQ(AdHelper::PositionKey(-2), "position_-2_2026-05-01");
    engine::WallClock::Set(DateTime(2026, 5, 2, 0, 0, 0));
    EXPECT_EQ(helper.GetAdPlayedTimesToDayAtPosition(-2), 0);
    EXPECT_TRUE(helper.isPushItemHasPlayTimeToday(unit));
}

TEST(AdJsonExtensionTest, TypedReadsFallBackToTheDefault) {
    using ads::JsonExtension;
    // One value of each JSON kind. The number in " 8 " is trimmed and read, while 3.5 is not cut
    // down to 3 but counts as no integer.
    auto dict = nlohmann::json::parse(R"({"i":7,"t":" 8 ","f":3.5,"n":null,"s":"x","o":{"a":1},"a":[1]})");
    struct IntCase {
        const char* key;
        int expected;
    };
    // The default -1 does not occur in the data, so getting it back proves that the value was
    // refused.
    for (IntCase c : {IntCase{"i", 7}, IntCase{"t", 8}, IntCase{"f", -1}, IntCase{"n", -1}, IntCase{"s", -1},
                      IntCase{"missing", -1}, IntCase{"o", -1}})
        EXPECT_EQ(JsonExtension::optInt(&dict, c.key, -1), c.expected) << c.key;
    // A text read accepts an integer and turns it into digits, but null and a null dictionary give
    // the default.
    EXPECT_EQ(JsonExtension::optString(&dict, "i", "d"), "7");
    EXPECT_EQ(JsonExtension::optString(&dict, "s", "d"), "x");
    EXPECT_EQ(JsonExtension::optString(&dict, "n", "d"), "d");
    EXPECT_EQ(JsonExtension::optString(nullptr, "s", "d"), "d");
    EXPECT_NE(JsonExtension::optJson(&dict, "o"), nullptr);
    // The two readers keep to their kind: an array is not handed out as an object, nor an object
    // as an array.
    EXPECT_EQ(JsonExtension::optJson(&dict, "a"), nullptr);
    EXPECT_NE(JsonExtension::optArray(&dict, "a"), nullptr);
    EXPECT_EQ(JsonExtension::optArray(&dict, "o"), nullptr);
    // A value that is no object has no keys to look up; the read answers the default and does not
    // throw.
    nlohmann::json notObject = 5;
    EXPECT_EQ(JsonExtension::optInt(&notObject, "i", -1), -1);
}

}  // namespace
