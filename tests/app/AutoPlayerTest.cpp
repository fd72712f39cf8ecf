// The automatic player as a finger on shipped levels: its pace and what it presses, a cover over
// the kitchen taking its taps, and its discards kept below a discard limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelRunner.h"
#include "data/DataManagerLevel.h"
#include "data/StuffDataManager.h"
#include "data/UDataLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/GameUI.h"

namespace {

using autoplay::AutoPlayer;
using autoplay::LevelRun;
using autoplay::RunOptions;

// Every press of the player's finger and every click it caused, stamped with the game time.
struct Finger {
    struct Press {
        double t;
        engine::Vector2 at;
    };
    std::vector<Press> presses;
    std::vector<std::string> clicked;  // paths of the objects that got the clicks
    int id = 0;
    Finger() {
        id = engine::EventSystem::current().AddClickObserver(
            [this](engine::GameObject*, engine::GameObject* to) { clicked.push_back(to ? to->Path() : "nothing"); });
    }
    ~Finger() { engine::EventSystem::current().RemoveClickObserver(id); }
    // Looked at after each frame: a touch that began in it is a press.
    void Look() {
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            engine::Touch t = engine::Input::GetTouch(i);
            if (t.phase == engine::TouchPhase::Began) presses.push_back({engine::Time::time(), t.position});
        }
    }
};

TEST(AutoPlayer, PressesOnlyStationButtonsAtMostFourTimesASecondButForADiscardsSecondTap) {
    engine::testkit::Harness h;
    LevelRun run(RunOptions{.level = 30, .seed = 1, .maxSeconds = 200});
    ASSERT_TRUE(run.Open());
    const float delStuffTime = GameUI::Live()->parametData.delStuffTime;
    Finger finger;
    while (run.Step()) finger.Look();
    autoplay::RunResult r = run.Finish();
    ASSERT_GT(finger.presses.size(), 20u);
    int quick = 0;
    for (size_t i = 1; i < finger.presses.size(); ++i) {
        const double gap = finger.presses[i].t - finger.presses[i - 1].t;
        if (gap >= AutoPlayer::kTapGap - 1e-6) continue;
        // A discard: the same place pressed again within delStuffTime.
        ++quick;
        EXPECT_LT(gap, delStuffTime) << "press " << i;
        EXPECT_EQ(finger.presses[i].at.x, finger.presses[i - 1].at.x);
        EXPECT_EQ(finger.presses[i].at.y, finger.presses[i - 1].at.y);
    }
    EXPECT_LE(quick, r.taps.discards);
    for (const std::string& path : finger.clicked) {
        SCOPED_TRACE(path);
        EXPECT_NE(path.find("/Stuff/"), std::string::npos) << "only station buttons";
        EXPECT_NE(path.find("ClickBtn"), std::string::npos);
    }
}

TEST(AutoPlayer, ACoverOverTheKitchenTakesItsTaps) {
    engine::testkit::Harness h;
    LevelRun run(RunOptions{.level = 1, .seed = 1, .maxSeconds = 60});
    ASSERT_TRUE(run.Open());
    engine::GameObject* root = engine::testkit::FindByPath("UIScene/Canvas/_PopupRoot");
    ASSERT_NE(root, nullptr);
    engine::GameObject* cover = engine::GameObject::Create("Cover", root->transform());
    auto* rt = cover->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* canvas = cover->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 30000;  // above every panel
    cover->AddComponent<engine::GraphicRaycaster>();
    cover->AddComponent<engine::Image>();
    while (run.Step()) {
    }
    autoplay::RunResult r = run.Finish();
    EXPECT_GT(r.taps.taps, 0);
    EXPECT_EQ(r.taps.missed, r.taps.taps) << "every tap went to the cover";
    EXPECT_EQ(r.orders, 0);
}

