/*
 * Keeps a component's handlers for Java messages in a small list, found by linear search on the
 * method name, so a name has at most one entry.
 */
#include "engine/java/JavaReceiver.h"

#include <algorithm>

namespace engine {

void JavaReceiver::OnJavaMessage(std::string method, Handler handler) {
    auto it = std::find_if(javaHandlers_.begin(), javaHandlers_.end(),
                           [&](const auto& entry) { return entry.first == method; });
    // Empty handlers are not stored, so when ReceivesJavaMessage is true, JavaHandler gives a
    // callable one for the same name.
    if (!handler) {
        if (it != javaHandlers_.end()) javaHandlers_.erase(it);
        return;
    }
    if (it != javaHandlers_.end()) {
        it->second = std::move(handler);
    } else {
        javaHandlers_.emplace_back(std::move(method), std::move(handler));
    }
}

bool JavaReceiver::ReceivesJavaMessage(std::string_view method) const {
    return std::any_of(javaHandlers_.begin(), javaHandlers_.end(),
                       [&](const auto& entry) { return entry.first == method; });
}

JavaReceiver::Handler JavaReceiver::JavaHandler(std::string_view method) const {
    for (auto& [name, handler] : javaHandlers_)
        if (name == method) return handler;
    return {};
}

}  // namespace engine
