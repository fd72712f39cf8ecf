/*
 * Defines the Java advert class as a set of static methods that record each call and then answer,
 * either at once with a fixed value or through posted messages. Define wraps every method in the
 * same recording step. The configuration text, the name of the event receiver and the watched flag
 * sit in one shared State, which the setters and setEventObjName change and a reset puts back.
 * LoadAd and ShowAd read the receiver when they are called, so setEventObjName has to come before
 * them for their events to reach another object.
 */
#include "engine/java/AdApiStandIn.h"

#include <mutex>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/ResetRegistry.h"
#include "engine/java/StandInRecords.h"

namespace engine {
namespace {

constexpr const char* kDefaultEvents = "__dynamic_event__";

struct State {
    StandInRecords records{AdApiStandIn::kClass};
    std::mutex lock;
    std::string config = AdApiStandIn::DefaultConfig();
    std::string events = kDefaultEvents;
    bool watched = true;
};

State& S() {
    static State state;
    return state;
}

ENGINE_ON_RESET(AdApiStandIn) {
    S().records.Clear();
    std::lock_guard guard(S().lock);
    S().config = AdApiStandIn::DefaultConfig();
    S().events = kDefaultEvents;
    S().watched = true;
}

// Returns a copy, so callers post their messages without holding the lock.
std::string EventsObject() {
    std::lock_guard guard(S().lock);
    return S().events;
}

// An advert event echoing the unit's "revert", as the device's SDK sends it.
std::string Event(const nlohmann::json& unit, int code, const std::string& message) {
    // The key is always present: a unit that is no object, or has no "revert", gives null. The
    // contains test must come first, because operator[] on a const json must not be asked for a
    // missing key. For example, a unit {"revert":"a"} with code 0 and an empty message gives
    // {"code":0,"msg":"","revert":"a"}.
    nlohmann::json event = {{"revert", unit.is_object() && unit.contains("revert") ? unit["revert"] : nlohmann::json()},
                            {"code", code},
                            {"msg", message}};
    // With the replace handler, invalid UTF-8 in the echoed value becomes a replacement character;
    // the default handler would throw here.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LoadAd(const JavaArgs& args) {
    nlohmann::json units = ParseJson(args.Text(1), "AdAPIV2.LoadAd");
    if (!units.is_array()) return;
    // Read once, so the events of one call all go to the same object even if the receiver changes
    // meanwhile.
    const std::string to = EventsObject();
    for (const nlohmann::json& unit : units) Messages::Post(to, "onLoadSuccess", Event(unit, 0, ""));
}

void ShowAd(const JavaArgs& args) {
    nlohmann::json unit = ParseJson(args.Text(1), "AdAPIV2.ShowAd");
    bool watched;
    {
        // The guard must end before EventsObject is called: that takes the same non-recursive
        // mutex, and would deadlock if it were still held.
        std::lock_guard guard(S().lock);
        watched = S().watched;
    }
    const std::string to = EventsObject();
    Messages::Post(to, "onStartShow", Event(unit, 0, ""));
    if (watched) Messages::Post(to, "onPlaySuccess", Event(unit, 0, ""));
    else Messages::Post(to, "onPlayFail", Event(unit, 1, "closed early"));
    Messages::Post(to, "onClose", Event(unit, 0, ""));
}

}  // namespace

const char* AdApiStandIn::DefaultConfig() {
    return R"({"status":1,"data":[)"
           R"({"pool_type":1,"ad_detail":["standin|app|key|video_1|1|100|10"]},)"
           R"({"pool_type":0,"ad_detail":["standin|app|key|screen_1|0|100|5"]}],"coverParam":[]})";
}

void AdApiStandIn::SetConfig(std::string json) {
    std::lock_guard guard(S().lock);
    S().config = std::move(json);
}

void AdApiStandIn::SetWatched(bool watched) {
    std::lock_guard guard(S().lock);
    S().watched = watched;
}

std::vector<JavaCall> AdApiStandIn::records(std::string_view method) { return S().records.All(method); }

void AdApiStandIn::Install() { JavaSide::AddInstaller(kClass, &AdApiStandIn::Define); }

void AdApiStandIn::Uninstall() {
    JavaSide::RemoveInstaller(kClass);
    JavaSide::RemoveClass(kClass);
}

void AdApiStandIn::Define() {
    JavaSide::ClassBuilder api = JavaSide::DefineClass(kClass);
    // The outer lambda may hold api by reference because it is used only inside Define. The inner
    // one outlives Define, so it keeps its own copies of the name and the answer. The call is
    // recorded before the answer runs, so it is listed even if the answer throws.
    auto recorded = [&api](const char* method, JavaMethod answer) {
        std::string name = method;
        api.Static(name, [name, answer](const JavaArgs& args) {
            S().records.Add(name, args);
            return answer(args);
        });
    };
    recorded("hasAdType", JavaMethod::Returning(true));
    recorded("checkIsVIP", JavaMethod::Returning(false));
    recorded("isBannerShown", JavaMethod::Returning(false));
    recorded("getBannerHeight", JavaMethod::Returning(0));
    recorded("getDefaultAdConfig", JavaMethod::Returning(std::string()));
    recorded("getAdConfig", JavaMethod([](const JavaArgs& args) {
                 std::string config;
                 {
                     std::lock_guard guard(S().lock);
                     config = S().config;
                 }
                 Messages::Post(args.Text(0), args.Text(1), config);
             }));
    recorded("setEventObjName", JavaMethod([](const JavaArgs& args) {
                 std::lock_guard guard(S().lock);
                 S().events = args.Text(0);
             }));
    recorded("LoadAd", JavaMethod(&LoadAd));
    recorded("ShowAd", JavaMethod(&ShowAd));
    for (const char* method : {"sendLTLog", "sendFirebaseLog", "sendFacebookLog", "log", "hideBanner", "CloseFloatIcon"})
        recorded(method, JavaMethod::Returning({}));
}

}  // namespace engine
