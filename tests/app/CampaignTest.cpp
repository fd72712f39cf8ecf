// The campaign played whole by a new player (autoplay::CampaignPlayer): from the title, the
// tutorial taken by its taps, every level of chapters 1 and 2 in order, the stations upgraded
// between levels through the upgrade screen, gifts taken, offers closed. One test per seed:
//   - the campaign is finished: no level lost five times, no screen where the player stuck;
//   - every level of chapter 1 is won within 3 tries, and within 1 try on at least 80 % of them.
// The table of the run is printed. The sanitizer build plays seed 1 to level 20 only.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/autoplay/CampaignPlayer.h"
#include "engine/testing/Harness.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kLastLevel = 20;
#else
constexpr int kLastLevel = 130;
#endif
constexpr int kChapterOneLast = 70;

void PlayCampaign(uint64_t seed) {
    engine::testkit::Harness h;
    const autoplay::CampaignResult r = autoplay::CampaignPlayer(h, {.seed = seed, .lastLevel = kLastLevel}).Run();
    std::fputs(r.Table().c_str(), stdout);
    EXPECT_TRUE(r.finished) << r.Summary();
    int chapterOne = 0, firstTry = 0;
    for (const autoplay::CampaignLevel& l : r.levels) {
        if (l.level > kChapterOneLast) continue;
        ++chapterOne;
        if (l.tries == 1) ++firstTry;
        EXPECT_TRUE(l.won && l.tries <= 3) << l.Line();
    }
    EXPECT_GE(firstTry * 5, chapterOne * 4) << firstTry << " of " << chapterOne << " levels of chapter 1 won at the first try";
}

TEST(CampaignTest, Seed1) { PlayCampaign(1); }
#if !defined(__SANITIZE_ADDRESS__)
TEST(CampaignTest, Seed2) { PlayCampaign(2); }
TEST(CampaignTest, Seed3) { PlayCampaign(3); }
#endif

}  // namespace
