/*
 * Forwards framework calls to functions that other modules register at start-up. Get holds the
 * single shared table, and the other methods look up their link there on each call, so a link
 * filled later takes effect at once.
 */
#include "framework/FrameworkLinks.h"

FrameworkLinks::Links& FrameworkLinks::Get() {
    // Function-local so that the rooms' static initialisers may fill it in any order.
    static Links links;
    return links;
}

// The link is tested first because calling an empty std::function throws; the other calls do the
// same.
bool FrameworkLinks::PellaryPresent() { return Get().pellaryPresent && Get().pellaryPresent(); }

int32_t FrameworkLinks::PellaryAppId() { return Get().pellaryAppId ? Get().pellaryAppId() : 0; }

void FrameworkLinks::RecordErrorLog(const std::string& msg) {
    if (Get().recordErrorLog) Get().recordErrorLog(msg);
}

bool FrameworkLinks::IsTestChannel() { return Get().isTestChannel && Get().isTestChannel(); }

int32_t FrameworkLinks::IsNewSDK() { return Get().isNewSDK ? Get().isNewSDK() : 0; }

void FrameworkLinks::SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark) {
    if (Get().sendPageLog) Get().sendPageLog(isPage, from, to, mark);
}

int32_t FrameworkLinks::SceneRate() { return Get().sceneRate ? Get().sceneRate() : 0; }
