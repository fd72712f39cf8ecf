/*
 * Renders advert unit settings as readable text and as a JSON object, and cover settings as text.
 * The JSON carries the app key, which the text leaves out.
 */
#include "ads/module/AdDetail.h"

#include "framework/UNumberText.h"

namespace ads {

std::string AdDetail::ToString() const {
    return "广告平台[" + mAdPlat + "] " + "广告类型[" + AdTypeName(mAdUnitType) + "] " + "广告ID[" + mAdAppID + "] " +
           "广告单元[" + mAdUnitID + "] " + "日上限[" + std::to_string(mAdUnitLimit) + "] " + "ECPM[" +
           UNumberText::FormatFloat(mAdUnitECPM) + "] ";
}

nlohmann::ordered_json AdDetail::toJson(AdType poolType) const {
    // The ECPM goes out in its shortest float text (1.1, not 1.100000023841858).
    double ecpm = 0;
    UNumberText::ParseDouble(UNumberText::FormatFloat(mAdUnitECPM), ecpm);
    // An ordered object keeps its keys in insertion order, so the assignments below fix the order
    // of the fields in the output.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["channel"] = mAdPlat;
    j["ecpm"] = ecpm;
    j["limit"] = mAdUnitLimit;
    j["unitType"] = ToInt(mAdUnitType);
    j["appId"] = mAdAppID;
    j["appKey"] = mAdAppKey;
    j["unit"] = mAdUnitID;
    // The pool comes from the caller and may differ from the unit's own type, so both are written.
    j["pool"] = ToInt(poolType);
    return j;
}

std::string AdCoverParam::ToString() const {
    return "位置[" + std::to_string(position) + "] " + "概率[" + std::to_string(mPushRate) + "] " + "日限定次数[" +
           std::to_string(maxPlayTimeOneDay) + "] ";
}

}  // namespace ads
