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
#include <functional>
#include <string>

#include "sdk/URankData.h"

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

    // ---- the rank list
    // A score at or above today's best is saved (SaveScore) and handed to the rank service.
    static void HandlePlayerScoreOnGameOver(int32_t score);
    // Starts a new empty answer, keeps `callback` (replacing the earlier one) and asks the bridge
    // component for the rank; nothing without the component.
    static void GetGameRank(std::function<void(const URankData&)> callback);
    // Reads a rank answer into mData and hands it to the kept callback. An empty answer ends there.
    // Otherwise, when "status" is "1", "data" gives "time" (seconds left, "" when no number),
    // "count" ("100000+" when unreadable), "images", "myrank" {"score", "rank"} as the player's own
    // line "我" (missing: today's best goes to HandlePlayerScoreOnGameOver instead) and "rank"
    // [{"uid", "nickname", "score", "rank"}]. A member or line of the wrong kind is logged and left
    // at its default; an answer that does not parse logs "allRankJson error." and stops reading.
    // The callback hears every answer but the empty one, with what was read.
    static void OnGotRankData(const std::string& data);
    // The answer being read, and the callback kept by GetGameRank.
    static URankData& mData();
    static std::function<void(const URankData&)>& OnGotRankDataCB();
};
