#include "engine/services/Settings.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Files.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The value column has no declared type, so SQLite keeps each value's own type (integer, real
// or text) and the stored type is the column type read back.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";

using Value = std::variant<std::string, std::int64_t, double>;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* d = std::get_if<double>(&a)) {
        // Bitwise, so 0.0 and -0.0 count as different values.
        double e = std::get<double>(b);
        return std::memcmp(d, &e, sizeof e) == 0;
    }
    return a == b;
}

enum class OpenStatus { Ok, Corrupt, Failed };

using EndHook = std::function<void(bool stored)>;

struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
    int rc = SQLITE_OK;
};

class Store {
public:
    ~Store() { Close(); }

    bool IsOpen() const { return db_ != nullptr; }
    bool IsMemory() const { return IsOpen() && path_.empty(); }
    const fs::path& Path() const { return path_; }

    // Opens path (empty: in memory) and fills the cache. On failure the store stays closed.
    OpenResult Open(const fs::path& path) {
        Close();
        OpenResult result = TryOpen(path);
        if (result.status == OpenStatus::Ok) {
            path_ = path;
        } else {
            Close();
        }
        return result;
    }

    void Close() {
        for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db_) sqlite3_close_v2(db_);  // an open batch is rolled back with the connection
        db_ = nullptr;
        depth_ = 0;
        failedBegin_ = false;
        failedWrite_ = false;
        path_.clear();
        cache_.clear();
    }

    // Reads every row into the cache again (what a new process would see).
    OpenResult Reload() {
        cache_.clear();
        return LoadCache();
    }

    const Value* Find(std::string_view key) const {
        auto it = cache_.find(key);
        return it == cache_.end() ? nullptr : &it->second;
    }

    bool Put(std::string_view key, Value value) {
        if (const Value* old = Find(key); old && SameValue(*old, value)) return true;
        sqlite3_stmt* stmt = upsert_;
        sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (auto* i = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(stmt, 2, *i);
        } else if (auto* d = std::get_if<double>(&value)) {
            sqlite3_bind_double(stmt, 2, *d);
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_text(stmt, 2, text.data(), int(text.size()), SQLITE_STATIC);
        }
        if (!Run(stmt, "write", key)) return false;
        auto it = cache_.find(key);
        if (it != cache_.end()) {
            it->second = std::move(value);
        } else {
            cache_.emplace(std::string(key), std::move(value));
        }
        return true;
    }

    bool Delete(std::string_view key) {
        auto it = cache_.find(key);
        if (it == cache_.end()) return true;
        sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (!Run(delete_, "delete", key)) return false;
        cache_.erase(it);
        return true;
    }

    bool DeleteAll() {
        if (!Run(deleteAll_, "delete all", {})) return false;
        cache_.clear();
        return true;
    }

    // Transactions of a Batch; depth counts the nested ones, only the outermost reaches SQLite.
    // A write that fails inside one dooms it: the outermost end rolls all of it back.
    void Begin() {
        if (!IsOpen() || depth_++ > 0) return;
        if (OpenResult r = Query("BEGIN IMMEDIATE", nullptr); r.status != OpenStatus::Ok) {
            Debug::LogError("Settings: cannot start a batch: " + r.reason);
            failedBegin_ = true;
        }
    }

    // Ends one batch. When the outermost ends, hooks receives what waits for it and the result is
    // whether its writes are stored; inner ends give nothing. A store closed meanwhile stored none.
    bool End(std::vector<EndHook>& hooks) {
        if (!IsOpen() || depth_ == 0) {
            hooks.swap(hooks_);
            return false;
        }
        if (--depth_ > 0) return true;
        hooks.swap(hooks_);
        const bool failedWrite = std::exchange(failedWrite_, false);
        if (failedBegin_) {
            failedBegin_ = false;  // its writes went one by one
            return !failedWrite;
        }
        if (!failedWrite && !fullForTest_) {
            if (OpenResult r = Query("COMMIT", nullptr); r.status == OpenStatus::Ok) return true;
        }
        // Nothing of the batch is stored: roll back and read the cache back so it agrees.
        Debug::LogError("Settings: a batch could not be committed; its writes are dropped");
        Query("ROLLBACK", nullptr);
        Reload();
        return false;
    }

    // Runs hook with the outcome when the outermost batch ends; false when none is open.
    bool AddEndHook(EndHook hook) {
        if (!IsOpen() || depth_ == 0) return false;
        hooks_.push_back(std::move(hook));
        return true;
    }

    void SetFullForTest(bool full) { fullForTest_ = full; }

    void Checkpoint() {
        if (IsMemory() || !IsOpen() || depth_ > 0) return;  // a batch's writes are moved when it ends
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Debug::LogWarning("Settings: checkpoint of " + path_.string() + " failed: " + sqlite3_errmsg(db_));
        }
    }

