#include "framework/UDataParser.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>

#include "framework/UNumberText.h"

IUDataParser& UDataParser::Init(const UDataRowClass* rowClass, std::string_view resourceName, std::string_view resourceText,
                                size_t readable) {
    t = rowClass;
    store_ = UDataBase::ValueMap::NewStore();
    IUDataParser::Init(rowClass, resourceName, resourceText, readable);
    LoadConfig();
    return *this;
}

namespace {
// The place of the first '&' in a cell text. Most are short: eight bytes at a time (the last
// eight overlapping the block before), without a library call.
size_t FindAmpersand(std::string_view text) {
    const char* p = text.data();
    size_t n = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        if (n >= 8) {
            constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
            // The lowest flagged byte of a block is its first '&' (a false flag only ever stands above one).
            auto first = [&](size_t at) {
                uint64_t word;
                std::memcpy(&word, p + at, 8);
                uint64_t x = word ^ (kOnes * uint8_t('&'));
                uint64_t found = (x - kOnes) & ~x & kHigh;
                return found ? at + size_t(std::countr_zero(found) >> 3) : std::string_view::npos;
            };
            for (size_t i = 0; i + 8 < n; i += 8)
                if (size_t at = first(i); at != std::string_view::npos) return at;
            return first(n - 8);
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (p[i] == '&') return i;
    return std::string_view::npos;
}
}  // namespace

// Sets the member from the text: the common conversions here, the rest (and every text that does
// not convert, for its failure) by GetValue.
inline bool UDataParser::Assign(const UDataColumn& column, UDataBase& row, std::string_view text) {
    switch (column.member.index()) {
        case 0:
            (row.*std::get<0>(column.member)).assign(text);
            return true;
        case 1:
            if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {  // most int cells
                row.*std::get<1>(column.member) = text[0] - '0';
                return true;
            }
            if (UNumberText::ParseInt32(text, row.*std::get<1>(column.member))) return true;
            break;
        case 2:
            if (UNumberText::ParseFloat(text, row.*std::get<2>(column.member))) return true;
            break;
        case 3:
            if (int value = 0; UNumberText::ParseInt32(text, value)) {  // as GetValue reads a bool
                row.*std::get<3>(column.member) = value == 1;
                return true;
            }
            break;
        default:
            break;
    }
    return GetValue(column, row, text);
}

const UDataParser::ColumnPlan& UDataParser::PlanFor(size_t position, std::string_view column) {
    if (position < plans_.size() && UDataBase::SameText(plans_[position].column, column)) return plans_[position];
    ColumnPlan plan;
    if (const UDataRowClass::ColumnTargets* targets = t->FindColumn(column)) {
        plan.targets = *targets;
        plan.column = targets->column;
    } else {
        plan.column = unknownColumns_.emplace_back(column);
    }
    if (position >= plans_.size()) plans_.resize(position + 1);
    plans_[position] = plan;
    return plans_[position];
}

std::unique_ptr<UDataBase> UDataParser::Parse(std::span<const UDataCellReader::Cell> cells) {
    if (plans_.capacity() < cells.size()) plans_.reserve(cells.size());  // the first row: one allocation
    std::unique_ptr<UDataBase> row = t->Create();
    row->Values.ShareStore(store_);
    UDataBase& r = *row;
    for (size_t i = 0; i < cells.size(); ++i) {
        const UDataCellReader::Cell& cell = cells[i];
        // Rows mostly list the columns of the row before, in its order.
        const ColumnPlan* known = i < plans_.size() ? &plans_[i] : nullptr;
        const UDataRowClass::ColumnTargets& plan =
            (known && UDataBase::SameText(known->column, cell.column) ? *known : PlanFor(i, cell.column)).targets;
        column_ = cell.column;
        std::string_view text = cell.text;
        if (plan.rawText) {
            if (!Assign(*plan.rawText, r, text)) return nullptr;
            continue;
        }
        if (!plan.member && !plan.inc) continue;
        if (size_t amp = FindAmpersand(text); amp != std::string_view::npos) {
            std::string_view second = text.substr(amp + 1);
            second = second.substr(0, second.find('&'));
            text = text.substr(0, amp);
            if (plan.inc && !Assign(*plan.inc, r, second)) return nullptr;
        }
        if (plan.member && !Assign(*plan.member, r, text)) return nullptr;
    }
    try {
        row->InitValues();
    } catch (const std::exception& e) {
        failure_.message = std::string("InitValues failed: ") + e.what();
        failure_.trace = "UDataParser.Parse: row " + std::to_string(rowIndex_) + ", " + t->name() + "::InitValues";
        return nullptr;
    } catch (...) {
        failure_.message = "InitValues failed";
        failure_.trace = "UDataParser.Parse: row " + std::to_string(rowIndex_) + ", " + t->name() + "::InitValues";
        return nullptr;
    }
    return row;
}
