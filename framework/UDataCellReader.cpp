#include "framework/UDataCellReader.h"

#include <charconv>
#include <string>
#include <vector>

#include <simdjson.h>

#include "engine/core/Log.h"
#include "framework/UNumberText.h"

namespace {

namespace od = simdjson::ondemand;

struct Slot {
    std::string_view column;
    std::string_view text;    // when not owned
    uint32_t offset = 0;      // in the row's number texts, when owned
    uint32_t length = 0;
    bool owned = false;
};

bool Fail(UDataFailure& failure, std::string message, std::string trace) {
    failure.message = std::move(message);
    failure.trace = std::move(trace);
    return false;
}

std::string RowTrace(int row) { return "UDataCellReader.Read: row " + std::to_string(row); }

std::string CellTrace(int row, std::string_view column) {
    return RowTrace(row) + ", column \"" + std::string(column) + "\"";
}

// The text of a number cell, appended to out; false when the token is no number at all.
bool NumberText(std::string_view table, std::string_view column, std::string_view raw, std::string& out) {
    raw = UNumberText::Trim(raw);
    const char* first = raw.data();
    const char* last = raw.data() + raw.size();
    char buf[40];
    if (raw.find('.') != std::string_view::npos) {
        double value = 0;
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr != last) return false;
        auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        out.append(buf, r.ptr);
        return true;
    }
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && ptr == last) {
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        out.append(buf, r.ptr);
        return true;
    }
    // A well-formed number that is no 64-bit integer (1e5, 2^63): stored tables read it as 0.
    double check = 0;
    auto [dptr, dec] = std::from_chars(first, last, check);
    if (dptr != last || (dec != std::errc() && dec != std::errc::result_out_of_range)) return false;
    engine::Debug::LogError("配置表数值不是64位整数, 按 0 读取: " + std::string(table) + " 列 " + std::string(column) +
                            " = " + std::string(raw));
    out += '0';
    return true;
}

}  // namespace

bool UDataCellReader::Read(std::string_view tableName, std::string_view json, const RowHandler& onRow,
                           UDataFailure& failure) {
    thread_local od::parser parser;
    thread_local std::vector<Slot> slots;
    thread_local std::vector<Cell> cells;
    thread_local std::string numbers;

    simdjson::padded_string padded(json);
    od::document doc;
    if (auto err = parser.iterate(padded).get(doc))
        return Fail(failure, std::string("the text is not JSON: ") + simdjson::error_message(err), "UDataCellReader.Read");
    od::array rows;
    if (auto err = doc.get_array().get(rows))
        return Fail(failure, std::string("the table is not a JSON array: ") + simdjson::error_message(err),
                    "UDataCellReader.Read");

    int rowIndex = 0;
    for (auto rowResult : rows) {
        od::object row;
        if (auto err = std::move(rowResult).get_object().get(row))
            return Fail(failure, std::string("a row is not a JSON object: ") + simdjson::error_message(err), RowTrace(rowIndex));
        slots.clear();
        numbers.clear();
        for (auto fieldResult : row) {
            od::field field;
            std::string_view column;
            if (auto err = std::move(fieldResult).get(field))
                return Fail(failure, std::string("malformed row: ") + simdjson::error_message(err), RowTrace(rowIndex));
            if (auto err = field.unescaped_key().get(column))
                return Fail(failure, std::string("malformed column name: ") + simdjson::error_message(err), RowTrace(rowIndex));
            od::value value = field.value();
            od::json_type type;
            if (auto err = value.type().get(type))
                return Fail(failure, std::string("malformed cell: ") + simdjson::error_message(err), CellTrace(rowIndex, column));
            Slot slot;
            slot.column = column;
            switch (type) {
                case od::json_type::string:
                    if (auto err = value.get_string().get(slot.text))
                        return Fail(failure, std::string("malformed text cell: ") + simdjson::error_message(err),
                                    CellTrace(rowIndex, column));
                    break;
                case od::json_type::number: {
                    size_t before = numbers.size();
                    if (!NumberText(tableName, column, value.raw_json_token(), numbers))
                        return Fail(failure, "malformed number cell", CellTrace(rowIndex, column));
                    slot.owned = true;
                    slot.offset = uint32_t(before);
                    slot.length = uint32_t(numbers.size() - before);
                    break;
                }
                case od::json_type::boolean: {
                    bool b = false;
                    if (auto err = value.get_bool().get(b))
                        return Fail(failure, std::string("malformed cell: ") + simdjson::error_message(err), CellTrace(rowIndex, column));
                    slot.text = b ? "True" : "False";
                    break;
                }
                case od::json_type::null:
                    return Fail(failure, "the cell \"" + std::string(column) + "\" is null", CellTrace(rowIndex, column));
                default:
                    return Fail(failure, "the cell \"" + std::string(column) + "\" is not a text, number or bool",
                                CellTrace(rowIndex, column));
            }
            slots.push_back(slot);
        }
        cells.clear();
        for (const Slot& s : slots)
            cells.push_back({s.column, s.owned ? std::string_view(numbers).substr(s.offset, s.length) : s.text});
        if (!onRow(cells, rowIndex, failure)) return false;
        ++rowIndex;
    }
    // Past the array's end the document has no location left; anything else is trailing text.
    if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return Fail(failure, "text after the table's array", "UDataCellReader.Read");
    return true;
}
