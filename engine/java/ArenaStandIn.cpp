/*
 * Defines the Java arena class, whose methods record each call and may then post a prepared answer
 * to the receiver named in the arguments. SetAnswer fills a map keyed by method name, and each
 * call looks up its own name there, so an answer set after Define still takes effect. A reset
 * drops both the answers and the records.
 */
#include "engine/java/ArenaStandIn.h"

#include <map>
#include <mutex>

#include "engine/core/Messages.h"
#include "engine/core/ResetRegistry.h"
#include "engine/java/StandInRecords.h"

namespace engine {
namespace {

struct State {
    StandInRecords records{ArenaStandIn::kClass};
    std::mutex lock;
    std::map<std::string, std::string> answers;
};

State& S() {
    static State state;
    return state;
}

ENGINE_ON_RESET(ArenaStandIn) {
    S().records.Clear();
    std::lock_guard guard(S().lock);
    S().answers.clear();
}

}  // namespace

void ArenaStandIn::SetAnswer(const std::string& method, std::optional<std::string> answer) {
    std::lock_guard guard(S().lock);
    if (answer) S().answers[method] = std::move(*answer);
    else S().answers.erase(method);
}

std::vector<JavaCall> ArenaStandIn::records(std::string_view method) { return S().records.All(method); }

void ArenaStandIn::Install() { JavaSide::AddInstaller(kClass, &ArenaStandIn::Define); }

void ArenaStandIn::Uninstall() {
    JavaSide::RemoveInstaller(kClass);
    JavaSide::RemoveClass(kClass);
}

void ArenaStandIn::Define() {
    JavaSide::ClassBuilder arena = JavaSide::DefineClass(kClass);
    for (const char* method : {"getArenaList", "getArenaRival", "submitArenaResult"}) {
        std::string name = method;
        arena.Static(name, [name](const JavaArgs& args) {
            S().records.Add(name, args);
            std::optional<std::string> answer;
            {
                // Copied under the lock, and left in the map to serve the next call too.
                std::lock_guard guard(S().lock);
                if (auto it = S().answers.find(name); it != S().answers.end()) answer = it->second;
            }
            // With five arguments the receiver is the one at index 4. The empty test keeps size()
            // - 1 from wrapping round to a huge index.
            std::string receiver = args.empty() ? std::string() : args.Text(args.size() - 1);
            if (answer && !receiver.empty()) Messages::Post(receiver, "OnResult", *answer);
        });
    }
}

}  // namespace engine
