#pragma once
// LoaderManager: drives the preloading. Started once the configuration is parsed; it then
// reacts to the Java side's load, play, show and close events and reloads pools after every
// load answer, load timeout, close and 60-second retry. Main thread only (timers queue their
// actions on Handler).
//
// A load pass (startLoad) asks the loader whether the pool needs more units and which; the units
// chosen go to the platform in one call, each with a 60 s load timeout. A pool with nothing to
// load retries 60 s later; at most one such retry waits per pool.
#include <functional>
#include <string>

#include "ads/module/AdDetail.h"
#include "ads/module/AdType.h"
#include "ads/module/EventData.h"
#include "ads/module/ILoader.h"
#include "ads/module/LogHelper.h"

namespace ads {

class LoaderManager {
public:
    static constexpr int kLoadTimeoutMs = 60000;
    static constexpr int kRetryMs = 60000;

    // Observers; nothing in the game sets them.
    static inline std::function<void(AdType, const AdDetail&)> LoadAdEvent;
    static inline std::function<void(const std::string&)> LogEvent;

    // Registers the event handlers (load result, play result, show, close) and starts a pass for
    // every pool type 0..8. Later calls do nothing.
    static void startInit();
    static void startLoad(AdType poolType, const std::string& tag);
    // The pool's ready unit with the highest ECPM, or null.
    static AdDetailPtr getReadyAd(AdType poolType);
    static void removeReady(AdType poolType, const AdDetailPtr& unit);
    static ILoader& mLoader();

    // Event handlers.
    static void OnLoadResult(bool success, const EventData& item);
    static void OnPlayResult(bool success, int position, const EventData& item);
    static void OnShow(int position, const EventData& item);
    static void OnClose(int position, const EventData& item);

    // Load timeouts waiting, and whether a 60 s retry waits for the pool.
    static int PendingLoadTimeouts();
    static bool HasPendingRetry(AdType poolType);

    // A preload log line: to LogEvent when set, and to LogHelper.
    static void Log(const std::string& text);
    template <class A0, class... A> static void Log(std::string_view format, const A0& first, const A&... rest) {
        Log(LogHelper::Format(format, {LogHelper::Text(first), LogHelper::Text(rest)...}));
    }
};

}  // namespace ads
