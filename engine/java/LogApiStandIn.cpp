#include "engine/java/LogApiStandIn.h"

#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/java/JavaSide.h"

namespace engine {
namespace {

constexpr const char* kSetters[] = {
    "setDeathScore", "setDeathDistance", "setDeathRoadName", "setDeathRevieveCount", "setDeathItemCosts",
    "setDeathDiamondNum", "setDeathResult", "setDeathItems", "setDeathGameStar", "setDeathCoinCollection",
    "setDeathGameTime", "setDeathPath", "setDeathHeroId", "setConsumeItemId", "setConsumeDistance",
    "setConsumeMaxLevel", "setConsumeCardNum", "setConsumeDiamondNum", "setConsumePath", "setConsumeHeroId",
    "setChargeMoney", "setChargeMaxLevel", "setChargeId", "setChargeLevel", "setChargePath", "setChargeHeroId",
    "setPageType", "setPageFrom", "setPageTo", "setPageRemark"};

struct State {
    std::mutex lock;
    std::optional<LogApiStandIn::Record> open;
    std::vector<LogApiStandIn::Record> sent;
};

State& S() {
    static State state;
    return state;
}

ENGINE_ON_RESET(LogApiStandIn) {
    std::lock_guard guard(S().lock);
    S().open.reset();
    S().sent.clear();
}

}  // namespace

JavaValue LogApiStandIn::Record::Field(const std::string& method) const {
    for (const auto& [name, value] : fields)
        if (name == method) return value;
    return {};
}

std::vector<LogApiStandIn::Record> LogApiStandIn::records() {
    std::lock_guard guard(S().lock);
    return S().sent;
}

void LogApiStandIn::Install() { JavaSide::AddInstaller(kClass, &LogApiStandIn::Define); }

void LogApiStandIn::Uninstall() {
    JavaSide::RemoveInstaller(kClass);
    JavaSide::RemoveClass(kClass);
}

void LogApiStandIn::Define() {
    JavaSide::ClassBuilder log = JavaSide::DefineClass(kClass);
    log.Static("initLogT", [](const JavaArgs& args) {
        std::lock_guard guard(S().lock);
        S().open = Record{args.Int(0), {}};
    });
    log.Static("sendLog", [](const JavaArgs& args) {
        std::lock_guard guard(S().lock);
        if (!S().open || S().open->kind != args.Int(0)) {
            Debug::LogWarning("LogAPI: sendLog(" + std::to_string(args.Int(0)) + ") without its initLogT");
            return;
        }
        S().sent.push_back(std::move(*S().open));
        S().open.reset();
    });
    for (const char* setter : kSetters) {
        std::string name = setter;
        log.Static(name, [name](const JavaArgs& args) {
            std::lock_guard guard(S().lock);
            if (S().open) S().open->fields.emplace_back(name, args[0]);
        });
    }
}

}  // namespace engine
