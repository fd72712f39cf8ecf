#pragma once
// UserJudgeManager: the score of a non-paying player's likelihood to spend, from 1 to 40, moved by
// score events (charge-button clicks, purchases, closed offers, videos, logins). The offer logic
// pushes gifts by it, the result screen offers videos by it, the advert layer asks whether the
// player pays. The server sets the starting values through InitUser.
//
// Stored: "UserBounceAbility" (float, 0 before the first change, then always 1..40); reads
// "RecordLoginDay" (consecutive login days, kept by the boot).
#include "data/EnumManager.h"
#include "framework/TavroInstanceEasy.h"

class UserJudgeManager : public TavroInstanceEasy<UserJudgeManager> {
public:
    bool isPayUser = false;
    int VideoUserScore = 0;
    static constexpr int MaxSecore = 40;

    bool IsPayUser() const { return isPayUser; }
    // The stored score; 0 before the first change.
    float BounceAbility() const;
    // The score is below VideoUserScore and the player does not pay.
    bool IsVideoUser() const;

    // Sets the payer flag; a non-paying player's score is seeded with baseScore (only while it is
    // still 0) and VideoUserScore set. A paying player keeps everything else.
    void InitUser(bool payUser, int baseScore, int videoUserScore);
    // Applies an event (nothing for a paying player): with baseScore 0 the event's delta is added,
    // otherwise a score still at 0 becomes baseScore; the result is clamped to 1..40 and stored.
    void CalculateAbility(EnumManager::FixBouncePos fixPos, float baseScore);
    // The fixed delta of events 1-12 (1 for the login streak); 0 otherwise.
    static int GetFixScore(EnumManager::FixBouncePos fixPos);
    // One chance in two while the player is a video user.
    bool IsVideoShow() const;
    // Developer view: adds score to the stored score, kept within 1..100.
    void TestCalculateAbility(float score);
};
