#pragma once
// LogFile: the engine log kept in a file, as a desktop game keeps its log: "game.log" in the data
// folder holds this run's entries, "game-prev.log" the run before's (moved aside when a run opens
// the log). Each line is "[Type] text" as the terminal shows it, a stack below its entry; the
// file stops growing at kMaxBytes, with one last line saying the rest was left out.
//
// Entries written on other threads reach the file at the start of the next frame (Debug's
// listeners); Close hands over what is still queued first.
#include <cstddef>
#include <filesystem>

namespace engine {

class LogFile {
public:
    static constexpr size_t kMaxBytes = size_t(4) << 20;
    static constexpr const char* kName = "game.log";
    static constexpr const char* kPreviousName = "game-prev.log";

    // Starts this run's file in dir (made when missing); false, said on stderr, when it cannot be
    // written: the log then goes nowhere but its listeners.
    static bool Open(const std::filesystem::path& dir);
    // Writes what is queued and closes the file; nothing when none is open.
    static void Close();
    static bool IsOpen();
};

}  // namespace engine
