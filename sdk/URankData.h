#pragma once
// One answer of the daily best-score rank: the time left, the players counted, the banner image,
// the player's own line and the lines of the list, as URank::OnGotRankData reads them.
#include <cstdint>
#include <string>
#include <vector>

// One line of the rank.
struct URankUser {
    std::string nickName = "--";
    std::string userId;
    std::string score = "0";
    int32_t rank = 0;
    bool mySelf = false;

    // "nickName:" nickName " userId:" userId " rank:" rank " score:" score, to the engine log.
    void LogShow() const;
};

struct URankData {
    std::string overTime;  // the time left, as URank::GetTimeFormatStr writes it
    std::string userCount;
    std::string imageUrl;
    URankUser mSelf;
    std::vector<URankUser> rankUsers;
};