// A target out of reach: the level is lost at its last customer, the rescue offer opens over the
// kitchen with the first-charge pack over it (the player never paid), and the player closes the
// pack and answers the offer by its cancel button, so the result screen says lost.
TEST(AutoPlayer, DeclinesTheRescueOfferByItsCancelButton) {
    engine::testkit::Harness h;
    LevelRun run(RunOptions{.level = 8, .seed = 1});
    UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(8);
    ASSERT_NE(row, nullptr);
    row->levelTarget = "1_9999;1_9999;1_9999";
    ASSERT_TRUE(run.Open());
    Finger finger;
    while (run.Step()) {
    }
    autoplay::RunResult r = run.Finish();
    EXPECT_TRUE(r.ended) << r.Line();
    EXPECT_FALSE(r.won);
    EXPECT_NE(r.timeline.find("a rescue is offered for loss 2"), std::string::npos) << r.timeline;
    ASSERT_FALSE(finger.clicked.empty());
    EXPECT_NE(finger.clicked.back().find("UseItemUI"), std::string::npos) << finger.clicked.back();
    EXPECT_NE(finger.clicked.back().find("CancelBtn"), std::string::npos) << finger.clicked.back();
    ASSERT_GE(finger.clicked.size(), 2u);
    EXPECT_NE(finger.clicked[finger.clicked.size() - 2].find("TimeGiftWindows"), std::string::npos)
        << finger.clicked[finger.clicked.size() - 2];
}

// Cooked buns burn at once: the player throws them away, unless the level is lost at one discard.
TEST(AutoPlayer, ThrowsBurntItemsAwayUnlessThatReachesTheDiscardLimit) {
    struct Case {
        const char* lose;
        int limit;
        bool discards;
    };
    for (const Case c : {Case{"0;0;0", 0, true}, Case{"2;2;2", 1, false}, Case{"1;1;1", 50, true}}) {
        SCOPED_TRACE(c.lose);
        engine::testkit::Harness h;
        LevelRun run(RunOptions{.level = 8, .seed = 1, .maxSeconds = 60});
        UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(8);
        ASSERT_NE(row, nullptr);
        row->foodLib = "9001";
        row->fixFood.clear();
        row->lostCondition = c.lose;
        row->discardCnt = c.limit;
        StuffDataManager::Instance().GetStuff(10003)->failTime = 0.02f;
        ASSERT_TRUE(run.Open());
        while (run.Step()) {
        }
        autoplay::RunResult r = run.Finish();
        EXPECT_GT(r.burnt, 0);
        if (c.discards) EXPECT_GT(r.discarded, 0);
        else EXPECT_EQ(r.discarded, 0);
    }
}

// Each served dish is named when its slot turns served, whatever the bubble's order: every
// customer's served dishes are dishes of its order, each as often as ordered, and all of them for a
// customer who leaves happy. Level 70's customers are served out of their bubble's order.
TEST(AutoPlayer, TheTimelineNamesEachDishAsItIsServed) {
    engine::testkit::Harness h;
    autoplay::RunResult r = autoplay::RunLevel(RunOptions{.level = 70, .seed = 1, .maxSeconds = 150});
    ASSERT_TRUE(r.opened);
    std::map<std::string, std::vector<std::string>> ordered, served;
    std::set<std::string> happy;
    std::istringstream lines(r.timeline);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, std::regex("customer (\\d+) comes to seat \\d+ for ([0-9+]+)"))) {
            std::string dishes = m[2];
            for (size_t at = 0; at <= dishes.size();) {
                size_t plus = dishes.find('+', at);
                if (plus == std::string::npos) plus = dishes.size();
                ordered[m[1]].push_back(dishes.substr(at, plus - at));
                at = plus + 1;
            }
        } else if (std::regex_search(line, m, std::regex("customer (\\d+) is served (\\d+)"))) {
            served[m[1]].push_back(m[2]);
        } else if (std::regex_search(line, m, std::regex("customer (\\d+) leaves happy"))) {
            happy.insert(m[1]);
        }
    }
    ASSERT_GT(happy.size(), 3u) << r.timeline;
    int outOfOrder = 0;
    for (auto& [customer, dishes] : served) {
        SCOPED_TRACE("customer " + customer);
        std::vector<std::string> order = ordered[customer];
        outOfOrder += dishes != std::vector<std::string>(order.begin(), order.begin() + std::min(order.size(), dishes.size()));
        std::vector<std::string> got = dishes, want = order;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        if (happy.count(customer)) EXPECT_EQ(got, want);
        else EXPECT_TRUE(std::includes(want.begin(), want.end(), got.begin(), got.end()));
    }
    EXPECT_GT(outOfOrder, 0) << "some dish is served before one ordered ahead of it\n" << r.timeline;
}

}  // namespace
