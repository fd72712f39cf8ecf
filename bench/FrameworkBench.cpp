// Framework: configuration tables and the scrambled settings store.
//
// Tables: a generated corpus (> 4 MB) of table-shaped rows for the test row class
// UDataFixtureLevel, held in memory. (a) simdjson's DOM parse of the bytes, (b) the loader's
// cell-text extraction (parse plus every cell's text by the cell rules), (c) the full load (rows,
// InitValues, Values) through UDataManager::ParseConfig, the catalog reset between runs. Each is
// reported in bytes per second; run with --benchmark_repetitions=7 for medians.
// Goals: (b) >= (a) / 4; (c) >= (a) / 4 as well (its counter rows_vs_dom, the DOM parse timed
// beside it in each iteration).
//
// Store: 1,000 keys pre-filled, device binding done. UPlayerUtils::Save against a bare SQLite
// upsert, and UPlayerUtils::GetInt against a bare point SELECT, on files in the same journal and
// sync mode (WAL, synchronous=NORMAL) with the same stored key and value texts.
// Goal: each at most 2x its bare twin.
#include <benchmark/benchmark.h>

#ifndef SIMDJSON_THREADS_ENABLED
#define SIMDJSON_THREADS_ENABLED 1  // as the library was built
#endif
#include <simdjson.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "framework/MD5Code.h"
#include "framework/UDataCellReader.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"
#include "tests/framework/FixtureRows.h"

UDATA_REGISTER(UDataFixtureLevel);

namespace {

namespace fs = std::filesystem;

// ~20,000 rows of a dozen and a half columns: texts with micro-formats, ints, floats, bools,
// a raw-text list and columns without a member, as the game's tables have.
const std::string& Corpus() {
    static const std::string corpus = [] {
        std::string s = "[\n";
        for (int i = 0; s.size() < 4'400'000; ++i) {
            if (i) s += ",\n";
            std::string n = std::to_string(i);
            s += "{\"id\": " + std::to_string(10000 + i) + ", \"name\": \"level_" + n +
                 "\", \"dataType\": \"Level\", \"level\": \"" + std::to_string(i % 60) + "&" + std::to_string(i % 3) +
                 "\", \"stars\": " + std::to_string(i % 4) + ", \"title\": \"第" + n +
                 "关 厨房\", \"speed\": " + std::to_string(1 + i % 5) + ".25, \"flag\": \"" + std::to_string(i % 2) +
                 "\", \"rewards\": \"1,2," + n + "\", \"desc\": \"serve 3 dishes in 60 s\", \"cost\": " +
                 std::to_string(i * 7) + ", \"unlock\": \"2_" + n + ";3_4\", \"npc\": \"10001|10002|10003\", \"time\": 90.5, "
                 "\"path\": \"Level/Map" + std::to_string(i % 9) + "\", \"weight\": 100, \"isBoss\": false}";
        }
        s += "\n]\n";
        return s;
    }();
    return corpus;
}

void BM_TablesDomParse(benchmark::State& state) {
    const std::string& corpus = Corpus();
    simdjson::padded_string padded(corpus);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        auto error = parser.parse(padded).get(doc);
        benchmark::DoNotOptimize(error);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(corpus.size()));
}
BENCHMARK(BM_TablesDomParse)->Unit(benchmark::kMillisecond);

void BM_TablesCellTexts(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const std::string& corpus = Corpus();
    for (auto _ : state) {
        size_t bytes = 0;
        UDataFailure failure;
        bool ok = UDataCellReader::Read("UDataFixtureLevel", corpus,
            [&](std::span<const UDataCellReader::Cell> cells, int, UDataFailure&) {
                for (auto& c : cells) bytes += c.column.size() + c.text.size();
                return true;
            },
            failure);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(corpus.size()));
}
BENCHMARK(BM_TablesCellTexts)->Unit(benchmark::kMillisecond);

