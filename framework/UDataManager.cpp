/*
 * Holds the parsed configuration tables in one process-wide catalog and answers look-ups by
 * scanning it. Public operations reach the catalog through Loaded, directly or by way of
 * ParseTable, so whichever runs first triggers the full load. Loading passes each resource to
 * ParseTable, which finds the row class, runs a parser and moves its rows into the catalog.
 * Callers receive plain pointers; the catalog keeps ownership.
 */
#include "framework/UDataManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Resources.h"
#include "framework/UDataParser.h"
#include "framework/UDataRowClass.h"

namespace {

struct Catalog {
    bool constructed = false;  // the one-time set-up (which loads the tables) has run
    bool hasIntialized = false;
    struct Entry {
        std::string name;
        UDataManager::Rows rows;
    };
    std::vector<Entry> Datas;  // catalog order: the order tables were first stored
    // Maps a requested type to a table name rather than to rows, so a cached answer still holds
    // after that table is replaced.
    std::unordered_map<std::type_index, std::string> Types_Cache;
    // Tables replaced by a second ParseConfig of the same name: kept so rows handed out stay valid.
    std::vector<UDataManager::Rows> retired;
};

Catalog& State() {
    static Catalog catalog;
    return catalog;
}

// Destroys every row, retired ones included, so row pointers must not outlive a reset. With
// constructed false again, the next use reloads the tables.
ENGINE_ON_RESET(UDataManager) { State() = Catalog{}; }

// Runs before the first use of any operation, once: the tables load lazily on first look-up.
Catalog& Loaded() {
    Catalog& c = State();
    if (!c.constructed) {
        // Set before Initialize runs, because Initialize and ParseTable come back through here
        // while loading and must get the catalog instead of starting again.
        c.constructed = true;
        c.hasIntialized = false;
        UDataManager::Initialize();
    }
    return c;
}

Catalog::Entry* FindEntry(Catalog& c, std::string_view name) {
    for (auto& e : c.Datas)
        if (e.name == name) return &e;
    return nullptr;
}

void LogFailure(std::string_view resourceName, const UDataFailure& failure) {
    std::string prefix = "解析配置文件 " + std::string(resourceName) + "出错 => ";
    engine::Debug::LogError(prefix + failure.message);
    engine::Debug::LogError(prefix + failure.trace);
}

}  // namespace

void UDataManager::Initialize() {
    Catalog& c = State();
    if (!c.constructed) {  // the first use: the set-up below calls back into here
        // Loaded calls Initialize a second time with constructed set, and that inner call does the
        // loading; returning here keeps a first explicit call from logging the repeat error.
        Loaded();
        return;
    }
    if (c.hasIntialized) {
        engine::Debug::LogError("已经初始化过数据了");
        return;
    }
    c.hasIntialized = true;
    for (const std::string& name : engine::Resources::LoadAll(kFolder)) {
        if (name == kPayConfig) continue;
        std::string path = std::string(kFolder) + "/" + name;
        // The cached bytes themselves, read in place: the cache keeps room after each file.
        std::shared_ptr<const std::string> bytes = engine::Resources::LoadShared(path);
        if (!bytes) {
            LogFailure(name, {"the resource " + path + " cannot be read", "UDataManager.Initialize"});
            continue;
        }
        std::string_view text = engine::Resources::WithoutByteOrderMark(*bytes);
        // The readable count starts at text, so a skipped mark is subtracted: capacity 1000 with a
        // 3-byte mark leaves 997.
        ParseTable(name, text, bytes->capacity() - size_t(text.data() - bytes->data()));
    }
}

bool UDataManager::ParseConfig(std::string_view resourceName, std::string_view resourceText) {
    // Nothing is known about the memory after the caller's text, so 0 makes the reader work from a
    // copy.
    return ParseTable(resourceName, resourceText, 0);
}

bool UDataManager::ParseTable(std::string_view resourceName, std::string_view resourceText, size_t readable) {
    Catalog& c = Loaded();
    const UDataRowClass* rowClass = UDataRowClass::Find(resourceName);
    if (!rowClass) return false;
    UDataParser parser;
    parser.Init(rowClass, resourceName, resourceText, readable);
    // Checked before the catalog is touched, so a failed parse leaves an earlier table of this
    // name in place.
    if (parser.failure().failed()) {
        LogFailure(resourceName, parser.failure());
        return false;
    }
    if (Catalog::Entry* existing = FindEntry(c, resourceName)) {
        // Moving the vector moves only the owning pointers; the row objects keep their addresses.
        c.retired.push_back(std::move(existing->rows));
        existing->rows = std::move(parser.datas);
    } else {
        c.Datas.push_back({std::string(resourceName), std::move(parser.datas)});
    }
    return true;
}

UDataBase* UDataManager::GetValueById(int id) {
    for (auto& e : Loaded().Datas)
        for (auto& row : e.rows)
            if (row->id == id) return row.get();
    return nullptr;
}

const UDataManager::Rows* UDataManager::Table(std::string_view name) {
    Catalog::Entry* e = FindEntry(Loaded(), name);
    return e ? &e->rows : nullptr;
}

std::vector<std::string> UDataManager::TableNames() {
    std::vector<std::string> names;
    for (auto& e : Loaded().Datas) names.push_back(e.name);
    return names;
}

bool UDataManager::HasIntialized() { return Loaded().hasIntialized; }

const UDataManager::Rows* UDataManager::TableFor(std::type_index type, const std::string& name,
                                                 bool (*derives)(const UDataBase&)) {
    Catalog& c = Loaded();
    if (Catalog::Entry* e = FindEntry(c, name)) return &e->rows;
    if (auto it = c.Types_Cache.find(type); it != c.Types_Cache.end()) {
        Catalog::Entry* e = FindEntry(c, it->second);
        return e ? &e->rows : nullptr;
    }
    for (auto& e : c.Datas) {
        // Only the first row is tested, and an empty table is passed over because it has no row to
        // test.
        if (!e.rows.empty() && derives(*e.rows.front())) {
            c.Types_Cache[type] = e.name;
            return &e.rows;
        }
    }
    return nullptr;
}
