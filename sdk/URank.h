#pragma once
// URank: the daily best score and distance and their all-time maxima, kept in the settings store.
// The daily bests reset when the stored day of the month differs from today's (so a best from the
// same day number of another month stays). Stored values are scrambled texts; one that does not
// decode to a number reads 0 with a log line. Main thread only.
//
//   "highestScoreDay"              int, day of the month of the last reset or new best score
//   "highestScore", "highestDistance"   scrambled decimal text through the settings gate
//   "highestScore_keep" / "highestDistance_keep" + device id   scrambled float text, straight in
//                                  the engine's settings store under the scrambled key
#include <cstdint>
#include <string>

class URank {
public:
    // Read at the SDK start.
    static void Initialize() { Read(); }
    static void Read();
    // A score above today's best becomes the new best (true, logged "New Record: "); the
    // all-time maximum is raised whenever the score is above it.
    static bool SaveScore(int32_t score);
    // A distance above today's best becomes the new best (true); only a distance that does not beat
    // it may raise the all-time maximum. The day is not stored.
    static bool SaveDistance(int32_t dis);

    static float MaxScore();
    static void SetMaxScore(float value);
    static float MaxDistance();
    static void SetMaxDistance(float value);

    static int32_t highestScore();
    static int32_t highestDistance();

    // Below 60 s ""; otherwise days "天" hours "时" minutes "分" (1天1时1分, 0天1时0分).
    static std::string GetTimeFormatStr(int64_t seconds);
};
