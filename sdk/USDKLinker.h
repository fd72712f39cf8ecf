#pragma once
// USDKLinker: the SDK link settings of the build (stand-in until the SDK bridge proper exists):
// the app id and whether this is the Google Play build. Never null; tests set the fields.
#include <cstdint>

#include "framework/TavroInstanceEasy.h"

class USDKLinker : public TavroInstanceEasy<USDKLinker> {
public:
    bool isGPGame = false;
    int32_t appId = 0;
};
