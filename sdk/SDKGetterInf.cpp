/*
 * Passes game values from the main thread to Java's query thread without a lock. Refresh fills a
 * new Snapshot and swaps it in with one atomic store; the query methods load the current pointer
 * and build their answer from that object alone. A published snapshot is never modified, and a
 * reader's shared_ptr keeps it alive after a newer one replaces it.
 */
#include "sdk/SDKGetterInf.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "sdk/KVXSDK.h"
#include "sdk/SDKCallback.h"

namespace {

// Starts with a default snapshot, so a query before the first Refresh reads zeros and an empty
// text instead of a null pointer.
std::atomic<std::shared_ptr<const SDKGetterInf::Snapshot>>& Published() {
    static std::atomic<std::shared_ptr<const SDKGetterInf::Snapshot>> published{
        std::make_shared<const SDKGetterInf::Snapshot>()};
    return published;
}

// Publishes a fresh default snapshot rather than null, which keeps Current() non-null across a
// reset.
ENGINE_ON_RESET(SDKGetterInf) { Published().store(std::make_shared<const SDKGetterInf::Snapshot>()); }

}  // namespace

SDKGetterInf::SDKGetterInf() : engine::JavaProxy(kInterface) {
    engine::Debug::LogError("SDKGetterInf Init");
    Answer("getUserData", [this](const engine::JavaArgs&) { return getUserData(); });
    Answer("GetActivityNeedDataJson", [this](const engine::JavaArgs&) { return GetActivityNeedDataJson(); });
}

std::shared_ptr<const SDKGetterInf::Snapshot> SDKGetterInf::Current() { return Published().load(); }

void SDKGetterInf::Refresh() {
    auto next = std::make_shared<Snapshot>();
    // Without a callback object the score, level and user data keep their defaults, while the paid
    // totals below are still filled in.
    if (SDKCallback* callback = KVXSDK::mInf()) {
        next->hasCallback = true;
        next->userData = callback->GetUserData();
        next->score = callback->GetMaxScore();
        next->level = callback->GetGameLevel(true);
    }
    next->dayCharge = KVXSDK::TodayPay();
    next->totalPrice = KVXSDK::TotalPay();
    Published().store(std::move(next));
}

std::string SDKGetterInf::getUserData() const {
    engine::Debug::LogError("SDKGetterInf getUserData");
    return Current()->userData;
}

std::string SDKGetterInf::GetActivityNeedDataJson() const {
    engine::Debug::LogError("SDKGetterInf GetActivityNeedData");
    // Loaded once, so all five members come from the same Refresh even if the main thread
    // publishes another meanwhile.
    std::shared_ptr<const Snapshot> now = Current();
    // ordered_json writes the members in the order they are added here; plain nlohmann::json would
    // sort them by key.
    nlohmann::ordered_json answer;
    answer["score"] = now->score;
    answer["dropCount"] = now->userData;
    answer["level"] = now->level;
    answer["dayCharge"] = now->dayCharge;
    answer["totalPrice"] = now->totalPrice;
    // Answered on Java's thread: a text that is no valid UTF-8 is replaced, never thrown on.
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
