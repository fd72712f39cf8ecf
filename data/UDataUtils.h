#pragma once
// UDataUtils: the row-kind look-up. A row's kind is the UDataType member its "dataType" column
// names; each distinct text is converted once and cached for the run.
//
// A text that names no member logs one error and gives 0 (未定义) without being cached, so a
// table fixed later in the run is read afresh.
#include <string>
#include <unordered_map>

#include "data/UDataType.h"
#include "framework/UDataBase.h"

class UDataUtils {
public:
    // 0 for a missing row or an empty dataType.
    static UDataType GetDataType(const UDataBase* row);
    // The kind of the first row with this id in any table (catalog order); 0 when none.
    static UDataType GetDataTypeById(int id);
    static bool IsTypeOf(int id, UDataType type) { return GetDataTypeById(id) == type; }
    // False for a missing row.
    static bool IsTypeOf(const UDataBase* row, UDataType type) { return row && GetDataType(row) == type; }

    // Entries cached so far (distinct texts converted).
    static size_t CacheSize();
};
