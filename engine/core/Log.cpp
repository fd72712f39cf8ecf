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

// The length of the well-formed UTF-8 sequence at text[i] (2 to 4; overlong forms, surrogates and
// code points past U+10FFFF are not well formed), 0 when there is none; cp is its code point.
size_t Utf8Sequence(std::string_view text, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    char32_t min;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80, cp = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800, cp = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000, cp = lead & 0x07;
    else return 0;
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// Code points that end or break a line for some reader, or steer a terminal: C0 and C1 controls,
// DEL, and the line and paragraph separators.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

// Escapes control characters, bytes that are no UTF-8 and the backslash itself (so no text can
// start a forged line, nor spell an escape that reads as one), and cuts long texts at a whole
// character. Returns text itself when nothing needs changing, which is almost always.
std::string Sanitised(std::string_view text) {
    bool clean = text.size() <= Debug::kMaxLogText;
    for (size_t i = 0; clean && i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            clean = c >= 0x20 && c != 0x7F && c != '\\';
            ++i;
            continue;
        }
        char32_t cp = 0;
        size_t length = Utf8Sequence(text, i, cp);
        clean = length > 0 && !IsControl(cp);
        i += length;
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
    const auto hex = [&](char32_t value, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
    };
    const std::string_view kept = text.substr(0, keep);
    for (size_t i = 0; i < keep;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            default: break;
        }
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) {
                out += "\\x";
                hex(c, 2);
            } else {
                out += char(c);
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        size_t length = Utf8Sequence(kept, i, cp);
        if (length == 0) {
            out += "\\x";  // a byte that is no UTF-8
            hex(c, 2);
            ++i;
        } else if (IsControl(cp)) {
            out += "\\u";
            hex(cp, 4);
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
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

std::string Debug::Escape(std::string_view text) { return Sanitised(text); }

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
