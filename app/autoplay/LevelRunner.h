#pragma once
// LevelRunner: plays one level from its opening to its result, headless, and says what happened.
//
//   autoplay::RunResult r = autoplay::RunLevel({.level = 12, .seed = 3});
//   std::puts(r.Line().c_str());
//
// The engine must be up with an empty settings store (the game's headless run opens an in-memory
// one; a test's harness does too): the run writes the progress of a player arriving at the level
// into it (PrepareArrival) and never touches a player's own store. The level is opened in the
// level panel and played by the automatic player (or by nobody) at the headless step until its
// result comes, or until maxSeconds of game time have passed.
//
// The result comes through the level's result links, wrapped for the run and passed on to what
// they held: the result screen (won or lost, with its figure), the activity settle, and the endless
// settle's way out of the level (the player collects the settle). The fail banner and the rescue
// offer are noted in the timeline; the player declines the offer by its cancel button, and with
// nobody tapping the offer's loss is the result. The timeline has one line per
// customer arriving, dish served (each dish as it is served, in whatever order) and customer
// leaving, stamped with the game time since the level opened, and an end line saying that time;
// with the same seed it is the same, byte for byte.
#include <cstdint>
#include <memory>
#include <string>

#include "app/autoplay/AutoPlayer.h"

class UDataLevel;

namespace autoplay {

// RunResult::refused of a level number without a row.
inline constexpr const char* kNoSuchLevel = "there is no such level";

struct RunOptions {
    int level = 1;             // level number
    uint64_t seed = 1;         // the engine's random source
    int stars = 0;             // stars already earned on the level (0-3)
    bool play = true;          // false: nobody taps
    double maxSeconds = 900;   // game time after which the run stops without a result
};

struct RunResult {
    bool opened = false;   // the level exists and its panel opened
    // Why the level was not played, in one line ("there is no such level", "the level panel
    // UIPrefabs/GameUI does not open", "its kitchen UIPrefabs/GameLevel/Kitchen1_1 does not load");
    // empty when it was.
    std::string refused;
    bool ended = false;    // a result came within maxSeconds
    bool endless = false;  // the level is an endless one (its result is a score)
    bool activity = false; // an activity level: its result goes to the activity's records, no stars
    bool won = false;
    int level = 0;
    uint64_t seed = 0;
    int stars = 0;    // after the level: one more than before for a win, at most 3 (not for an activity level)
    int figure = 0;   // the result figure (the target's counter)
    int target = 0;   // what the target asks for
    int score = 0;    // an endless level's score
    int coins = 0;    // coins earned in the level
    // The level's counts at its end: dishes served, likes, customers who turned angry and who left
    // angry, items burnt and thrown away.
    int orders = 0, likes = 0, angry = 0, leftAngry = 0, burnt = 0, discarded = 0;
    double seconds = 0;   // seconds played (the customers' clock)
    double gameTime = 0;  // game time from the opening to the result
    std::string timeline;
    AutoPlayer::Stats taps;

    // "level 12 seed 3: won, stars 1, score 164/150, coins 164, 87.4 s played"; an activity level's
    // line has no stars.
    std::string Line() const;
    // The game's exit status for this run: 0 for a result, 2 for a level that does not exist (a
    // flag value refused), 1 for a level that could not be played or gave no result in time.
    int ExitCode() const;
};

// Writes into the (empty) store the progress of a player arriving at the level: its chapter open
// with the progress at the level before it (an endless level: the chapter's last level; an
// activity level: the activity's records, its checkpoint at the stage before), the
// chapter's stations unlocked and not upgraded, every tutorial step done, no boosters, and `stars`
// stars on the level. Needs the tables (DataManager::Init).
void PrepareArrival(const UDataLevel& row, int stars);

// Loads the tables, builds the panel root, prepares the arrival and opens the level panel. A
// person plays it from there. Empty when it opened with its kitchen; else why not (as
// RunResult::refused; logged).
std::string OpenLevel(int level, int stars);

// One run in its phases, for a caller that times them (the benchmark); RunLevel strings them
// together. The result links stay wrapped while the run lives.
class LevelRun {
public:
    // Seeds the random source, loads the tables (the catalogs' start), builds the panel root,
    // prepares the arrival and wraps the result links.
    explicit LevelRun(const RunOptions& options);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Opens the level panel; false when there is no such level (logged).
    bool Open();
    // One frame: the player's look and finger, the frame, the timeline. False once the result has
    // come, the level is gone or maxSeconds have passed.
    bool Step();
    // Customers now waiting at the counter.
    int Seated() const;
    // The result; the level panel is closed.
    RunResult Finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

// Seeds the random source, opens the level and plays it to its result. A level number without a
// row gives a result that is not opened.
RunResult RunLevel(const RunOptions& options);

}  // namespace autoplay
