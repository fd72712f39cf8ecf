// Settings::SetInt on a file store against a bare SQLite upsert of the same shape (prepared
// statement, WAL, synchronous=NORMAL, a file in a temporary folder). Target: the store's write
// costs at most twice the bare upsert.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"
#include "engine/services/Settings.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir : engine::testkit::TempDir {
    BenchDir() : engine::testkit::TempDir("kr-settings-bench") {}
};

// The keys a game writes over and over: a few dozen distinct names.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("player.progress.key" + std::to_string(i));
    return keys;
}

void BM_SettingsSetInt(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    BenchDir dir;
    engine::Settings::Open(dir.path / "settings.db");
    const auto keys = Keys();
    int value = 0;
    for (auto _ : state) {
        // A new value every time, so every call reaches the file.
        bool ok = engine::Settings::SetInt(keys[size_t(value) % keys.size()], value);
        benchmark::DoNotOptimize(ok);
        ++value;
    }
    engine::Settings::Close();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsSetInt);

void BM_BareSqliteUpsert(benchmark::State& state) {
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir.path / "bare.db").c_str(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    const auto keys = Keys();
    int value = 0;
    for (auto _ : state) {
        const std::string& key = keys[size_t(value) % keys.size()];
        sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(upsert, 2, value);
        int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        benchmark::DoNotOptimize(rc);
        ++value;
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSqliteUpsert);

}  // namespace
