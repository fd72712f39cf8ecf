// The campaign played whole by the campaign player on several seeds (default 1-10, or the seeds
// given as arguments): each run's table (tries, stars, score and coins per level, the chapter
// ends) and its wall time, then one summary line per seed. Reported, never asserted.
//
//   build/test/bench/campaign_bench [--last LEVEL] [--resources DIR] [SEED...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/autoplay/CampaignPlayer.h"
#include "engine/testing/Harness.h"

int main(int argc, char** argv) {
    int last = 130;
    std::string resources;  // the game's own by default
    std::vector<uint64_t> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--last" && i + 1 < argc) last = std::atoi(argv[++i]);
        else if (arg == "--resources" && i + 1 < argc) resources = argv[++i];
        else seeds.push_back(std::strtoull(argv[i], nullptr, 10));
    }
    if (seeds.empty())
        for (uint64_t s = 1; s <= 10; ++s) seeds.push_back(s);
    std::vector<std::string> summaries;
    for (uint64_t seed : seeds) {
        const auto start = std::chrono::steady_clock::now();
        autoplay::CampaignResult r;
        {
            engine::testkit::Harness h(resources);
            r = autoplay::CampaignPlayer(h, {.seed = seed, .lastLevel = last}).Run();
            if (!r.finished && std::getenv("CAMPAIGN_LOG")) {
                const size_t n = h.log.entries.size();
                for (size_t i = n > 40 ? n - 40 : 0; i < n; ++i) std::printf("log: %s\n", h.log.entries[i].text.c_str());
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("---- seed %llu\n%s", static_cast<unsigned long long>(seed), r.Table().c_str());
        char time[64];
        std::snprintf(time, sizeof time, " (%.1f s)", wall);
        summaries.push_back(r.Summary() + time);
        std::printf("%s\n", summaries.back().c_str());
        std::fflush(stdout);
    }
    std::puts("---- summary");
    for (const std::string& line : summaries) std::puts(line.c_str());
    return 0;
}
