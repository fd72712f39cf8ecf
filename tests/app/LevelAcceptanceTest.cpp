// The shipped levels played by the automatic player, as a player arriving at each has them (no
// stars, no boosters, stations unlocked and not upgraded), in tests of five levels each:
//   - every run of seeds 1-10 reaches its result within 900 s of game time and logs no error
//     outside the listed ones;
//   - seed 1 played twice gives the same timeline, byte for byte;
//   - at least 8 of 10 seeds win each of levels 1-20, at least 5 of 10 each of levels 21-70 (the
//     table is printed);
//   - with nobody tapping, every level is lost;
//   - the endless level ends in its settle with a score above 0.
// The sanitizer build plays seeds 1 and 2 only and checks only that every run ends cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay/LevelRunner.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr int kSeeds = kSanitized ? 2 : 10;
constexpr double kMaxSeconds = 900;
constexpr int kGroup = 5;

// Errors a level may log as things stand: the once-per-run report of a link to a room that is not
// built yet (the screens' tutorial, hint and chapter icons), and the advert module's trace of every
// advert asked for, which it writes on the error channel.
const char* const kListedErrors[] = {
    "未连接",                // "<name> 未连接": an empty link
    "ShowAdAndVideo >>> ",   // the endless settle's interstitial
};

bool Listed(const std::string& text) {
    for (const char* fragment : kListedErrors)
        if (text.find(fragment) != std::string::npos) return true;
    return false;
}

struct Played {
    autoplay::RunResult r;
    std::vector<std::string> errors;  // unlisted errors, exceptions and failed assertions
};

// One run in a fresh game: nothing is carried from the run before.
Played Play(int level, uint64_t seed, bool play = true) {
    engine::testkit::Harness h;
    Played p;
    p.r = autoplay::RunLevel({.level = level, .seed = seed, .play = play, .maxSeconds = kMaxSeconds});
    for (const auto& e : h.log.entries)
        if ((e.type == engine::LogType::Error || e.type == engine::LogType::Exception ||
             e.type == engine::LogType::Assert) &&
            !Listed(e.text))
            p.errors.push_back(e.text);
    return p;
}

void ExpectCleanEnd(const Played& p) {
    SCOPED_TRACE(p.r.Line());
    EXPECT_TRUE(p.r.opened);
    EXPECT_TRUE(p.r.ended) << "no result within " << kMaxSeconds << " s";
    EXPECT_LE(p.r.gameTime, kMaxSeconds);
    for (const std::string& e : p.errors) ADD_FAILURE() << "error logged: " << e;
}

class FiveLevels : public ::testing::TestWithParam<int> {};

TEST_P(FiveLevels, ThePlayerWinsMostSeedsAndNobodyWinsWithoutTapping) {
    const int first = GetParam();
    for (int level = first; level < first + kGroup; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        int wins = 0;
        std::string seedsWon;
        std::string firstTimeline;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            Played p = Play(level, uint64_t(seed));
            ExpectCleanEnd(p);
            if (p.r.won) {
                ++wins;
                seedsWon += " " + std::to_string(seed);
            }
            if (seed == 1) firstTimeline = p.r.timeline;
        }
        Played again = Play(level, 1);
        EXPECT_EQ(again.r.timeline, firstTimeline) << "seed 1 played twice";
        Played idle = Play(level, 1, false);
        ExpectCleanEnd(idle);
        EXPECT_FALSE(idle.r.won) << "won with nobody tapping: " << idle.r.Line();
        std::printf("level %2d: won %2d of %d (seeds%s)%s\n", level, wins, kSeeds, seedsWon.empty() ? " none" : seedsWon.c_str(),
                    idle.r.won ? ", won with no taps" : "");
        if (kSanitized) continue;
        const int needed = level <= 20 ? 8 : 5;
        EXPECT_GE(wins, needed) << "level " << level << " won " << wins << " of " << kSeeds;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels1To70, FiveLevels, ::testing::Range(1, 71, kGroup),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "From" + std::to_string(info.param);
                         });

// The birthday activity's levels, each from the activity's records at the level before it: a
// result in its settle, a win for the automatic player on the first seed, none with nobody tapping.
TEST(ActivityLevels, EachEndsInItsSettleWonByThePlayerAndLostByNobody) {
    for (int level = 301; level <= 320; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Played p = Play(level, 1);
        ExpectCleanEnd(p);
        EXPECT_TRUE(p.r.won) << p.r.Line();
        // its figure is the level's own counter, and the line claims no stars
        EXPECT_TRUE(p.r.activity);
        EXPECT_GE(p.r.figure, p.r.target) << p.r.Line();
        EXPECT_GT(p.r.target, 0);
        EXPECT_EQ(p.r.Line().find("stars"), std::string::npos) << p.r.Line();
        if (level % 5 != 1) continue;   // idle runs on each stage's first level only
        Played idle = Play(level, 1, false);
        ExpectCleanEnd(idle);
        EXPECT_FALSE(idle.r.won) << idle.r.Line();
    }
}

TEST(EndlessLevel, EndsInItsSettleWithAScore) {
    Played p = Play(1001, 1);
    ExpectCleanEnd(p);
    EXPECT_TRUE(p.r.endless);
    EXPECT_GT(p.r.score, 0) << p.r.Line();
    EXPECT_NE(p.r.timeline.find("the endless settle opens"), std::string::npos);
    std::printf("%s\n", p.r.Line().c_str());
}

// A run whose level gives no result within its limit is no success: the game exits 1 with the
// line saying so (a level that does not exist: 2, a refused flag value).
TEST(LevelRun, ARunWithoutAResultInTimeIsAFailure) {
    engine::testkit::Harness h;
    autoplay::RunResult r = autoplay::RunLevel({.level = 1, .seed = 1, .maxSeconds = 2});
    EXPECT_TRUE(r.opened);
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(r.ExitCode(), 1);
    EXPECT_EQ(r.Line(), "level 1 seed 1: no result within 2 s");
    autoplay::RunResult missing = autoplay::RunLevel({.level = 99999});
    EXPECT_EQ(missing.ExitCode(), 2);
    EXPECT_EQ(missing.refused, autoplay::kNoSuchLevel);
}

}  // namespace
