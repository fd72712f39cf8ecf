/*
 * Reads an event's JSON text into an EventData: the unit's fields come from the nested "revert"
 * object, the code and message from the top level.
 */
#include "ads/module/EventData.h"

#include <nlohmann/json.hpp>

#include "ads/module/JsonExtension.h"
#include "engine/core/JsonInput.h"

namespace ads {

EventData EventData::Parse(const std::string& text) {
    using J = JsonExtension;
    EventData data;
    if (text.empty()) return data;
    auto json = engine::ParseJson(text, "EventData");
    if (!json.is_object()) return data;
    if (const auto* revert = J::optJson(&json, "revert")) {
        data.channel = J::optString(revert, "channel", "");
        data.unit = J::optString(revert, "unit", "");
        // The default -1 is AdType::Null, so an echo without a type names no advert kind.
        data.type = static_cast<AdType>(J::optInt(revert, "unitType", -1));
        data.poolType = static_cast<AdType>(J::optInt(revert, "pool", -1));
    }
    data.code = J::optInt(&json, "code", 0);
    data.message = J::optString(&json, "msg", "");
    return data;
}

}  // namespace ads
