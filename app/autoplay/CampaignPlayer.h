#pragma once
// CampaignPlayer: a new player's campaign, played whole through the screens as a person plays it,
// on the harness's fresh game (in-memory store, headless step):
//
//   engine::testkit::Harness h;
//   autoplay::CampaignResult r = autoplay::CampaignPlayer(h, {.seed = 2}).Run();
//   std::fputs(r.Table().c_str(), stdout);
//
// From the title it takes the tutorial by its taps and plays the chapters' levels in order with
// the automatic player (its pace unchanged). Between levels, in the pre-level window, it opens the
// upgrade screen while the window's upgrade button shows its red dot, and there buys the card the
// screen marks with its red dot while the card's price (or the day's free video upgrade) is
// within its coins, reopening the screen for the next one; it never taps an upgrade its coins do
// not cover. It pays no money and taps no video but the free upgrade; it takes every gift that
// costs nothing and closes offers and prompts by their close buttons; with no energy it waits on
// the game's clock. A street locked by golden keys is opened by its unlock button, or, short of
// keys, by the level the map's key finder leads to (a replay, counted apart). A lost level is
// tried again, up to maxTries times; then the run stops and says where.
//
// It decides only from what the screens show (buttons, red dots, prices, its coin count) and, in
// a level, from what the automatic player reads; never from a table about what is to come. The
// chapter-end lines (coins and station levels) are read for the report only.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "engine/testing/Harness.h"

namespace autoplay {

struct CampaignOptions {
    uint64_t seed = 1;        // the engine's random source
    int lastLevel = 130;      // the campaign ends once this level is won
    int maxTries = 5;         // tries of one level before the run stops
    double levelSeconds = 900;  // game time one level may take before the run stops
    // Called with each level's line as it ends (empty: nothing printed).
    std::function<void(const std::string&)> print;
};

struct CampaignLevel {
    int level = 0;
    int tries = 0;    // tries up to the win (or up to giving up)
    bool won = false;
    int stars = 0;    // the level's stars after it
    int figure = 0;   // the last try's result against its target
    int target = 0;
    int coins = 0;    // chapter coins once the upgrades after it were bought
    int upgrades = 0; // station levels bought after it
    // "level 12: 1 try, stars 1, score 164/150, coins 230 (2 upgrades)"
    std::string Line() const;
};

struct CampaignResult {
    uint64_t seed = 0;
    bool finished = false;   // every level up to lastLevel won
    std::string stuck;       // where and why the run stopped; empty when finished
    std::vector<CampaignLevel> levels;
    int replays = 0;         // earlier levels played again for keys or stars
    std::vector<std::string> chapterEnds;  // per chapter finished: its coins and station levels
    double gameSeconds = 0;  // game time of the whole run

    // The level lines, the chapter ends and a summary line.
    std::string Table() const;
    // "seed 2: finished, 130 levels, 141 tries (most 3 at level 97), 38 replays, 5 h 12 min played"
    std::string Summary() const;
};

class CampaignPlayer {
public:
    CampaignPlayer(engine::testkit::Harness& h, CampaignOptions options);
    CampaignPlayer(const CampaignPlayer&) = delete;
    CampaignPlayer& operator=(const CampaignPlayer&) = delete;

    CampaignResult Run();

private:
    // Frames through the screens, one tap at a time, until a level runs; false (stuck_ set) when
    // no level started within the time.
    bool ToLevel(int level);
    // The next tap on the screens on the way to `level`; false when nothing was to be tapped.
    bool Act(int level);
    bool OnMap(int level);
    bool OnLevelWindow();
    bool OnUpgradeScreen();
    // A free gift or a prompt over the screens: its take or close button pressed.
    bool OnPopup();
    // The topmost other window on a root ("…/_PopupRoot/"): a take button not yet tapped, else its
    // close or back button; false when no such window shows.
    bool TakeOrClose(const std::string& rootPath);
    // Plays the running level to its result; false (stuck_ set) when none came.
    bool PlayLevel(int& number, bool& won, int& figure, int& target);
    bool LeaveResult();
    void WaitForEnergy();
    bool Tap(const std::string& path);
    std::string ChapterEnd(int chapter) const;

    engine::testkit::Harness& h_;
    CampaignOptions options_;
    AutoPlayer player_;
    std::string stuck_;
    int calm_ = 0;             // frames since the last tap on the screens or the last step shown
    bool upgradesDone_ = false;  // this visit of the pre-level window asked the upgrade screen already
    bool buying_ = false;        // the detail window open is for the card to buy
    bool boughtHere_ = false;    // a station was bought in this opening of the upgrade screen
    int upgrades_ = 0;           // station levels bought since the last level
    int heading_ = 0;            // the level the screens are crossed for
    int hunt_ = 0;               // a level is to be played again: its street, or the whole city (-1)
    bool nextChapterAsked_ = false;  // the next city's button was tapped on the way
    bool tasksLooked_ = false, giftLooked_ = false;  // since the last level
    std::set<std::string> taken_;  // take buttons tapped since the last level
};

}  // namespace autoplay
