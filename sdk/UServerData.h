#pragma once
// USDKUtils::UServerData: the publisher server's named parameters (stand-in until the SDK's
// server parameters are built): the values the server delivered, set by the bridge or a test.
#include <cstdint>
#include <map>
#include <string>

namespace USDKUtils {

class UServerData {
public:
    // The parameter as an int: defaultValue when absent or not a whole decimal number in the
    // int range (surrounding blanks allowed).
    static int32_t GetServerParamI(const std::string& key, int32_t defaultValue);
    // The parameter's text; defaultValue when absent.
    static std::string GetServerParamS(const std::string& key, const std::string& defaultValue);

    // ---- scripting
    static void SetServerParam(const std::string& key, std::string value);
    static void RemoveServerParam(const std::string& key);
};

}  // namespace USDKUtils
