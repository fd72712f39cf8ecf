#pragma once
// ServerPushData: the parsed score sections of the automatic offers, each a [low, high] pair: the
// score sections, the popup probabilities at their ends and the paid-pack probabilities at their
// ends (percent). Empty when made; the offer logic fills them at start-up.
#include <array>
#include <vector>

struct ServerPushData {
    std::vector<std::array<int, 2>> userBounceSection;
    std::vector<std::array<int, 2>> userAllProSection;
    std::vector<std::array<int, 2>> userBounceChargePro;
};
