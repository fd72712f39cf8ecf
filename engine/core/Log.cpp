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

// Escapes control characters (so no text can start a forged line) and cuts long texts at a whole
// character. Returns text itself when nothing needs changing, which is almost always.
std::string Sanitised(std::string_view text) {
    bool clean = text.size() <= Debug::kMaxLogText;
    for (size_t i = 0; clean && i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) clean = false;
    }
    if (clean) return std::string(text);
    size_t keep = text.size();
    if (keep > Debug::kMaxLogText) {
        keep = Debug::kMaxLogText;
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    }
    std::string out;
    out.reserve(keep + 32);
    static const char* const kHex = "0123456789abcdef";
    for (size_t i = 0; i < keep; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += char(c);
                }
        }
    }
    if (keep < text.size()) out += " ... (" + std::to_string(text.size() - keep) + " more bytes cut)";
    return out;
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
    Entry e{type, Sanitised(text), Sanitised(stack)};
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
