// Level progress: stars, win counts and best scores, and the win target of the next star from
// the table, the server's override and the map's stored choice.
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "data/DataManager.h"
#include "data/DataManagerFood.h"
#include "data/LevelDataSup.h"
#include "data/ServerDataManager.h"
#include "sdk/UServerData.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;
using Win = EnumManager::LevelWinCondition;

// Checks how a level's progress is saved and which win target applies next, using a level row
// filled by hand in SetUp. FindLevelTarget weighs the stars earned, the index saved for the map
// and, when a server object exists, its CookStarTarget text; FindLevelWinTarget gives the win
// condition of the target. Saved values carry over between the steps of a test, so the
// table-driven cases set both stars and map choice before each look-up.
class LevelDataSupTest : public ::testing::Test {
protected:
    void SetUp() override {
        level.id = 11012;
        level.level = 12;
        level.chapter = 1;
        // One entry per star: the part before the underscore is the condition, 1 for gold and 3
        // for orders.
        level.levelTarget = "1_300;1_500;3_12";
    }
    engine::testkit::Harness h;
    UDataLevel level;
    // Passes false so that a case can also lower the stars left by the case before.
    void Stars(int stars) { LevelDataSup::SetPassLevelStar(&level, stars, false); }
    void MapChoice(int index) { UPlayerUtils::Save("SpecialLevelList1", "12;" + std::to_string(index)); }
    ServerDataManager* Server(const std::string& text) {
        auto* server = engine::GameObject::Create("Server")->AddComponent<ServerDataManager>();
        USDKUtils::UServerData::SetServerParam("CookStarTarget", text);
        return server;
    }
};

TEST_F(LevelDataSupTest, StarsCountsAndScores) {
    LevelDataSup::SetPassLevelStar(&level, 3, true);
    LevelDataSup::SetPassLevelStar(&level, 2, true);
    // With true the better result is kept, 3 over 2; with false, as next, the value is overwritten
    // even downwards.
    EXPECT_EQ(UPlayerUtils::GetInt("PassLevelStar11012", 0), 3);
    LevelDataSup::SetPassLevelStar(&level, 2, false);
    EXPECT_EQ(LevelDataSup::GetPassLevelStar(&level), 2);

    LevelDataSup::SetPassLevelCnt(&level, 0);
    // A count of 0 writes nothing. This key ends in the level number 12, whereas stars and best
    // score are kept under the row id 11012.
    EXPECT_FALSE(UPlayerUtils::HasKey("PassLevelCnt12"));
    LevelDataSup::SetPassLevelCnt(&level, 4);
    EXPECT_EQ(UPlayerUtils::GetInt("PassLevelCnt12", 0), 4);

    LevelDataSup::SetLevelMaxScore(&level, 900);
    LevelDataSup::SetLevelMaxScore(&level, 500);
    EXPECT_EQ(UPlayerUtils::GetInt("LevelMaxScore11012", 0), 900);
}

TEST_F(LevelDataSupTest, TargetOfTheNextStarFromTheTable) {
    struct Case {
        int stars, mapIndex;
        const char* target;
        Win win;
    };
    // Stars 0 to 2 pick the entry of the next star; with 3 there is no next star and the saved map
    // index decides, so {3, 2} gives 3_12.
    const Case cases[] = {
        {0, 0, "1_300", Win::GoldNum}, {1, 0, "1_500", Win::GoldNum}, {2, 0, "3_12", Win::OrderNum},
        {3, 0, "1_300", Win::GoldNum}, {3, 2, "3_12", Win::OrderNum}, {3, 1, "1_500", Win::GoldNum},
    };
    for (const Case& c : cases) {
        Stars(c.stars);
        MapChoice(c.mapIndex);
        EXPECT_EQ(LevelDataSup::FindLevelTarget(&level), c.target) << c.stars << " " << c.mapIndex;
        EXPECT_EQ(LevelDataSup::FindLevelWinTarget(&level), c.win) << c.stars << " " << c.mapIndex;
    }
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(LevelDataSupTest, StoredIndexPastTheEndTakesTheLastEntry) {
    Stars(3);
    MapChoice(7);
    EXPECT_EQ(LevelDataSup::FindLevelTarget(&level), "3_12");
    EXPECT_EQ(LevelDataSup::FindLevelWinTarget(&level), Win::OrderNum);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "levelTarget")) << h.log.Text();
}