void BM_TablesFullLoad(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    const std::string& corpus = Corpus();
    simdjson::padded_string padded(corpus);
    simdjson::dom::parser parser;
    size_t rows = 0;
    double domSeconds = 0, rowSeconds = 0;
    for (auto _ : state) {
        engine::ResetRegistry::ResetAll();  // a fresh catalog, outside the timing
        UDataManager::TableNames();         // the one-time set-up (no CFG folder in the default root)
        auto before = std::chrono::steady_clock::now();
        simdjson::dom::element doc;
        auto error = parser.parse(padded).get(doc);  // the same bytes, untimed by the framework
        benchmark::DoNotOptimize(error);
        auto start = std::chrono::steady_clock::now();
        bool ok = UDataManager::ParseConfig("UDataFixtureLevel", corpus);
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        rows = UDataManager::Table("UDataFixtureLevel")->size();
        domSeconds += std::chrono::duration<double>(start - before).count();
        double s = std::chrono::duration<double>(end - start).count();
        rowSeconds += s;
        state.SetIterationTime(s);
    }
    engine::ResetRegistry::ResetAll();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(corpus.size()));
    state.counters["rows"] = double(rows);
    // DOM parse time over row-building time on the same bytes, side by side in each iteration.
    state.counters["rows_vs_dom"] = rowSeconds > 0 ? domSeconds / rowSeconds : 0;
}
BENCHMARK(BM_TablesFullLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- settings store -----------------------------------------------------------------------------

struct BenchDir : engine::testkit::TempDir {
    BenchDir() : engine::testkit::TempDir("kr-framework-bench") {}
};

constexpr int kKeys = 1000;
std::string KeyName(int i) { return "ChapterLevelStar" + std::to_string(i); }

// The engine store on a file, 1,000 keys written through UPlayerUtils, binding done.
struct StoreFixture {
    BenchDir dir;
    StoreFixture() {
        engine::Debug::SetEcho(false);
        engine::ResetRegistry::ResetAll();
        engine::Settings::Open(dir.path / "settings.db");
        engine::Device::SetDeviceId("0123456789abcdef0123456789abcdef");
        for (int i = 0; i < kKeys; ++i) UPlayerUtils::Save(KeyName(i), i);
    }
    ~StoreFixture() {
        engine::Settings::Close();
        engine::ResetRegistry::ResetAll();
    }
};

// A bare table of the engine store's shape holding the same stored texts.
struct BareFixture {
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    std::vector<std::string> keys;
    BareFixture() {
        sqlite3_open_v2((dir.path / "bare.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &select, nullptr);
        const std::string imei = "0123456789abcdef0123456789abcdef";
        for (int i = 0; i < kKeys; ++i) {
            keys.push_back(MD5Code::Encode(KeyName(i) + imei));
            Upsert(keys.back(), MD5Code::Encode(std::to_string(i)));
        }
    }
    ~BareFixture() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    int Upsert(const std::string& key, const std::string& value) {
        sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.data(), int(value.size()), SQLITE_STATIC);
        int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        return rc;
    }
};

void BM_StoreWrite(benchmark::State& state) {
    StoreFixture store;
    int i = 0;
    for (auto _ : state) {
        UPlayerUtils::Save(KeyName(i % kKeys), i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreWrite);

void BM_BareUpsert(benchmark::State& state) {
    BareFixture bare;
    int i = 0;
    for (auto _ : state) {
        // The value text is made per write, as UPlayerUtils makes it.
        benchmark::DoNotOptimize(bare.Upsert(bare.keys[size_t(i % kKeys)], MD5Code::Encode(std::to_string(i))));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareUpsert);

void BM_StoreRead(benchmark::State& state) {
    StoreFixture store;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UPlayerUtils::GetInt(KeyName(i % kKeys), 0));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreRead);

void BM_BarePointSelect(benchmark::State& state) {
    BareFixture bare;
    int i = 0;
    for (auto _ : state) {
        const std::string& key = bare.keys[size_t(i % kKeys)];
        sqlite3_bind_text(bare.select, 1, key.data(), int(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(bare.select);
        std::string value;
        if (rc == SQLITE_ROW)
            value.assign(reinterpret_cast<const char*>(sqlite3_column_text(bare.select, 0)),
                         size_t(sqlite3_column_bytes(bare.select, 0)));
        sqlite3_reset(bare.select);
        benchmark::DoNotOptimize(value);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BarePointSelect);

}  // namespace
