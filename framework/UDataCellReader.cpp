#include "framework/UDataCellReader.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <simdjson.h>

#include "engine/core/Log.h"
#include "framework/UNumberText.h"

namespace {

namespace od = simdjson::ondemand;

// The name of a key whose raw text (just after its opening quote) holds no escape.
bool PlainKey(const char* raw, const char* end, std::string_view& name) {
    for (const char* p = raw; p < end; ++p) {
        if (*p == '\\') return false;
        if (*p == '"') {
            name = std::string_view(raw, size_t(p - raw));
            return true;
        }
    }
    return false;
}

// Most bytes tested are no space: one compare for those.
bool IsJsonSpace(char c) {
    return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

// A token without the white space that follows it up to the next token.
std::string_view TrimEnd(std::string_view token) {
    while (!token.empty() && IsJsonSpace(token.back())) token.remove_suffix(1);
    return token;
}

// The name of a key in a text without escapes: from its raw text (just after its opening quote)
// to its closing quote, found back from the start of its value over the ':' and the white space
// around it (the iteration has checked that only those stand between, and a name without an
// escape holds no quote).
std::string_view KeyBefore(const char* raw, const char* value) {
    const char* p = value - 1;
    while (*p != '"') --p;
    return {raw, size_t(p - raw)};
}

// A cell whose text was made (a number written anew): its place in the row's number texts.
struct Owned {
    size_t cell;
    uint32_t offset;
    uint32_t length;
};

// The text of a string token (quotes, then white space up to the next token) when it holds no
// escape, so that it reads as it stands.
// `escapes` false: the whole table holds no '\\', so the text needs no search for one.
bool PlainString(std::string_view token, bool escapes, std::string_view& text) {
    token = TrimEnd(token);
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') return false;
    token = token.substr(1, token.size() - 2);
    if (escapes && token.find('\\') != std::string_view::npos) return false;
    text = token;
    return true;
}

bool Fail(UDataFailure& failure, std::string message, std::string trace) {
    failure.message = std::move(message);
    failure.trace = std::move(trace);
    return false;
}

std::string RowTrace(int row) { return "UDataCellReader.Read: row " + std::to_string(row); }

std::string CellTrace(int row, std::string_view column) {
    return RowTrace(row) + ", column \"" + std::string(column) + "\"";
}

// True when raw is an integer in plain decimal as the number text would write it: an optional
// '-', no leading zero, at most 18 digits (so it fits 64 bits), and not "-0".
bool IsPlainInteger(std::string_view raw) {
    size_t i = raw.size() && raw[0] == '-' ? 1 : 0;
    size_t digits = raw.size() - i;
    if (digits == 0 || digits > 18 || (raw[i] == '0' && (digits > 1 || i == 1))) return false;
    for (; i < raw.size(); ++i)
        if (raw[i] < '0' || raw[i] > '9') return false;
    return true;
}

// The text of a decimal without exponent and with at most 15 significant digits, as the general
// form with 15 digits writes its double ("7.50" gives "7.5", "-0.0" gives "-0"): such a decimal
// reads back from its nearest double exactly, so only the trailing zeros of its fraction go.
// Appended to out; false (nothing appended) for any other token, left to the full conversion.
bool ShortDecimalText(std::string_view raw, std::string& out) {
    size_t i = raw.size() && raw[0] == '-' ? 1 : 0;
    size_t intStart = i;
    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9') ++i;
    size_t intDigits = i - intStart;
    if (intDigits == 0 || intDigits > 15 || (intDigits > 1 && raw[intStart] == '0')) return false;
    if (i == raw.size() || raw[i] != '.') return false;
    size_t fracStart = ++i;
    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9') ++i;
    if (i != raw.size() || i == fracStart) return false;  // an exponent, or no fraction digit
    size_t fracEnd = i;
    while (fracEnd > fracStart && raw[fracEnd - 1] == '0') --fracEnd;
    size_t significant = intDigits + (fracEnd - fracStart);
    if (raw[intStart] == '0') {
        // 0.000x and smaller are written with an exponent.
        size_t zeros = 0;
        while (fracStart + zeros < fracEnd && raw[fracStart + zeros] == '0') ++zeros;
        if (fracEnd > fracStart && zeros > 3) return false;
        significant = fracEnd - fracStart - zeros;
    }
    if (significant > 15) return false;
    out.append(raw.data(), fracStart - 1);  // sign and integer part
    if (fracEnd > fracStart) out.append(raw.data() + fracStart - 1, fracEnd - fracStart + 1);
    return true;
}

// The text of a number cell, appended to out; false when the token is no number at all.
bool NumberText(std::string_view table, std::string_view column, std::string_view raw, std::string& out) {
    const char* first = raw.data();
    const char* last = raw.data() + raw.size();
    char buf[40];
    if (ShortDecimalText(raw, out)) return true;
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
    return Read(tableName, json, 0, onRow, failure);
}

bool UDataCellReader::Read(std::string_view tableName, std::string_view json, size_t readable, const RowHandler& onRow,
                           UDataFailure& failure) {
    thread_local od::parser parser;
    thread_local std::vector<Owned> owned;
    thread_local std::vector<Cell> cells;
    thread_local std::string numbers;
    // A text without room after it is copied into one buffer kept for the thread (as large as
    // the largest such table read), so a load makes no allocation for it.
    thread_local std::unique_ptr<char[]> copy;
    thread_local size_t copySize = 0;

    const char* text = json.data();
    if (readable < json.size() + kPadding) {
        readable = json.size() + kPadding;
        if (copySize < readable) {
            copy = std::make_unique_for_overwrite<char[]>(readable);
            copySize = readable;
        }
        if (!json.empty()) std::memcpy(copy.get(), json.data(), json.size());
        std::memset(copy.get() + json.size(), 0, kPadding);
        text = copy.get();
    }
    const char* end = text + json.size();
    od::document doc;
    if (auto err = parser.iterate(text, json.size(), readable).get(doc))
        return Fail(failure, std::string("the text is not JSON: ") + simdjson::error_message(err), "UDataCellReader.Read");
    od::array rows;
    if (auto err = doc.get_array().get(rows))
        return Fail(failure, std::string("the table is not a JSON array: ") + simdjson::error_message(err),
                    "UDataCellReader.Read");

    // Most tables hold no escape at all: then no key or text is searched for one.
    const bool escapes = !json.empty() && std::memchr(text, '\\', json.size()) != nullptr;
    int rowIndex = 0;
    for (auto rowResult : rows) {
        od::object row;
        if (auto err = std::move(rowResult).get_object().get(row))
            return Fail(failure, std::string("a row is not a JSON object: ") + simdjson::error_message(err), RowTrace(rowIndex));
        cells.clear();
        owned.clear();
        numbers.clear();
        for (auto fieldResult : row) {
            od::field field;
            std::string_view column;
            if (auto err = std::move(fieldResult).get(field))
                return Fail(failure, std::string("malformed row: ") + simdjson::error_message(err), RowTrace(rowIndex));
            od::value value = field.value();
            std::string_view token = value.raw_json_token();
            // A name without an escape reads as it stands in the text (the parse has refused
            // control bytes and broken UTF-8 already); others are unescaped.
            if (!escapes) {
                column = KeyBefore(field.key().raw(), token.data());
            } else if (!PlainKey(field.key().raw(), end, column)) {
                if (auto err = field.unescaped_key().get(column))
                    return Fail(failure, std::string("malformed column name: ") + simdjson::error_message(err), RowTrace(rowIndex));
            }
            // The kind by the token's first byte, as the parse judges it; anything else is asked of
            // the parse, for its own error.
            od::json_type type;
            switch (token.empty() ? '\0' : token.front()) {
                case '"': type = od::json_type::string; break;
                case '-': case '0': case '1': case '2': case '3': case '4':
                case '5': case '6': case '7': case '8': case '9': type = od::json_type::number; break;
                case 't': case 'f': type = od::json_type::boolean; break;
                default:
                    if (auto err = value.type().get(type))
                        return Fail(failure, std::string("malformed cell: ") + simdjson::error_message(err), CellTrace(rowIndex, column));
            }
            Cell cell{column, {}};
            switch (type) {
                case od::json_type::string:
                    if (std::string_view text; PlainString(token, escapes, text)) {
                        cell.text = text;
                    } else if (auto err = value.get_string().get(cell.text)) {
                        return Fail(failure, std::string("malformed text cell: ") + simdjson::error_message(err),
                                    CellTrace(rowIndex, column));
                    }
                    break;
                case od::json_type::number: {
                    std::string_view raw = TrimEnd(token);
                    if (IsPlainInteger(raw)) {  // most cells: the token is its own text
                        cell.text = raw;
                        break;
                    }
                    size_t before = numbers.size();
                    if (!NumberText(tableName, column, raw, numbers))
                        return Fail(failure, "malformed number cell", CellTrace(rowIndex, column));
                    // The buffer may still grow: the text is taken once the row is read.
                    owned.push_back({cells.size(), uint32_t(before), uint32_t(numbers.size() - before)});
                    break;
                }
                case od::json_type::boolean: {
                    bool b = false;
                    if (auto err = value.get_bool().get(b))
                        return Fail(failure, std::string("malformed cell: ") + simdjson::error_message(err), CellTrace(rowIndex, column));
                    cell.text = b ? "True" : "False";
                    break;
                }
                case od::json_type::null:
                    return Fail(failure, "the cell \"" + std::string(column) + "\" is null", CellTrace(rowIndex, column));
                default:
                    return Fail(failure, "the cell \"" + std::string(column) + "\" is not a text, number or bool",
                                CellTrace(rowIndex, column));
            }
            cells.push_back(cell);
        }
        for (const Owned& o : owned) cells[o.cell].text = std::string_view(numbers).substr(o.offset, o.length);
        if (!onRow(cells, rowIndex, failure)) return false;
        ++rowIndex;
    }
    // Past the array's end the document has no location left; anything else is trailing text.
    if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return Fail(failure, "text after the table's array", "UDataCellReader.Read");
    return true;
}

static_assert(UDataCellReader::kPadding >= simdjson::SIMDJSON_PADDING);
