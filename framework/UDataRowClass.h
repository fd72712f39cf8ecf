#pragma once
// UDataRowClass: the registry of configuration-table row classes by name, in place of a run-time
// search of classes. A table is parsed by the row class whose name equals the table's name.
//
// A row class declares its columns once, in a static DeclareColumns, and registers in its .cpp:
//
//   class UDataLevel : public UDataBase {
//   public:
//       int level = 0, levelInc = 0;          // a cell "5&3" sets level 5 and levelInc 3
//       std::vector<int> rewards;
//       void InitValues() override { rewards = ParseToIntArray(_s_rewards); AddValue("level", level); }
//       static void DeclareColumns(UDataColumns<UDataLevel>& c) {
//           c.Column("level", &UDataLevel::level).Column("levelInc", &UDataLevel::levelInc);
//           c.RawText("rewards", &UDataLevel::_s_rewards);
//       }
//   private:
//       std::string _s_rewards;               // raw text of the column "rewards"
//   };
//   UDATA_REGISTER(UDataLevel);               // in UDataLevel.cpp
//
// Every class has the public columns of UDataBase ("id", "name", "dataType"); a class's own
// column of the same name takes their place. Member types: text, int, float, bool.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>

#include "framework/UDataBase.h"

using UDataMember = std::variant<std::string UDataBase::*, int UDataBase::*, float UDataBase::*, bool UDataBase::*>;

struct UDataColumn {
    std::string name;  // the member's name: the column name, or "_s_" + column for raw text
    UDataMember member;
};

class UDataRowClass {
public:
    UDataRowClass(std::string name, std::type_index type, std::unique_ptr<UDataBase> (*create)());

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<UDataBase> Create() const { return create_(); }

    // The public member named exactly name; null when the class has none.
    const UDataColumn* FindPublic(std::string_view name) const;
    // The raw-text member "_s_" + column; null when the class has none.
    const UDataColumn* FindRawText(std::string_view column) const;

    // What a cell of a column sets, found in one look-up: its raw-text member, else its public
    // member and the public member column + "Inc" for a second value (each null when absent).
    // Null when the column sets nothing.
    struct ColumnTargets {
        std::string_view column;  // the column's name, kept by the class
        const UDataColumn* rawText = nullptr;
        const UDataColumn* member = nullptr;
        const UDataColumn* inc = nullptr;
    };
    const ColumnTargets* FindColumn(std::string_view column) const;

    void AddPublic(std::string name, UDataMember member);
    void AddRawText(const std::string& column, std::string UDataBase::*member);

    static const UDataRowClass* Find(std::string_view name);
    // Runs once per row class at start-up: kept with the other start-up code (cold).
    template <class T>
    [[gnu::cold]] static bool Register(const char* name);

private:
    static UDataRowClass& Add(std::unique_ptr<UDataRowClass> rowClass);
    ColumnTargets& Targets(const std::string& column);  // made on first use

    std::string name_;
    std::type_index type_;
    std::unique_ptr<UDataBase> (*create_)();
    std::map<std::string, UDataColumn, std::less<>> public_;
    std::map<std::string, UDataColumn, std::less<>> rawText_;  // by column name
    // By column name, kept with the two above (nodes stay where they are).
    std::unordered_map<std::string, ColumnTargets, UDataBase::TextHash, std::equal_to<>> columns_;
};

template <class T>
class UDataColumns {
public:
    explicit UDataColumns(UDataRowClass& rowClass) : rowClass_(rowClass) {}

    // A public member (of T or one of its bases) filled from the column of the same name.
    template <class V, class C>
    UDataColumns& Column(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<UDataBase, C>);
        static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                          std::is_same_v<V, bool>,
                      "a column is text, int, float or bool");
        rowClass_.AddPublic(name, static_cast<V UDataBase::*>(member));
        return *this;
    }
    // The non-public text member "_s_" + column: takes the column's cell text as it stands, with
    // no '&' split and no assignment to a public member of the column's name.
    template <class C>
    UDataColumns& RawText(const std::string& column, std::string C::*member) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<UDataBase, C>);
        rowClass_.AddRawText(column, static_cast<std::string UDataBase::*>(member));
        return *this;
    }

private:
    UDataRowClass& rowClass_;
};

template <class T>
bool UDataRowClass::Register(const char* name) {
    static_assert(std::is_base_of_v<UDataBase, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "a row class derives from UDataBase and has a parameterless constructor");
    auto rowClass = std::make_unique<UDataRowClass>(name, typeid(T), [] { return std::unique_ptr<UDataBase>(new T()); });
    UDataRowClass& added = Add(std::move(rowClass));
    if constexpr (requires(UDataColumns<T>& c) { T::DeclareColumns(c); }) {
        UDataColumns<T> columns(added);
        T::DeclareColumns(columns);
    }
    return true;
}

#define UDATA_REGISTER_IMPL(T, line) \
    [[maybe_unused]] static const bool udata_registered_##line = ::UDataRowClass::Register<T>(#T)
#define UDATA_REGISTER_EXPAND(T, line) UDATA_REGISTER_IMPL(T, line)
// Registers row class T under its own (unqualified) name.
#define UDATA_REGISTER(T) UDATA_REGISTER_EXPAND(T, __LINE__)
