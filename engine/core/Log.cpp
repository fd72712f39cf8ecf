#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Entry {
    LogType type;
    std::string text;
    std::string stack;
};

struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Listener> listeners;
    std::vector<Entry> queued;
    int nextId = 1;
    bool echo = true;
    std::thread::id mainThread = std::this_thread::get_id();
    bool delivering = false;
};

LogState& State() {
    static LogState state;
    return state;
}

void Deliver(const Entry& e) {
    auto& s = State();
    // Copy so a listener may add or remove listeners while being called.
    std::map<int, Debug::Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        listeners = s.listeners;
    }
    for (auto& [id, fn] : listeners) {
        try {
            fn(e.text, e.stack, e.type);
        } catch (...) {
            // A failing listener must not take the log down with it.
        }
    }
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
        case LogType::Assert: return "Assert";
    }
    return "?";
}

void Debug::Log(std::string_view text) { Write(LogType::Log, text); }
void Debug::LogWarning(std::string_view text) { Write(LogType::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogType::Error, text); }
void Debug::LogException(std::string_view text, std::string_view stack) { Write(LogType::Exception, text, stack); }
void Debug::LogAssert(std::string_view text) { Write(LogType::Assert, text); }

void Debug::Write(LogType type, std::string_view text, std::string_view stack) {
    auto& s = State();
    Entry e{type, std::string(text), std::string(stack)};
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        echo = s.echo;
    }
    if (echo) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), e.text.c_str());
    }
    if (!IsMainThread()) {
        std::lock_guard lock(s.mutex);
        s.queued.push_back(std::move(e));
        return;
    }
    Deliver(e);
}

int Debug::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners[id] = std::move(listener);
    return id;
}

void Debug::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Debug::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Debug::DeliverQueued() {
    auto& s = State();
    std::vector<Entry> queued;
    {
        std::lock_guard lock(s.mutex);
        queued.swap(s.queued);
    }
    for (auto& e : queued) Deliver(e);
}

void Debug::SetMainThread() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
}

bool Debug::IsMainThread() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.mainThread == std::this_thread::get_id();
}

}  // namespace engine
