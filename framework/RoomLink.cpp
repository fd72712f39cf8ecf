/*
 * Passes a link check through and logs a missing link's name when first seen; an engine reset
 * empties the set of names.
 */
#include "framework/RoomLink.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace {

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

ENGINE_ON_RESET(RoomLinkReported) { Reported().clear(); }

}  // namespace

bool RoomLink::Present(bool linked, const char* name) {
    if (linked) return true;
    // insert gives true just for a new name.
    if (Reported().insert(name).second) engine::Debug::LogError(std::string(name) + " 未连接");
    return false;
}
