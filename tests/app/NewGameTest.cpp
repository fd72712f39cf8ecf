// A new player's first ten levels with the shipped tutorial, from an empty store: the boot, the
// title, then the screens tapped as a player taps them (the tutorial's finger whenever a step
// shows, else the next level's node and the start button) and every level played by the automatic
// player in its tutorial mode; a lost level is played again. Checked on the way:
//   - each guided level shows the steps its rows chain from the level's first step, in order, and
//     ends its sequence; its result leaves the stored progress at the last step the chain records;
//   - the map and the pre-level window show their steps where the stored progress and the passed
//     levels call for them; the map's upgrade step opens the upgrade screen, whose own step lifts
//     the steamer's card: its tap upgrades the steamer with coins, and the screen hint's finger
//     then stands on the card until the screen's back button, which leaves no finger on the map;
//   - no step leaves input blocked: every tap the road makes lands;
//   - two more starts of the game bring the map's last two steps of these levels, the second
//     leading into the idle screen, whose steps show its first shop and open its upgrade window;
//     the first start's idle money buys a level there, and an hour away is paid on the next visit.
// The sanitizer build plays levels 1 to 4 (the first screen steps and the upgrade step).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "framework/UPanelManager.h"
#include "engine/services/Random.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Input.h"
#include "engine/ui/EventSystem.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoDataSup.h"
#include "idle/AutoLevelWindows.h"
#include "level/GameUI.h"
#include "screens/GuideDataManager.h"
#include "screens/NoticeGuide.h"
#include "screens/OptionalGuideUI.h"
#include "screens/WinUI.h"
#include "tests/screens/ScreensFixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kLastLevel = 4;
#else
constexpr int kLastLevel = 10;
#endif

using engine::testkit::Tap;
using screenskit::kNormal;
using screenskit::kPopups;
using screenskit::Shown;

// The screen steps a new player meets after winning these levels (on the map, then in the next
// level's window), as the shipped rows place them.
const std::map<int, std::vector<int>> kScreenSteps = {{1, {6, 7}}, {4, {12, 13}}, {10, {18}}};

NoticeGuide* Step() { return NoticeGuide::IsShow() ? UPanelBase<NoticeGuide>::Instance() : nullptr; }

// The screen hint's finger while it is shown; null otherwise.
engine::Transform* HintFinger() {
    engine::GameObject* go = UPanelManager::Instance() ? UPanelManager::Instance()->GetPanel(OptionalGuideUI::C_NAME) : nullptr;
    OptionalGuideUI* hint = go && go->activeInHierarchy() ? go->GetComponent<OptionalGuideUI>() : nullptr;
    engine::Transform* finger = hint ? hint->fingerTran.get() : nullptr;
    return finger && finger->gameObject()->activeInHierarchy() ? finger : nullptr;
}

class NewGameTest : public screenskit::ScreensFixture {
protected:
    std::unique_ptr<autoplay::AutoPlayer> player = std::make_unique<autoplay::AutoPlayer>();
    std::vector<int> shown;  // the steps on screen since the last clear, each once, in order
    int calm = 0;            // frames in a row with no step on screen
    // The upgrade screen as the road leaves it the first time: the steamer's level, the stored
    // progress, and how far the hint's finger stands from the steamer's upgrade button.
    struct UpgradeLook {
        int steamer = 0, progress = 0;
        float fingerToButton = -1;
    };
    std::optional<UpgradeLook> upgrade;
    bool fingerOverMap = false;  // the hint's finger seen while the map is on top

    // One frame's look: the step on screen, if any.
    void Note() {
        NoticeGuide* guide = Step();
        calm = guide ? 0 : calm + 1;
        if (guide && guide->guideStep && (shown.empty() || shown.back() != guide->guideStep->step))
            shown.push_back(guide->guideStep->step);
    }
    // Steps frames, the player looking before each, until done() holds.
    bool Run(const std::function<bool()>& done, double seconds) {
        return h.Until([&] {
            player->Tick();
            Note();
            return done();
        }, int(64 * seconds));
    }

