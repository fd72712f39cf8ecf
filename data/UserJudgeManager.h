#pragma once
// UserJudgeManager: the player score that decides automatic offers. For now it answers as for a
// player who has never paid; the score itself joins with the server parameters.
#include "framework/TavroInstanceEasy.h"

class UserJudgeManager : public TavroInstanceEasy<UserJudgeManager> {
public:
    bool isPayUser = false;
    // The player made a real-money purchase.
    bool IsPayUser() const { return isPayUser; }
};
