#pragma once
// UPellary: the publisher SDK facade's scene component (stand-in). Instance is the cached one
// while alive, else the first active one in the loaded scenes, else null: a scene without one
// means "no SDK facade", which callers test for.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/USingletonMono.h"

class UPellary : public USingletonMono<UPellary> {
public:
    // The app id of the link settings (USDKLinker).
    int32_t appId() const;
    // Takes one error text (condition + "=>" + stack trace) for the publisher's error log. The
    // publisher's side does nothing with it; the stand-in keeps the texts for tests.
    void recordErrorLog(const std::string& msg);

    std::vector<std::string> recordedErrors;
};
