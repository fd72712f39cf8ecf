/*
 * Keeps the row classes by name and, for each, the map from a column name to the members its cells
 * fill. Registration adds a class first and then its columns; each added column also updates the
 * merged ColumnTargets entry, so the parser needs one look-up per column. Those entries point into
 * the other two maps, whose nodes do not move.
 */
#include "framework/UDataRowClass.h"

namespace {
// A function-local static exists from its first call, so registrations from other source files
// work in whichever order their static initialisers run.
std::map<std::string, std::unique_ptr<UDataRowClass>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<UDataRowClass>, std::less<>> registry;
    return registry;
}
constexpr std::string_view kRawPrefix = "_s_";
}  // namespace

UDataRowClass::UDataRowClass(std::string name, std::type_index type, std::unique_ptr<UDataBase> (*create)())
    : name_(std::move(name)), type_(type), create_(create) {
    // Added before the class declares its own columns, so a later column of the same name
    // overwrites these.
    AddPublic(UDataBase::id_物品ID, &UDataBase::id);
    AddPublic(UDataBase::name_名称, &UDataBase::name);
    AddPublic("dataType", &UDataBase::dataType);
}

const UDataColumn* UDataRowClass::FindPublic(std::string_view name) const {
    auto it = public_.find(name);
    return it == public_.end() ? nullptr : &it->second;
}

const UDataColumn* UDataRowClass::FindRawText(std::string_view column) const {
    if (rawText_.empty()) return nullptr;
    auto it = rawText_.find(column);
    return it == rawText_.end() ? nullptr : &it->second;
}

const UDataRowClass::ColumnTargets* UDataRowClass::FindColumn(std::string_view column) const {
    auto it = columns_.find(column);
    return it == columns_.end() ? nullptr : &it->second;
}

UDataRowClass::ColumnTargets& UDataRowClass::Targets(const std::string& column) {
    auto& entry = *columns_.try_emplace(column).first;
    entry.second.column = entry.first;  // map nodes stay where they are
    return entry.second;
}

// A name ending in "Inc" is entered twice: "levelInc" becomes the member of column "levelInc" and
// the inc target of column "level", whichever of the two is declared first.
void UDataRowClass::AddPublic(std::string name, UDataMember member) {
    UDataColumn column{name, member};
    auto [it, added] = public_.insert_or_assign(name, std::move(column));
    Targets(name).member = &it->second;
    constexpr std::string_view kInc = "Inc";
    if (std::string_view(name).ends_with(kInc)) Targets(name.substr(0, name.size() - kInc.size())).inc = &it->second;
}

void UDataRowClass::AddRawText(const std::string& column, std::string UDataBase::*member) {
    auto [it, added] = rawText_.insert_or_assign(column, UDataColumn{std::string(kRawPrefix) + column, member});
    Targets(column).rawText = &it->second;
}

const UDataRowClass* UDataRowClass::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

// Registering a name again destroys the earlier class, and pointers Find gave out for it with it.
UDataRowClass& UDataRowClass::Add(std::unique_ptr<UDataRowClass> rowClass) {
    auto& slot = Registry()[rowClass->name()];
    slot = std::move(rowClass);
    return *slot;
}
