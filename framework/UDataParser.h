#pragma once
// UDataParser: the parser of every table. A row is made with its class's parameterless
// constructor, then each cell, in the order the row lists them, with column k and text s:
//   1. raw text: when the class has the non-public member "_s_" + k, s goes there, unsplit, and
//      nothing else happens to the cell;
//   2. second value: when s holds '&', s becomes the piece before the first '&' and the second
//      piece goes to the public member k + "Inc" if the class has one (later pieces are dropped);
//   3. s goes to the public member k if the class has one (a column without a member is ignored).
// Then the row's InitValues() runs.
#include <deque>
#include <string>

#include "framework/IUDataParser.h"

class UDataParser : public IUDataParser {
public:
    std::vector<std::unique_ptr<UDataBase>>& Data() override { return datas; }
    IUDataParser& Init(const UDataRowClass* rowClass, std::string_view resourceName, std::string_view resourceText,
                       size_t readable = 0) override;
    std::unique_ptr<UDataBase> Parse(std::span<const UDataCellReader::Cell> cells) override;
    void Add(std::unique_ptr<UDataBase> row) override { datas.push_back(std::move(row)); }

    std::vector<std::unique_ptr<UDataBase>> datas;

private:
    // What a column does, looked up once per column name (rows usually list the same columns in
    // the same order, so the look-up is cached by position).
    struct ColumnPlan {
        std::string_view column;  // kept by the row class, or in unknownColumns_
        UDataRowClass::ColumnTargets targets;
    };
    const ColumnPlan& PlanFor(size_t position, std::string_view column);
    bool Assign(const UDataColumn& column, UDataBase& row, std::string_view text);

    const UDataRowClass* t = nullptr;
    std::vector<ColumnPlan> plans_;
    std::deque<std::string> unknownColumns_;  // the names of columns that set nothing (they stay put)
    std::shared_ptr<UDataValueStore> store_;  // the published texts of this table's rows
};