private:
    OpenResult TryOpen(const fs::path& path) {
        const bool memory = path.empty();
        const std::string name = memory ? ":memory:" : path.string();
        int rc = sqlite3_open_v2(name.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return Failure(rc, "cannot open");
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);

        if (!memory) {
            std::string mode;
            if (OpenResult r = Query("PRAGMA journal_mode=WAL", &mode); r.status != OpenStatus::Ok) return r;
            if (mode != "wal") {
                Debug::LogWarning("Settings: " + name + " runs in journal mode " + mode + ", not WAL");
            }
            if (OpenResult r = Query("PRAGMA synchronous=NORMAL", nullptr); r.status != OpenStatus::Ok) return r;
            std::string check;
            if (OpenResult r = Query("PRAGMA quick_check", &check); r.status != OpenStatus::Ok) return r;
            if (check != "ok") return {OpenStatus::Corrupt, "integrity check: " + check};
        }
        // From here the file is a sound database; an error means the schema is not ours.
        if (OpenResult r = Query(kSchema, nullptr); r.status != OpenStatus::Ok) return SchemaFailure(r);
        if (OpenResult r = LoadCache(); r.status != OpenStatus::Ok) return SchemaFailure(r);
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {kUpsert, &upsert_}, {kDelete, &delete_}, {kDeleteAll, &deleteAll_}};
        for (auto [sql, stmt] : statements) {
            rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) return SchemaFailure(Failure(rc, "cannot prepare statements"));
        }
        return {};
    }

    OpenResult LoadCache() {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return Failure(rc, "cannot read the settings table");
        int skipped = 0;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(stmt, 0)));
            switch (sqlite3_column_type(stmt, 1)) {
                case SQLITE_INTEGER: cache_[key] = std::int64_t(sqlite3_column_int64(stmt, 1)); break;
                case SQLITE_FLOAT: cache_[key] = sqlite3_column_double(stmt, 1); break;
                case SQLITE_TEXT: {
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                    cache_[key] = std::string(text ? text : "", size_t(sqlite3_column_bytes(stmt, 1)));
                    break;
                }
                default: ++skipped; break;
            }
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return Failure(rc, "cannot read the settings table");
        if (skipped > 0) {
            Debug::LogWarning("Settings: ignored " + std::to_string(skipped) +
                              " stored value(s) of no known type");
        }
        return {};
    }

    // Runs a statement that returns at most one interesting text (first column of the first row).
    OpenResult Query(const char* sql, std::string* firstText) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return Failure(rc, sql);
        bool first = true;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (first && firstText) {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                *firstText = text ? text : "";
            }
            first = false;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return Failure(rc, sql);
        return {};
    }

    OpenResult Failure(int rc, const std::string& what) const {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        int primary = rc & 0xff;
        bool corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
        return {corrupt ? OpenStatus::Corrupt : OpenStatus::Failed, what + ": " + message, rc};
    }

    // On a sound database a plain SQL error (no such column, a settings table of another shape)
    // means the schema is not one this store can use.
    static OpenResult SchemaFailure(OpenResult r) {
        if (r.status == OpenStatus::Failed && (r.rc & 0xff) != SQLITE_ERROR) return r;
        r.status = OpenStatus::Corrupt;
        r.reason = "unreadable schema: " + r.reason;
        return r;
    }

    bool Run(sqlite3_stmt* stmt, const char* what, std::string_view key) {
        int rc = fullForTest_ ? SQLITE_FULL : sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc == SQLITE_DONE) return true;
        if (depth_ > 0) failedWrite_ = true;
        std::string where = path_.empty() ? std::string("memory store") : path_.string();
        Debug::LogError(std::string("Settings: ") + what + (key.empty() ? "" : " of \"" + std::string(key) + "\"") +
                        " failed in " + where + ": " + (fullForTest_ ? sqlite3_errstr(rc) : sqlite3_errmsg(db_)));
        return false;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    fs::path path_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
    int depth_ = 0;
    bool failedBegin_ = false;
    bool failedWrite_ = false;
    bool fullForTest_ = false;  // kept across opens, as a full disk would be
    std::vector<EndHook> hooks_;
};

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

