#pragma once
// UserDataManager: the player's name, head icon and title for the idle restaurant and the profile.
// Stored record: "UserHeadIcon" (int, head icon index, 1 when absent).
#include <functional>
#include <string>

#include "framework/TavroInstanceEasy.h"

class UserDataManager : public TavroInstanceEasy<UserDataManager> {
public:
    // Where the nickname comes from: the SDK's user layer, linked by the boot (the SDK room sits
    // above the game data); "" while unlinked.
    static inline std::function<std::string()> nickNameSource;

    std::string UserName() const;
    // Always the same title.
    std::string UserRank() const { return "四海大亨"; }
    int UserHead() const;
    void SetUserHead(int headStr);
};