    // The steps of a level's sequence: its first step and the steps its nextStep chain reaches.
    static std::vector<int> Chain(int first) {
        std::vector<int> steps;
        for (const UDataGuide* row = DataManagerGuide::FindGuideDataByStep(first); row && steps.size() < 50;
             row = row->nextStep > 0 ? DataManagerGuide::FindGuideDataByStep(row->nextStep) : nullptr)
            steps.push_back(row->step);
        return steps;
    }
    // The stored progress a won level leaves: the last step of its sequence that records one.
    static int Recorded(const std::vector<int>& steps, int before) {
        int progress = before;
        for (int step : steps)
            if (DataManagerGuide::FindGuideDataByStep(step)->recordStep > 0) progress = std::max(progress, step);
        return progress;
    }

    static std::string Node(int level) {
        return std::string(kNormal) + "MenuUI/Map/Content/Map1/Level/" + std::to_string(level - 1) + "/Level";
    }
    // From the screens into the level: the tutorial's steps followed by the player, else the
    // level's node on the map, the start button of its window; the upgrade screen is left by its
    // back button and the rating prompt closed. True once the level's panel runs (or, with
    // start false, once its window is open).
    bool EnterLevel(int level, bool start = true) {
        calm = 0;
        return Run([&] {
            if (GameUI::Live()) return true;
            if (calm < 16) return false;  // a step may be on its way
            if (!start && Shown(std::string(kPopups) + "LevelInfoUI")) return true;
            // A button, and the panel it is on: a press that hides its own panel lands once the
            // panel is gone.
            std::string at, panel;
            if (Shown(panel = std::string(kPopups) + "GPCommentUI")) at = panel + "/Window/CloseBtn";
            else if (Shown(panel = std::string(kNormal) + "LevelUI")) {
                if (!upgrade && !LookAtUpgrade()) return false;
                at = panel + "/BackBtn";
            } else if (Shown(panel = std::string(kPopups) + "LevelInfoUI")) at = panel + "/Window/StartBtn";
            else if (Shown(panel = std::string(kNormal) + "MenuUI")) {
                fingerOverMap = fingerOverMap || HintFinger();
                at = Node(level);
                if (!Reveal(at)) return false;
            } else {
                return false;
            }
            const bool landed = Tap(at) || !Shown(panel);
            EXPECT_TRUE(landed) << "a tap on the road did not land: " << at;
            if (!landed) return true;
            calm = 0;
            return false;
        }, 60);
    }
    // The first look at the upgrade screen, once its hint's finger (if any) stands; false while
    // it is on its way.
    bool LookAtUpgrade() {
        const std::string button = std::string(kNormal) + "LevelUI/Cards/Content/10003/LvBtn";
        UpgradeLook look{StuffDataSup::GetStuffLv(StuffDataManager::Instance().GetStuff(10003)), DataManagerGuide::GetGuideStep()};
        engine::Transform* finger = HintFinger();
        if (!finger && ++hintWait_ < 64) return false;
        if (finger) {
            engine::Vector3 d = finger->position() - engine::testkit::FindByPath(button)->transform()->position();
            look.fingerToButton = std::sqrt(d.x * d.x + d.y * d.y);
        }
        upgrade = look;
        return true;
    }
    int hintWait_ = 0;
    // A map node under the side buttons is brought to the middle of the screen as a player does,
    // by dragging the map; false while the map still moves.
    bool Reveal(const std::string& node) {
        engine::GameObject* go = engine::testkit::FindByPath(node);
        std::optional<engine::Vector2> at = go ? engine::testkit::ReferenceCenter(go) : std::nullopt;
        if (!at) return false;
        engine::GameObject* top = engine::EventSystem::current().Raycast(*at);
        if (top && top->transform()->IsChildOf(go->transform())) return true;
        engine::testkit::DragAt({540, at->y}, {540 - at->x, 0}, 20);
        calm = 0;
        return false;
    }
    // From the result back to the map by the background around it (the rating prompt that the
    // fifth level's win brings closed first).
    bool LeaveResult() {
        int wait = 0;
        return Run([&] {
            if (Shown(std::string(kNormal) + "MenuUI") && !GameUI::Live()) return true;
            if (++wait % 32 != 0) return false;
            if (Shown(std::string(kPopups) + "GPCommentUI")) Tap(std::string(kPopups) + "GPCommentUI/Window/CloseBtn");
            else if (Shown(std::string(kPopups) + "WinUI")) engine::testkit::TapAt({540, 120});
            return false;
        }, 30);
    }
};

