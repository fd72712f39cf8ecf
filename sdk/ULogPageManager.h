#pragma once
// ULogPageManager: the publisher's page-log manager (stand-in); only its generation flag for now.
#include <cstdint>

class ULogPageManager {
public:
    // 1 when the SDK of the newer generation is in use (0 at start and after a test reset).
    static int32_t isNewSDK;
};
