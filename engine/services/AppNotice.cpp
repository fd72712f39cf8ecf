/*
 * Keeps the application's paused and quit flags and passes each accepted change on to the
 * registered listeners. Raise filters out repeats, updates the flags and then calls the listeners
 * in registration order. All of it works on one shared state without a lock, so calls must stay on
 * one thread.
 */
#include "engine/services/AppNotice.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

struct State {
    std::vector<std::pair<int, AppNotice::Listener>> listeners;
    int nextId = 1;
    bool paused = false;
    bool quit = false;
};

// Built on first use, so listeners may register during static initialisation.
State& S() {
    static State state;
    return state;
}

const char* Name(AppNotice::Kind kind) {
    switch (kind) {
        case AppNotice::Kind::Pause: return "pause";
        case AppNotice::Kind::Resume: return "resume";
        case AppNotice::Kind::Quit: return "quit";
    }
    return "?";
}

}  // namespace

int AppNotice::Listen(Listener listener) {
    int id = S().nextId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void AppNotice::Forget(int id) {
    auto& list = S().listeners;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& l) { return l.first == id; }), list.end());
}

bool AppNotice::Raise(Kind kind) {
    State& s = S();
    if ((kind == Kind::Pause && s.paused) || (kind == Kind::Resume && !s.paused) || (kind == Kind::Quit && s.quit))
        return false;
    // The flags change before any listener runs, so Paused already gives the new answer inside a
    // listener, and raising the same kind again from there is dropped.
    if (kind == Kind::Pause) s.paused = true;
    if (kind == Kind::Resume) s.paused = false;
    if (kind == Kind::Quit) s.quit = true;
    Debug::Log(std::string("application notice: ") + Name(kind));
    // A copy: a listener may listen or forget while it runs.
    const auto listeners = s.listeners;
    for (const auto& [id, listener] : listeners) {
        // Checked against the live list, so a listener forgotten by an earlier one during this
        // notice is not called.
        bool still = std::any_of(s.listeners.begin(), s.listeners.end(), [id = id](const auto& l) { return l.first == id; });
        if (!still || !listener) continue;
        try {
            listener(kind);
        } catch (const std::exception& ex) {
            Debug::LogException(ex.what(), std::string("application notice ") + Name(kind));
        } catch (...) {
            Debug::LogException("unknown exception", std::string("application notice ") + Name(kind));
        }
    }
    return true;
}

bool AppNotice::Paused() { return S().paused; }

// Numbering restarts at 1 as well, so ids from before a reset must not be used afterwards.
ENGINE_ON_RESET(AppNotice) { S() = State{}; }

}  // namespace engine
