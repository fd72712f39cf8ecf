// Local pushes and the more-games wall: nothing is scheduled; the callback hears 0 only without
// the user wrapper; the wall answers through the user wrapper's guard and the advert wrapper.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/FakeAdvertWrapper.h"
#include "ads/Push.h"
#include "engine/java/JavaSide.h"
#include "engine/testing/Harness.h"
#include "sdk/KVXSDK.h"

namespace {

TEST(LocalPushTest, TheCallbackHearsZeroOnlyWithoutTheUserWrapper) {
    engine::testkit::Harness h;
    std::vector<int> heard;
    auto record = [&](int code) { heard.push_back(code); };

    KVXSDK::SetInitialised(false);
    KVXSDK::sendPushDelay("t", "m", 60, record);
    KVXSDK::sendPushAtTime("t", "m", engine::DateTime(2030, 1, 1), record);
    KVXSDK::delPush(3, record);
    KVXSDK::delPush(std::vector<int>{1, 2}, record);
    EXPECT_EQ(heard, (std::vector<int>{0, 0, 0, 0}));

    heard.clear();
    KVXSDK::SetInitialised(true);
    KVXSDK::sendPushDelay("t", "m", 60, record);
    KVXSDK::sendPushAtTime("t", "m", engine::DateTime(2030, 1, 1), record);
    KVXSDK::delPush(3, record);
    KVXSDK::delPush(std::vector<int>{1, 2}, record);
    EXPECT_TRUE(heard.empty());
    KVXSDK::delPush(std::vector<int>{}, record);  // no ids: 0 even with the wrapper
    EXPECT_EQ(heard, std::vector<int>{0});
    KVXSDK::sendPushDelay("t", "m", 1, nullptr);  // no callback, nothing breaks
    EXPECT_TRUE(engine::JavaSide::Calls().empty());  // nothing went to Java
}

TEST(MoreGamesTest, TheWallNeedsTheUserWrapperAndAsksTheAdvertWrapper) {
    engine::testkit::Harness h;
    auto fake = std::make_unique<FakeAdvertWrapper>();
    FakeAdvertWrapper* wall = fake.get();
    wall->moreGames = true;
    KVXSDK::SetPush(std::move(fake));

    KVXSDK::SetInitialised(false);
    EXPECT_FALSE(KVXSDK::canShowMoreGame());
    KVXSDK::startMoreGame();
    EXPECT_EQ(wall->moreGameStarts, 0);

    KVXSDK::SetInitialised(true);
    EXPECT_TRUE(KVXSDK::canShowMoreGame());
    KVXSDK::startMoreGame();
    EXPECT_EQ(wall->moreGameStarts, 1);

    KVXSDK::SetPush(std::make_unique<Push>());  // the game's wrapper: no wall on this build
    EXPECT_FALSE(KVXSDK::canShowMoreGame());
    KVXSDK::startMoreGame();
    KVXSDK::SetPush(nullptr);
    EXPECT_FALSE(KVXSDK::canShowMoreGame());
}

}  // namespace
