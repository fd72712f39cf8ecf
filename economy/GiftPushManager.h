#pragma once
// GiftPushManager: the automatic gift offers' targeting. For now it holds what the start-up hands
// over (ServerSupUI): the forced-offer levels and the score sections of the offers.
//
// Section texts: entries joined by ',', each two ints joined by '_' (low and high). The three
// texts are read in parallel, entry by entry.
#include <string>
#include <vector>

#include "data/ServerPushData.h"
#include "framework/TavroInstanceEasy.h"

class GiftPushManager : public TavroInstanceEasy<GiftPushManager> {
public:
    static constexpr int FIRST_ID = 20001;

    std::vector<int> mastBounceLevelID;
    ServerPushData serverPushData;

    // Replaces the forced-offer levels: one id, or ids joined by '_' (pieces that are not ints are
    // logged and left out).
    void GetMastBounceLevel(const std::string& levelIDStr);
    bool IsMastBounceGift(int levelID) const;
    // Appends the sections of the three texts, one entry index at a time. An index at which one of
    // the texts has no entry, or an entry that is not two ints, is logged and left out whole, so
    // the three lists stay aligned.
    void ParseBaseData(const std::string& userScoreSecStr, const std::string& userAllBouncePro,
                       const std::string& userChargeBouncePro);
};
