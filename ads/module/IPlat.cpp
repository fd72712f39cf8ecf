/*
 * Builds the JSON object that describes one unit to the Java side; ordered_json keeps the keys in
 * the order they are written here.
 */
#include "ads/module/IPlat.h"

namespace ads {

nlohmann::ordered_json IPlat::ToJson(AdType poolType, const AdDetail& detail) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["channel"] = detail.mAdPlat;
    j["type"] = ToInt(detail.mAdUnitType);
    j["appId"] = detail.mAdAppID;
    j["appKey"] = detail.mAdAppKey;
    j["unit"] = detail.mAdUnitID;
    j["bottom"] = detail.bottom;
    j["bgColor"] = detail.bgColor ? nlohmann::ordered_json(*detail.bgColor) : nlohmann::ordered_json(nullptr);
    // A lone offset is left out: both keys are written or neither.
    if (detail.offsetX && detail.offsetY) {
        j["offsetX"] = *detail.offsetX;
        j["offsetY"] = *detail.offsetY;
    }
    j["revert"] = detail.toJson(poolType);
    return j;
}

}  // namespace ads
