#pragma once
// The test harness: a fresh engine per test, frames stepped at a fixed step, the log captured.
//
//   engine::testkit::Harness h;            // resets everything, in-memory settings store
//   h.Frames(32);                          // steps 32 frames of Engine::HeadlessStep()
//   EXPECT_TRUE(h.log.Contains(engine::LogType::Exception, "boom"));
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"

namespace engine::testkit {

struct LogEntry {
    LogType type;
    std::string text;
    std::string stack;
};

// Collects every log entry while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries;
    bool Contains(LogType type, const std::string& fragment) const;
    bool Contains(const std::string& fragment) const;
    int Count(LogType type) const;
    void Clear() { entries.clear(); }
    // Every entry as "Type: text" lines.
    std::string Text() const;

private:
    int id_;
};

class Harness {
public:
    // Resets the engine and game statics; the settings store becomes an in-memory one, the data
    // folder a fresh temporary folder, the resources root the given folder (default: the game's).
    explicit Harness(const std::string& resourcesRoot = "");
    ~Harness();

    void Frame(double step = 0);
    void Frames(int count, double step = 0);
    // Steps until done() or maxFrames; true if done() held.
    bool Until(const std::function<bool()>& done, int maxFrames = 10000, double step = 0);
    // Simulates quitting and starting the game again: everything is reset but the settings
    // store and the data folder.
    void Restart();

    const std::string& dataDir() const { return dataDir_; }
    LogCapture log;

private:
    TempDir dataFolder_{"kr-test"};
    std::string dataDir_;
};

}  // namespace engine::testkit
