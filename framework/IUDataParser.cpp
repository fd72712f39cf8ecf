/*
 * Converts the text cells of a table into typed row objects. Init must come first, as it stores
 * the row class and the text; LoadConfig then passes each row's cells to the subclass's Parse and
 * Add. SetFieldValue finds a member by name and GetValue converts the text for it, leaving the
 * reason for a failed conversion in failure_.
 */
#include "framework/IUDataParser.h"

#include <type_traits>

#include "framework/UNumberText.h"

IUDataParser& IUDataParser::Init(const UDataRowClass* rowClass, std::string_view resourceName, std::string_view resourceText,
                                 size_t readable) {
    type = rowClass;
    dataName_ = std::string(resourceName);
    // Only a view is kept, so the caller's text must outlive LoadConfig.
    data = resourceText;
    readable_ = readable;
    return *this;
}

bool IUDataParser::LoadConfig() {
    // Drops the failure of an earlier run; rows already added are not cleared here.
    failure_ = {};
    if (data.empty()) return true;
    return UDataCellReader::Read(dataName_, data, readable_,
        [this](std::span<const UDataCellReader::Cell> cells, int rowIndex, UDataFailure&) {
            // Kept for GetValue, which names the row in its failure trace.
            rowIndex_ = rowIndex;
            std::unique_ptr<UDataBase> row = Parse(cells);  // null with failure_ set
            if (!row) return false;
            Add(std::move(row));
            return true;
        },
        failure_);
}

bool IUDataParser::SetFieldValue(std::string_view fieldName, UDataBase& row, std::string_view text, Visibility visibility) {
    const UDataColumn* column = nullptr;
    if (visibility == Visibility::Public) {
        column = type->FindPublic(fieldName);
    } else if (fieldName.starts_with("_s_")) {
        // Skips the three characters of the prefix: "_s_id" looks up the raw text member of column
        // "id".
        column = type->FindRawText(fieldName.substr(3));
    }
    // An unknown name gives false with failure_ untouched, which tells it apart from a failed
    // conversion.
    return column && GetValue(*column, row, text);
}

bool IUDataParser::GetValue(const UDataColumn& column, UDataBase& row, std::string_view text) {
    bool ok = std::visit(
        [&](auto member) {
            using V = std::remove_reference_t<decltype(row.*member)>;
            if constexpr (std::is_same_v<V, std::string>) {
                (row.*member).assign(text);
                return true;
            } else if constexpr (std::is_same_v<V, float>) {
                return UNumberText::ParseFloat(text, row.*member);
            } else if constexpr (std::is_same_v<V, int>) {
                return UNumberText::ParseInt32(text, row.*member);
            } else {
                int value = 0;
                if (!UNumberText::ParseInt32(text, value)) return false;
                // "1" gives true, "0" and "2" give false, and "yes" has already failed above.
                row.*member = value == 1;
                return true;
            }
        },
        column.member);
    if (!ok) {
        // Indexed by the variant's alternative, so the order must match the member types in
        // UDataColumn.
        static constexpr const char* kKinds[] = {"text", "int", "float", "bool"};
        failure_.message = "\"" + std::string(text) + "\" is not a " + kKinds[column.member.index()] + " for the member " + column.name;
        failure_.trace = "UDataParser.Parse: row " + std::to_string(rowIndex_) + ", column \"" + std::string(column_) + "\"";
    }
    return ok;
}
