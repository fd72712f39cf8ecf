#pragma once
// Arena::ArenaAPI: the arena service (an asynchronous player-against-player match: the arena list,
// a rival, a match result). Each request gets its own receiver (UTools_StringCallback, tagged
// "getArenaList", "getArenaRival" or "submitArenaResult"), which hands the Java side's answer,
// unread, to the caller once and then goes. A request that could not be sent answers an absent
// text at once. A request whose answer never comes leaves its receiver in place.
#include <functional>
#include <optional>
#include <string>

#include "sdk/IArena.h"

namespace Arena {

class ArenaAPI {
public:
    using Callback = std::function<void(const std::optional<std::string>&)>;

    // ArenaEditor inside the editor, ArenaGP everywhere else; made on first use and kept until the
    // next reset.
    static IArena& Impl();

    static void getArenaList(Callback callback);
    static void getArenarRival(Callback callback);
    static void submitArenaResult(const std::string& rival_uid, const std::string& is_win,
                                  const std::string& my_srore, const std::string& rival_score, Callback callback);
};

}  // namespace Arena
