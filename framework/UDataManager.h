#pragma once
// UDataManager: the catalog of every configuration table, loaded once, in full, by the first use
// of any of its operations; rows are kept (and shared read-only) for the rest of the run.
//
// Tables are the text resources of the folder "CFG" (all but "UDatapayConfig", which is not a
// table), each parsed by the row class of the same name (UDataRowClass). A table that fails is
// dropped whole with two error lines ("解析配置文件 <name>出错 => " + the message, then + the
// place); the others load. A resource without a row class is skipped silently.
//
// Look-ups (linear scans, in file order):
//   Find<T>(column, value)  rows of T's table whose published text for column is exactly value
//                           (every row for an empty column; nothing for a missing table);
//   GetValueById<T>(id)     the row of T's table with this id; for a T that names no table (an
//                           abstract base), the first table whose rows derive from T, cached;
//   GetValueById(id)        the first row with this id in any table, tables in catalog order.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "framework/Singleton.h"
#include "framework/UDataBase.h"

class UDataManager : public Singleton<UDataManager> {
public:
    using Rows = std::vector<std::unique_ptr<UDataBase>>;

    static constexpr const char* kFolder = "CFG";
    static constexpr const char* kPayConfig = "UDatapayConfig";

    // Loads every table. The lazy first use already does; any later call logs "已经初始化过数据了".
    static void Initialize();
    // Parses one table resource with the row class of its name and stores it under that name
    // (replacing an earlier table of that name in its catalog place). False when it failed (logged)
    // or no row class has the name (not logged).
    static bool ParseConfig(std::string_view resourceName, std::string_view resourceText);

    template <class T>
    static std::vector<T*> Find(std::string_view fieldName, std::string_view value) {
        std::vector<T*> out;
        const Rows* rows = Table(engine::SimpleTypeName(typeid(T)));
        if (!rows) return out;
        for (auto& row : *rows) {
            if (!fieldName.empty() && !row->CheckProperty(fieldName, value)) continue;
            if (auto* t = dynamic_cast<T*>(row.get())) out.push_back(t);
        }
        return out;
    }

    template <class T>
    static T* GetValueById(int id) {
        const Rows* rows = TableFor(typeid(T), engine::SimpleTypeName(typeid(T)), [](const UDataBase& row) {
            if constexpr (std::is_same_v<T, UDataBase>) return typeid(row) != typeid(T);
            else return dynamic_cast<const T*>(&row) != nullptr && typeid(row) != typeid(T);
        });
        if (!rows) return nullptr;
        for (auto& row : *rows)
            if (row->id == id) return dynamic_cast<T*>(row.get());
        return nullptr;
    }
    static UDataBase* GetValueById(int id);

    // The catalog: a table's rows (null when absent) and the table names in catalog order.
    static const Rows* Table(std::string_view name);
    static std::vector<std::string> TableNames();
    static bool HasIntialized();

private:
    static bool ParseTable(std::string_view resourceName, std::string_view resourceText, size_t readable);
    static const Rows* TableFor(std::type_index type, const std::string& name, bool (*derives)(const UDataBase&));
};
