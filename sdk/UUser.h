#pragma once
// USDKUtils::UUser: the SDK's user layer (stand-in): the player's nickname as the SDK holds it.
#include <string>

namespace USDKUtils {

class UUser {
public:
    static const std::string& NickName();
    static void SetNickName(std::string name);
};

}  // namespace USDKUtils
