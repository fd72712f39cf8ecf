#pragma once
// USDKUtils::UServerData: the publisher server's named parameters as the game reads them.
//
// The parameters arrive with the package list (a JSON object with "status" and a "param" object,
// UPellary::onGotPackageListData); every value is kept as text. Until a list arrives, and when
// none ever does, every read answers the caller's default.
//
// Reads: inside the editor they look at this class's own map; on a device they are the KVXSDK
// reads of the same type (the Java remote configuration first, then the package list, then the
// default). Conversions: I and F a decimal number (surrounding blanks and a '+' allowed), B a
// decimal integer that is true when above 0, S the stored text as it is (also when empty).
// A value that does not convert gives the default; nothing here fails.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace USDKUtils {

class UServerData {
public:
    static int32_t GetServerParamI(const std::string& key, int32_t deaultVal);
    static std::string GetServerParamS(const std::string& key, const std::string& defaultVal);
    static bool GetServerParamB(const std::string& key, bool defaultVal);
    static float GetServerParamF(const std::string& key, float deaultVal);

    // ---- stores (process-wide; only a process reset clears them)
    // The parameters of the valid package lists ("status" 1 or more) as parsed by the bridge.
    static std::map<std::string, std::string>& serverDynamicData();
    // The whole text of the last valid package list.
    static std::string& serverControlData();
    // Purchases in coins or diamonds ask the player first. Off until the SDK start turns it on;
    // then the last list carrying "showConfigDialog" (else "isShowCostConfirm") decides.
    static bool isNeedCurrencyConfirm;
    // The list's "channelIcon" switch.
    static bool isOpenChannelIcon;

    // ---- conversions shared with the package-list readers
    // A whole decimal number in the int range; blanks around it and a leading '+' allowed.
    static std::optional<int32_t> ToInt(std::string_view text);
    static std::optional<float> ToFloat(std::string_view text);
    // A parameter value as text: a text as it is, an object or list as its JSON text, a boolean as
    // "True" / "False", a number as its digits. Null has no text form.
    static std::optional<std::string> ValueText(const nlohmann::json& value);

    // ---- scripting: sets or removes one parameter of the editor map (the one the reads use inside
    // the editor; a device reads KVXSDK's map).
    static void SetServerParam(const std::string& key, std::string value);
    static void RemoveServerParam(const std::string& key);
};

}  // namespace USDKUtils