Store& TheStore() {
    static Store store;
    return store;
}

// "<file>.corrupt", or the first free "<file>.corrupt.N".
fs::path AsideName(const fs::path& path) {
    fs::path aside = path;
    aside += ".corrupt";
    for (int n = 1; Files::Exists(aside); ++n) {
        aside = path;
        aside += ".corrupt." + std::to_string(n);
    }
    return aside;
}

bool MoveAside(const fs::path& path, fs::path& aside) {
    aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Debug::LogError("Settings: store file " + path.string() + " is unreadable and cannot be moved aside: " +
                        ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = path, to = aside;
        from += suffix;
        to += suffix;
        if (Files::Exists(from)) fs::rename(from, to, ec);
    }
    return true;
}

// What is at the store's path when it is no regular file ("a FIFO", "a folder"); empty for a
// regular file or nothing. Checked with stat, which never blocks, so a FIFO or a device there
// cannot hold the start.
std::string NotARegularFile(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};  // missing: SQLite creates it
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    return "no regular file";
}

// True if the file has content that does not start with the SQLite header. Opened without
// blocking and read only when it is (still) a regular file.
bool HasForeignHeader(const fs::path& path) {
    static const char kHeader[16] = "SQLite format 3";  // with its NUL
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;  // missing
    struct stat st {};
    char head[sizeof kHeader] = {};
    ssize_t got = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) got = ::read(fd, head, sizeof head);
    ::close(fd);
    if (got <= 0) return false;  // empty
    return std::memcmp(head, kHeader, sizeof kHeader) != 0;
}

void OpenMemoryLocked() {
    OpenResult r = TheStore().Open({});
    if (r.status != OpenStatus::Ok) Debug::LogError("Settings: cannot open a memory store: " + r.reason);
}

// Opens the file; a corrupt one is moved aside and replaced by an empty one; a file that cannot
// be used at all leaves a memory store. True if the file is in use.
bool OpenFileLocked(const fs::path& path) {
    Store& store = TheStore();
    fs::path parent = path.parent_path();
    if (!parent.empty() && !Files::MakeDir(parent)) {
        Debug::LogError("Settings: no folder for " + path.string() + "; settings are kept in memory for this run");
        OpenMemoryLocked();
        return false;
    }
    if (std::string what = NotARegularFile(path); !what.empty()) {
        Debug::LogError("Settings: " + path.string() + " is " + what +
                        ", not a store file; settings are kept in memory for this run");
        OpenMemoryLocked();
        return false;
    }
    // It holds the device id and the pay totals: private when made here, and also when it was
    // there (SQLite gives its journals the mode of the store file).
    if (int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path file = path;
        file += suffix;
        Files::KeepPrivate(file);
    }
    // A file that is plainly no database is moved aside before SQLite touches its -wal.
    OpenResult r = HasForeignHeader(path) ? OpenResult{OpenStatus::Corrupt, "not a database file"} : store.Open(path);
    if (r.status == OpenStatus::Corrupt) {
        fs::path aside;
        if (MoveAside(path, aside)) {
            Debug::LogError("Settings: store file " + path.string() + " was unreadable (" + r.reason +
                            "); moved it aside to " + aside.string() + " and started empty");
            r = store.Open(path);
        }
    }
    if (r.status == OpenStatus::Ok) return true;
    Debug::LogError("Settings: cannot use " + path.string() + " (" + r.reason +
                    "); settings are kept in memory for this run");
    OpenMemoryLocked();
    return false;
}

Store& Ready() {
    Store& store = TheStore();
    if (!store.IsOpen()) OpenFileLocked(Files::PersistentDataPath() / "settings.db");
    return store;
}