TEST_F(NewGameTest, TheFirstTenLevelsWithTheTutorial) {
    engine::Random::InitState(20261219);
    Boot();
    ASSERT_EQ(DataManagerGuide::GetGuideStep(), 0);
    Tap(std::string(kNormal) + "LoginUI/Start");  // the title hides itself on the click
    ASSERT_TRUE(Run([] { return Shown(std::string(kNormal) + "MenuUI"); }, 5));
    std::set<int> seen;
    for (int level = 1; level <= kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(level);
        ASSERT_NE(row, nullptr);
        bool won = false;
        for (int attempt = 1; attempt <= 3 && !won; ++attempt) {
            shown.clear();
            ASSERT_TRUE(EnterLevel(level)) << "steps shown " << testing::PrintToString(shown);
            if (level > 1 || attempt > 1) {
                // What the screens showed on the way here.
                auto it = kScreenSteps.find(level - 1);
                const std::vector<int> expected = attempt == 1 && it != kScreenSteps.end() ? it->second : std::vector<int>{};
                EXPECT_EQ(shown, expected) << "screen steps before level " << level;
                for (int step : shown) seen.insert(step);
            }
            const int before = DataManagerGuide::GetGuideStep();
            const std::vector<int> sequence = row->guideStep > before ? Chain(row->guideStep) : std::vector<int>{};
            shown.clear();
            ASSERT_TRUE(Run([] { return Shown(std::string(kPopups) + "WinUI"); }, 900))
                << "no result; steps shown " << testing::PrintToString(shown);
            won = UPanelBase<WinUI>::Instance()->isWin;
            EXPECT_EQ(shown, sequence) << "attempt " << attempt;
            for (int step : shown) seen.insert(step);
            EXPECT_FALSE(NoticeGuide::IsShow());
            EXPECT_FALSE(DataManagerGuide::isInGuide) << "the sequence ended";
            if (won) {
                EXPECT_EQ(DataManagerGuide::GetGuideStep(), Recorded(sequence, before));
            }
            shown.clear();
            ASSERT_TRUE(LeaveResult());
        }
        ASSERT_TRUE(won) << "level " << level << " lost three times";
    }
    // The screens after the last level, then nothing is left on screen and input is free.
    ASSERT_TRUE(Run([&] { return calm > 64; }, 60));
    for (int step : shown) seen.insert(step);
    auto it = kScreenSteps.find(kLastLevel);
    EXPECT_EQ(shown, it != kScreenSteps.end() ? it->second : std::vector<int>{});
    EXPECT_FALSE(DataManagerGuide::isInGuide);
    if (!shown.empty()) {
        EXPECT_EQ(DataManagerGuide::GetGuideStep(), shown.back());
    }
    shown.clear();
    EXPECT_TRUE(EnterLevel(kLastLevel, false));
    EXPECT_TRUE(shown.empty());
    // Every step the rows place in these levels and screens was met.
    for (const UDataGuide* row : DataManagerGuide::GetAllGuideData()) {
        if (row->step > DataManagerGuide::GetGuideStep()) continue;
        EXPECT_TRUE(seen.count(row->step)) << "step " << row->step;
    }
    // The upgrade screen's step: the steamer bought with coins, the step stored, the hint's finger
    // on the card; back on the map the finger is gone.
    ASSERT_TRUE(upgrade.has_value()) << "the road met the upgrade screen";
    EXPECT_EQ(upgrade->steamer, 2);
    EXPECT_EQ(upgrade->progress, 13);
    EXPECT_GE(upgrade->fingerToButton, 0) << "the hint's finger is shown";
    EXPECT_LT(upgrade->fingerToButton, 150) << "and stands on the steamer's button";
    EXPECT_FALSE(fingerOverMap);
    if (kLastLevel < 10) return;

    // Two more starts of the game on the same store. The map shows its street-key step; then its
    // step to the idle street, which opens the idle screen; there a text step shows the first shop
    // and the button step after it opens that shop's upgrade window.
    for (const std::vector<int>& expected : {std::vector<int>{19}, std::vector<int>{32, 33, 34}}) {
        SCOPED_TRACE("a start after level 10, expecting step " + std::to_string(expected.front()));
        h.Restart();
        player = std::make_unique<autoplay::AutoPlayer>();  // a new process: nothing of the old finger
        Boot();
        shown.clear();
        Tap(std::string(kNormal) + "LoginUI/Start");
        ASSERT_TRUE(Run([&] { return !shown.empty() && calm > 64; }, 30)) << testing::PrintToString(shown);
        EXPECT_EQ(shown, expected);
        EXPECT_FALSE(DataManagerGuide::isInGuide);
    }
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 19) << "the idle street's steps are not stored";
    EXPECT_TRUE(GuideDataManager::Instance().IsGudeiAuto(EnumManager::AutoGuideType::基础));
    ASSERT_TRUE(Shown(std::string(kNormal) + "AutoModeUI"));

    // The bun shop's window: the first start's 50 idle money buys its first income level.
    AutoBuildDataManager& idle = AutoBuildDataManager::Instance();
    const std::string window = std::string(kPopups) + "AutoLevelWindows/PopAnim/";
    ASSERT_TRUE(Shown(window));
    const UDataAuto* bun = UPanelBase<AutoLevelWindows>::Instance()->curAutoData;
    ASSERT_NE(bun, nullptr);
    EXPECT_EQ(bun->id, 23001);
    EXPECT_EQ(idle.GetAllBenefit(), 50);
    EXPECT_TRUE(Tap(window + "BenefitPanel/UpBtn"));
    EXPECT_EQ(AutoDataSup::GetAutoLevel(*bun, true), 2);
    EXPECT_EQ(idle.GetAllBenefit(), 0);
    EXPECT_TRUE(Tap(window + "CloseBtn"));
    ASSERT_TRUE(Run([] { return !Shown(std::string(kPopups) + "AutoLevelWindows"); }, 2));
    Tap(std::string(kNormal) + "AutoModeUI/BackBtn");  // the screen hides itself on the click
    ASSERT_TRUE(Run([] { return Shown(std::string(kNormal) + "MenuUI"); }, 5));

    // An hour later the map's idle button opens the street again: the hour away is paid, and the
    // window that says so is closed, then the one that shows the amount.
    engine::WallClock::Set(engine::WallClock::Now().AddSeconds(3600));
    const double hour = idle.GetBenefitByTime(3600);
    const double before = idle.GetAllBenefit();
    ASSERT_TRUE(Tap(std::string(kNormal) + "MenuUI/Right/AutoBtn"));
    h.Frame();
    EXPECT_NEAR(idle.GetAllBenefit() - before, hour, 1e-9);
    ASSERT_TRUE(Run([] { return Shown(std::string(kPopups) + "AutoOfflineWindows"); }, 2));
    EXPECT_TRUE(Tap(std::string(kPopups) + "AutoOfflineWindows/PopAnim/SureBtn"));
    ASSERT_TRUE(Run([] { return Shown(std::string(kPopups) + "AutoGetShowWindows"); }, 2));
    EXPECT_TRUE(Tap(std::string(kPopups) + "AutoGetShowWindows/PopAnim/SureBtn"));
    EXPECT_TRUE(Run([] {
        return !Shown(std::string(kPopups) + "AutoGetShowWindows") && !Shown(std::string(kPopups) + "AutoOfflineWindows");
    }, 2));
    EXPECT_TRUE(Shown(std::string(kNormal) + "AutoModeUI"));
}

}  // namespace