TEST_F(LevelDataSupTest, ServerOverride) {
    struct Case {
        const char* what;
        const char* server;
        int stars, mapIndex;
        const char* target;
    };
    // Records are separated by | and fields by $: the level number comes first, the targets per
    // star fourth. With 1 star, 2_40;2_50;2_60 gives 2_50. Where the server text yields no usable
    // entry the table answers, and an unreadable record ends the search, so the good record for 12
    // behind it is not used.
    const Case cases[] = {
        {"override used", "12$2_90$1$2_40;2_50;2_60", 1, 0, "2_50"},
        {"other level: table", "13$2_90$1$2_40;2_50;2_60", 1, 0, "1_500"},
        {"short server list: more stars than entries, stored index", "12$1$0$2_40", 1, 1, "1_500"},
        {"malformed server entry: table entry", "12$1$0$2_40;x;2_60", 1, 0, "1_500"},
        {"unreadable record before the match: table", "x$1$0$2_1|12$1$0$2_40;2_50", 1, 0, "1_500"},
        {"matching record without the field: table", "12$1$0", 0, 0, "1_300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerDataManager* server = Server(c.server);
        Stars(c.stars);
        MapChoice(c.mapIndex);
        EXPECT_EQ(LevelDataSup::FindLevelTarget(&level), c.target);
        // Destroyed at once, so the next case finds just its own server and the check after the
        // loop finds none.
        engine::Object::DestroyImmediate(server->gameObject());
    }
    Stars(0);
    EXPECT_EQ(LevelDataSup::FindLevelTarget(&level), "1_300");  // no server object: table
}

TEST_F(LevelDataSupTest, DishesWaitingForTheirFirstHint) {
    DataManager::Init();  // the shipped dishes: 9004 and 9007 have a first-time hint
    level.foodLib = "9007;9001;9004";
    EXPECT_EQ(LevelDataSup::GetLevelFoodLib(&level), (std::vector<int>{9007, 9001, 9004}));
    // The order of foodLib is kept; 9001 drops out because it has no first-time hint.
    EXPECT_EQ(LevelDataSup::GetGuideFoodList(&level), (std::vector<int>{9007, 9004}));
    // Marking a dish takes it off the list; once both are marked, no hint is waiting.
    DataManagerFood::Instance().SetFirstGuide(9007);
    EXPECT_EQ(LevelDataSup::GetGuideFoodList(&level), (std::vector<int>{9004}));
    DataManagerFood::Instance().SetFirstGuide(9004);
    EXPECT_FALSE(LevelDataSup::IsExistFoodGuide(&level));

    level.npcLib = "8001;;x;8002";  // empty piece skipped, bad piece logged
    EXPECT_EQ(LevelDataSup::GetLevelNPCLib(&level), (std::vector<int>{8001, 8002}));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "npcLib")) << h.log.Text();
}

TEST_F(LevelDataSupTest, NullLevelStoresAndReadsNothing) {
    LevelDataSup::SetPassLevelStar(nullptr, 3, false);
    // Without a level the readers fall back to 0 stars, an empty target and Win::None.
    EXPECT_EQ(LevelDataSup::GetPassLevelStar(nullptr), 0);
    EXPECT_EQ(LevelDataSup::FindLevelTarget(nullptr), "");
    EXPECT_EQ(LevelDataSup::FindLevelWinTarget(nullptr), Win::None);
}

}  // namespace
