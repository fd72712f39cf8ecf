#pragma once
// USDKUtils::UUser: the game's facade for the account: user id, nickname and its change. Each
// member forwards to the bridge component (UPellary::Instance); without it the id and nickname
// read "" and a change answers (false, "").
#include <functional>
#include <string>

namespace USDKUtils {

class UUser {
public:
    static std::string UID();
    static std::string NickName();
    static bool IsNicknameMofifed();
    // The account service's verdict and reply reach `callback` (which may be empty); the name is
    // the caller's to check.
    static void UpdateNickName(const std::string& nickName, const std::string& phoneNum,
                               std::function<void(bool, const std::string&)> callback);

    // Test seam: NickName answers `name` until the next reset, whatever the platform says.
    static void SetNickName(std::string name);
};

}  // namespace USDKUtils
