/*
 * Mirrors log entries into a file. Open moves the previous log aside, starts a new one and
 * registers Write as a Debug listener; Write then formats, appends and flushes each entry
 * delivered to it. The state they share sits behind one mutex, because entries and calls may come
 * from different threads.
 */
#include "engine/services/LogFile.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    // Bytes of entries since Open; the notice about the size limit is not counted.
    size_t written = 0;
    bool full = false;
    int listener = 0;
};

State& S() {
    static State s;
    return s;
}

void Write(const std::string& text, const std::string& stack, LogType type) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.file || s.full) return;
    std::string line = std::string("[") + LogTypeName(type) + "] " + text + "\n";
    if (!stack.empty()) line += stack + "\n";
    // An entry that ends exactly at 4194304 bytes still fits; one byte more and it is dropped
    // whole. From then on full turns away shorter entries too, so the log has no gaps before its
    // notice.
    if (s.written + line.size() > LogFile::kMaxBytes) {
        std::fputs("[Warning] the log reached its size limit; later entries are left out\n", s.file);
        std::fflush(s.file);
        s.full = true;
        return;
    }
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fflush(s.file);  // a crash keeps every line before it
    s.written += line.size();
}

}  // namespace

bool LogFile::Open(const std::filesystem::path& dir) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path path = dir / kName;
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, dir / kPreviousName, ec);
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "game: cannot write the log file %s\n", path.c_str());
        return false;
    }
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.file = f;
        s.written = 0;
        s.full = false;
    }
    s.listener = Debug::AddListener(Write);
    return true;
}

void LogFile::Close() {
    State& s = S();
    if (!IsOpen()) return;
    // Must come before RemoveListener, or the queued entries would miss the file, and before the
    // lock below, because Write takes the same non-recursive mutex.
    if (Debug::IsMainThread()) Debug::DeliverQueued();
    Debug::RemoveListener(s.listener);
    std::lock_guard lock(s.mutex);
    std::fclose(s.file);
    s.file = nullptr;
    s.listener = 0;
}

bool LogFile::IsOpen() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.file != nullptr;
}

}  // namespace engine
