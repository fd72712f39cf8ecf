#pragma once
// IUDataParser: turns one table resource into rows of its row class.
//
// LoadConfig reads the resource: an empty text is a table without rows; otherwise each element of
// the JSON array becomes one row by Parse and is appended by Add. A failure anywhere (see
// UDataCellReader, GetValue, a throwing InitValues) stops the table and is kept in failure().
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/UDataBase.h"
#include "framework/UDataCellReader.h"
#include "framework/UDataFailure.h"
#include "framework/UDataRowClass.h"

class IUDataParser {
public:
    enum class Visibility { Public, NonPublic };

    virtual ~IUDataParser() = default;

    // The parsed rows, in file order.
    virtual std::vector<std::unique_ptr<UDataBase>>& Data() = 0;
    // Stores the row class and the resource (its name and text); returns the parser. readable: the
    // bytes from the text's start that may be read, its own and what follows (see UDataCellReader).
    virtual IUDataParser& Init(const UDataRowClass* rowClass, std::string_view resourceName, std::string_view resourceText,
                               size_t readable = 0);
    // One row from its cells; null with failure() set when a cell does not convert.
    virtual std::unique_ptr<UDataBase> Parse(std::span<const UDataCellReader::Cell> cells) = 0;
    virtual void Add(std::unique_ptr<UDataBase> row) = 0;

    // True when every row was made.
    bool LoadConfig();
    // Assigns text to row's member named fieldName (public: a column; non-public: "_s_" + column),
    // converted by GetValue. False when there is no such member, or (with failure() set) when the
    // text does not convert.
    bool SetFieldValue(std::string_view fieldName, UDataBase& row, std::string_view text, Visibility visibility);
    // Assigns text to the member, converted to its type; false (failure() set) when it does not
    // convert: text unchanged; float a decimal number; int a 32-bit integer (no point); bool a
    // 32-bit integer, true exactly when 1. White space and a sign are allowed around numbers.
    bool GetValue(const UDataColumn& column, UDataBase& row, std::string_view text);

    const UDataFailure& failure() const { return failure_; }
    const std::string& resourceName() const { return dataName_; }

protected:
    const UDataRowClass* type = nullptr;
    std::string_view data;
    size_t readable_ = 0;
    std::string dataName_;
    UDataFailure failure_;
    int rowIndex_ = 0;
    std::string_view column_;  // the cell being set, for failure traces
};
