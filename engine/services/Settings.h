#pragma once
// The device's key-value settings store: text, integer and float values by key, kept in a
// SQLite file (default: <persistent data folder>/settings.db, opened on first use) or, for
// tests, in memory. Every set is committed at once (WAL, synchronous=NORMAL): a value written
// survives the process being killed right after. Each key holds one value of one type; a get of
// another type, or of a missing key, gives the fallback. Reads come from a cache filled at open,
// so one process owns a store file at a time.
//
// A store file that is not a database, fails its integrity check or has an unreadable schema
// is moved aside to "<file>.corrupt" (or "<file>.corrupt.N") with its -wal/-shm files, logged
// once, and the store starts empty. A file that cannot be opened at all (no permission, no
// folder) leaves the store in memory for this run, with an error log. Nothing here throws.
// Calls are serialised by one lock, held while logging: a log listener must not call Settings.
//
// A Batch groups the writes made while it lives into one transaction: a kill before it ends
// leaves none of them stored, after it all of them. Batches nest (the outermost one commits). A
// write that fails inside a batch (a full disk) drops the whole batch at its end, as does a
// commit that fails; Then tells whether the step was stored, once the outermost batch ended.
//
// Resets: a restart (Process) reads the store back from its file, and keeps an in-memory store
// as it is; a fresh install (Device) empties the store.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.f);
    // Setters return false (after an error log) if the value was not stored.
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);  // NaN is refused
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Writes are durable already; this also moves them into the main file, synced.
    static void Save();

    // Opens the store file (closing the current store); creates it and its folder if missing.
    // True if the file is in use; false if the store fell back to memory.
    static bool Open(const std::filesystem::path& path);
    // An empty store in memory, the test twin of the file store.
    static void OpenInMemory();
    // Closes the store. The next use opens the default file, unless Open* is called first.
    static void Close();
    // The open store file; empty when in memory or closed.
    static std::filesystem::path CurrentPath();
    static bool IsInMemory();
    // For tests: while set, every write and commit fails as on a full disk (the store reads on).
    static void SetFullForTest(bool full);

    // One durable step of several writes (see the header). Main thread only: other threads'
    // writes made meanwhile would join the transaction.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Calls then(stored) when the outermost batch has ended (this one, unless it is nested):
        // stored is false when any write of the step, or its commit, failed and so none of it is
        // kept. Called outside the store's lock, so then may use the store.
        void Then(std::function<void(bool stored)> then);
    };
};

}  // namespace engine
