#pragma once
// UDataCellReader: reads a configuration table's JSON text (an array of objects, one per row,
// each member one cell keyed by its column name) and hands each row's cells over as texts:
//
//   string                       the string as it stands
//   number without '.'           its 64-bit integer value in plain decimal; a number that does not
//                                read as one (an exponent without a point, an overflow) is "0",
//                                with one error line naming the table and the column
//   number with '.'              its double value in general form, up to 15 significant digits
//                                ("0.5", "2" for 2.0)
//   true / false                 "True" / "False"
//   null, array or object cell   the table fails
//
// JSON that does not parse, or is not an array of objects, fails the table too. The texts a row
// handler sees are valid only during its call.
#include <functional>
#include <span>
#include <string_view>

#include "framework/UDataFailure.h"

class UDataCellReader {
public:
    struct Cell {
        std::string_view column;
        std::string_view text;
    };
    // Called per row in file order; returns false (with failure set) to fail the table.
    using RowHandler = std::function<bool(std::span<const Cell> cells, int rowIndex, UDataFailure& failure)>;

    // Bytes a text must have readable after its end to be read where it stands.
    static constexpr size_t kPadding = 64;

    // True when every row was read and handled. tableName is used in log lines and failures.
    static bool Read(std::string_view tableName, std::string_view json, const RowHandler& onRow, UDataFailure& failure);
    // As Read, for a text whose first `readable` bytes may be read (its own and what follows):
    // with at least kPadding past its end the text is read in place, otherwise from a copy.
    static bool Read(std::string_view tableName, std::string_view json, size_t readable, const RowHandler& onRow,
                     UDataFailure& failure);
};
