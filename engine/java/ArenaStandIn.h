#pragma once
// The stand-in of the publisher's arena class "com.games.gp.sdks.account.ArenaManager":
// "getArenaList"(receiver), "getArenaRival"(receiver) and "submitArenaResult"(rival, win, my
// score, rival score, receiver) are recorded; a method given an answer (SetAnswer) sends it as
// "OnResult" to the receiver named last, as a message, each time it is called; without one nothing
// answers. Installed as the other stand-ins are (engine/java/PaymentStandIn.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaSide.h"
#include "engine/java/StandInScope.h"

namespace engine {

class ArenaStandIn {
public:
    static constexpr const char* kClass = "com.games.gp.sdks.account.ArenaManager";

    // The answer of a Java method from now on; nullopt: none (the default).
    static void SetAnswer(const std::string& method, std::optional<std::string> answer);
    static std::vector<JavaCall> records(std::string_view method = {});

    static void Install();
    static void Uninstall();
    using Scope = StandInScope<ArenaStandIn>;
    static void Define();
};

}  // namespace engine
