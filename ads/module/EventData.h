#pragma once
// EventData: one advert event from the Java side, read from its text:
//   {"revert": {"channel", "unit", "unitType", "pool", ...}, "code": int, "msg": text}
// "revert" is the unit object the module sent with the unit (AdDetail::toJson). Without a
// "revert" object the record has type and pool 0 and no channel or unit; a text that is empty or
// no JSON object gives code 0, type and pool 0, and no channel, unit or message.
#include <optional>
#include <string>

#include "ads/module/AdType.h"

namespace ads {

struct EventData {
    std::optional<std::string> channel;
    std::optional<std::string> unit;
    AdType type = AdType::AD;
    AdType poolType = AdType::AD;
    int code = 0;
    std::optional<std::string> message;

    static EventData Parse(const std::string& text);
    // The channel, or "" when there is none.
    std::string channelText() const { return channel.value_or(""); }
    std::string unitText() const { return unit.value_or(""); }
};

}  // namespace ads
