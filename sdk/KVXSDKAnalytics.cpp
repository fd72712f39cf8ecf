// KVXSDK's analytics entries (the analytics wrapper's events and the user service's Facebook and
// group-page events), its local pushes and the more-games wall.
#include "engine/core/Log.h"
#include "engine/services/WallClock.h"
#include "sdk/KVXSDK.h"

namespace {

// Spells the flag out as a word, because std::to_string on a bool would give 1 or 0.
const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void KVXSDK::SendGPLog(const std::string& category, const std::string& action, const std::string& label) {
    // The pointer is fetched once into a local, so the null test and the call use the same one.
    if (auto* analytics = analys()) analytics->SendLog(category, action, label);
}

void KVXSDK::SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent) {
    engine::Debug::LogError("SendStreamEvent:" + eventName + ", " + param + ", " + Flag(newUserEvent));
    if (auto* analytics = analys()) analytics->SendStreamEvent(eventName, param, newUserEvent);
}

void KVXSDK::SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) {
    engine::Debug::LogError("SendStreamEventJson:" + eventName + ", " + json + ", " + Flag(newUserEvent));
    if (auto* analytics = analys()) analytics->SendStreamEventJson(eventName, json, newUserEvent);
}

void KVXSDK::SendViewCharges(const std::string& pageName, const std::vector<int>& ids) {
    if (auto* analytics = analys()) analytics->SendViewCharges(pageName, ids);
}

void KVXSDK::SendCallCharge(const std::string& pageName, int chargeId) {
    if (auto* analytics = analys()) analytics->SendCallCharge(pageName, chargeId);
}

void KVXSDK::SendChargeSuccess(const std::string& pageName, int chargeId) {
    if (auto* analytics = analys()) analytics->SendChargeSuccess(pageName, chargeId);
}

void KVXSDK::sendFBEvent(const std::string& eventName) {
    if (auto* account = user()) account->sendFBEvent(eventName);
}

void KVXSDK::sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& data) {
    if (auto* account = user()) account->sendFBEvent(eventName, data);
}

void KVXSDK::sendFBEvent(const std::string& eventName, double value) {
    if (auto* account = user()) account->sendFBEvent(eventName, value);
}

void KVXSDK::sendCompleLevelEvent(int level) {
    // The event data holds text on both sides, so the number is converted: level 12 goes out as
    // "fb_level" with "12".
    sendFBEvent("fb_mobile_level_achieved", std::map<std::string, std::string>{{"fb_level", std::to_string(level)}});
}

void KVXSDK::sendCompletedTutorialEvent() { sendFBEvent("fb_mobile_tutorial_completion"); }

void KVXSDK::sendJoinGroupPageShowLog() {
    if (auto* account = user()) account->sendJoinGroupPageShow();
}

// ---- local pushes

void KVXSDK::sendPushDelay(const std::string& title, const std::string& message, int64_t delayInSeconds,
                           std::function<void(int)> callback) {
    // Turns the delay into a point in time counted from the clock at this call, so 3600 asked for
    // at 10:00 becomes 11:00. A missing wrapper or an empty callback is then dealt with in
    // sendPushAtTime.
    sendPushAtTime(title, message, engine::WallClock::Now().AddSeconds(double(delayInSeconds)), std::move(callback));
}

void KVXSDK::sendPushAtTime(const std::string& title, const std::string& message, engine::DateTime time,
                            std::function<void(int)> callback) {
    if (auto* account = user()) {
        // The callback is moved only in this branch; the other one still owns it and can call it.
        account->sendPushAtTime(title, message, time, std::move(callback));
    } else if (callback) {
        callback(0);
    }
}

void KVXSDK::delPush(int id, std::function<void(int)> callback) {
    if (auto* account = user()) {
        // The wrapper takes ids as text, so the single id 7 goes out as "7", the same form as a
        // list of one.
        account->delPush(std::to_string(id), std::move(callback));
    } else if (callback) {
        callback(0);
    }
}

void KVXSDK::delPush(const std::vector<int>& ids, std::function<void(int)> callback) {
    auto* account = user();
    // An empty list is answered with 0 here even when the wrapper exists, so the wrapper is never
    // handed an empty id text from this overload.
    if (ids.empty() || !account) {
        if (callback) callback(0);
        return;
    }
    std::string joined;
    // The comma goes in front of each id but the first, told by whether the text is still empty:
    // 3, 5, 8 grows as "3", "3,5", "3,5,8".
    for (int id : ids) joined += (joined.empty() ? "" : ",") + std::to_string(id);
    account->delPush(joined, std::move(callback));
}

// ---- the more-games wall

bool KVXSDK::canShowMoreGame() {
    // The user wrapper serves here only as a sign that the start has run; the answer comes from
    // the advert wrapper. Testing it first also keeps push(), which makes its wrapper on first
    // use, from running too early.
    if (!user()) return false;
    AdvertWrapper* wrapper = push();
    // push() can still answer null after the guard above, when there is no factory to make the
    // wrapper.
    return wrapper && wrapper->canShowMoreGame();
}

void KVXSDK::startMoreGame() {
    if (!user()) return;
    if (AdvertWrapper* wrapper = push()) wrapper->startMoreGame();
}