void Restart() {
    std::lock_guard lock(Mutex());
    Store& store = TheStore();
    if (!store.IsOpen()) return;
    if (store.IsMemory()) {
        // The memory twin is the device: it survives a restart; only the cache is read again.
        if (OpenResult r = store.Reload(); r.status != OpenStatus::Ok) {
            Debug::LogError("Settings: cannot read the memory store back: " + r.reason);
        }
        return;
    }
    fs::path path = store.Path();
    store.Close();
    OpenFileLocked(path);
}

void FreshInstall() {
    std::lock_guard lock(Mutex());
    Store& store = TheStore();
    store.SetFullForTest(false);
    if (!store.IsOpen()) return;
    if (store.IsMemory()) {
        OpenMemoryLocked();
    } else {
        store.DeleteAll();
    }
}

const bool kRegistered = [] {
    ResetRegistry::Add("Settings.Restart", &Restart, ResetScope::Process);
    ResetRegistry::Add("Settings.Device", &FreshInstall, ResetScope::Device);
    return true;
}();

}  // namespace

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    std::lock_guard lock(Mutex());
    const Value* v = Ready().Find(key);
    if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) {
    std::lock_guard lock(Mutex());
    const Value* v = Ready().Find(key);
    auto* i = v ? std::get_if<std::int64_t>(v) : nullptr;
    if (!i) return fallback;
    if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) {
        Debug::LogWarning("Settings: stored value of \"" + std::string(key) + "\" is out of int range");
        return fallback;
    }
    return int(*i);
}

float Settings::GetFloat(std::string_view key, float fallback) {
    std::lock_guard lock(Mutex());
    const Value* v = Ready().Find(key);
    if (auto* d = v ? std::get_if<double>(v) : nullptr) return float(*d);
    return fallback;
}

bool Settings::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(Mutex());
    return Ready().Put(key, std::string(value));
}

bool Settings::SetInt(std::string_view key, int value) {
    std::lock_guard lock(Mutex());
    return Ready().Put(key, std::int64_t(value));
}

bool Settings::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Debug::LogError("Settings: SetFloat(\"" + std::string(key) + "\") refused NaN; the old value is kept");
        return false;
    }
    std::lock_guard lock(Mutex());
    return Ready().Put(key, double(value));
}

bool Settings::HasKey(std::string_view key) {
    std::lock_guard lock(Mutex());
    return Ready().Find(key) != nullptr;
}

bool Settings::DeleteKey(std::string_view key) {
    std::lock_guard lock(Mutex());
    return Ready().Delete(key);
}

bool Settings::DeleteAll() {
    std::lock_guard lock(Mutex());
    return Ready().DeleteAll();
}

void Settings::Save() {
    std::lock_guard lock(Mutex());
    Ready().Checkpoint();
}

bool Settings::Open(const fs::path& path) {
    std::lock_guard lock(Mutex());
    if (path.empty()) {
        Debug::LogError("Settings: Open needs a file path; using a memory store");
        OpenMemoryLocked();
        return false;
    }
    return OpenFileLocked(path);
}

void Settings::OpenInMemory() {
    std::lock_guard lock(Mutex());
    OpenMemoryLocked();
}

void Settings::Close() {
    std::lock_guard lock(Mutex());
    TheStore().Close();
}

fs::path Settings::CurrentPath() {
    std::lock_guard lock(Mutex());
    return TheStore().Path();
}

bool Settings::IsInMemory() {
    std::lock_guard lock(Mutex());
    return TheStore().IsMemory();
}

void Settings::SetFullForTest(bool full) {
    std::lock_guard lock(Mutex());
    TheStore().SetFullForTest(full);
}

Settings::Batch::Batch() {
    std::lock_guard lock(Mutex());
    Ready().Begin();
}

Settings::Batch::~Batch() {
    std::vector<EndHook> hooks;
    bool stored;
    {
        std::lock_guard lock(Mutex());
        stored = TheStore().End(hooks);
    }
    for (EndHook& hook : hooks) hook(stored);
}

void Settings::Batch::Then(std::function<void(bool stored)> then) {
    bool added;
    {
        std::lock_guard lock(Mutex());
        added = TheStore().AddEndHook(then);
    }
    if (!added) then(false);
}

}  // namespace engine
