#pragma once
// UDataFailure: why a configuration table was dropped: a message and the place it was found
// (the "trace" of the second error line).
#include <string>

struct UDataFailure {
    std::string message;
    std::string trace;
    bool failed() const { return !message.empty(); }
};
