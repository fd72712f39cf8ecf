#pragma once
// UserDataManager: the player's name, head icon and title for the idle restaurant and the profile.
// Stored record: "UserHeadIcon" (int, head icon index, 1 when absent).
#include <string>

#include "framework/TavroInstanceEasy.h"

class UserDataManager : public TavroInstanceEasy<UserDataManager> {
public:
    // The nickname the SDK's user layer holds (DataLinks::NickName); "" without one.
    std::string UserName() const;
    // Always the same title.
    std::string UserRank() const { return "四海大亨"; }
    int UserHead() const;
    void SetUserHead(int headStr);
};
