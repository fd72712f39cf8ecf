#pragma once
// AutoRankDataManager: the idle ranking's table data (stand-in): the random player names and
// the ranking tiers' rewards.
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "framework/TavroInstanceEasy.h"

class AutoRankDataManager : public TavroInstanceEasy<AutoRankDataManager> {
public:
    // Loads the names from the text resource "data/name/Name", one per line (blank lines and
    // surrounding white space left out); a missing resource logs and leaves the list empty.
    void ReadLoaclName();
    // Parses the base config's autoRewardStr into rewardData, one list per tier.
    void ParseRewardData();

    static constexpr const char* kNamePath = "data/name/Name";

    std::vector<std::string> nameList;
    std::vector<std::vector<ACBirthRewadData>> rewardData;
};
