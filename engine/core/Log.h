#pragma once
// The engine log. Every entry has a type; listeners get (text, stack text, type) on the main
// thread: entries written on the main thread reach them at once, entries from other threads are
// queued and handed over at the start of the next frame.
//
// Entries often carry outside text (names, addresses, server answers), so every entry is made safe
// on the way in: control characters (C0, DEL, C1, U+2028, U+2029) are written escaped ("\n",
// "\x1b", "\u0085"), as are bytes that are no UTF-8 ("\xff") and the backslash ("\\"), so one
// entry is always one line and no text can spell an escape; a text longer than kMaxLogText bytes
// is cut at a whole character with a note of how much was cut.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception, Assert };

const char* LogTypeName(LogType type);

class Debug {
public:
    static constexpr size_t kMaxLogText = 8192;

    using Listener = std::function<void(const std::string& text, const std::string& stack, LogType type)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void LogException(std::string_view text, std::string_view stack = {});
    static void LogAssert(std::string_view text);
    static void Write(LogType type, std::string_view text, std::string_view stack = {});
    // The text as an entry carries it (escaped and cut as above), for outside text printed
    // elsewhere than the log.
    static std::string Escape(std::string_view text);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Echo to standard error (on by default; tests and the headless run may switch it off).
    static void SetEcho(bool echo);
    // Called by the frame loop: hands entries queued from other threads to the listeners.
    static void DeliverQueued();
    // Marks the calling thread as the main thread (the engine does this when it starts).
    static void SetMainThread();
    static bool IsMainThread();
};

}  // namespace engine
