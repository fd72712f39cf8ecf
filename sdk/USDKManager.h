#pragma once
// USDKManager: the scene's SDK manager (stand-in, made on first use): the build's channel symbol
// ("ios" on iOS builds, "" when none).
#include <string>

#include "framework/TavroInstanceEasy.h"

class USDKManager : public TavroInstanceEasy<USDKManager> {
public:
    std::string scriptDefineSymbol;
};
