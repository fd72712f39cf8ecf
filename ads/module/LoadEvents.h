#pragma once
// LoadEvents: the receiver of the Java side's advert events, a component on the kept object
// "__dynamic_event__" (the name the platform is given). Each message method takes the event text
// (EventData) and raises the matching event, with the position recorded when the unit was last
// shown (0 when it was not shown in this run). With no handler on the event the text is not
// even read.
//
//   "onLoadSuccess" / "onLoadFail"  -> LoadResultEvent(success, data)
//   "onStartShow"                   -> ShowEvent(position, data)
//   "onClose"                       -> CloseEvent(position, data)
//   "onPlaySuccess" / "onPlayFail"  -> PlayResultEvent(success, position, data)
#include <string>

#include "ads/module/AdEvent.h"
#include "ads/module/EventData.h"
#include "engine/core/Component.h"

namespace ads {

class LoadEvents : public engine::Component {
public:
    static constexpr const char* kObjectName = "__dynamic_event__";

    static inline AdEvent<bool, const EventData&> LoadResultEvent{"LoadResultEvent"};
    static inline AdEvent<int, const EventData&> ShowEvent{"ShowEvent"};
    static inline AdEvent<int, const EventData&> CloseEvent{"CloseEvent"};
    static inline AdEvent<bool, int, const EventData&> PlayResultEvent{"PlayResultEvent"};

    // Makes the kept receiver object; the one already there when it exists.
    static LoadEvents* Create();

    void onLoadSuccess(const std::string& text);
    void onLoadFail(const std::string& text);
    void onStartShow(const std::string& text);
    void onClose(const std::string& text);
    void onPlaySuccess(const std::string& text);
    void onPlayFail(const std::string& text);
};

}  // namespace ads
