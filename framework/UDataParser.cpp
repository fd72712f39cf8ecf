#include "framework/UDataParser.h"

#include <exception>

IUDataParser& UDataParser::Init(const UDataRowClass* rowClass, std::string_view resourceName, std::string_view resourceText,
                                size_t readable) {
    t = rowClass;
    store_ = UDataBase::ValueMap::NewStore();
    IUDataParser::Init(rowClass, resourceName, resourceText, readable);
    LoadConfig();
    return *this;
}

const UDataParser::ColumnPlan& UDataParser::PlanFor(size_t position, std::string_view column) {
    if (position < plans_.size() && UDataBase::SameText(plans_[position].column, column)) return plans_[position];
    ColumnPlan plan;
    plan.column = std::string(column);
    plan.rawText = t->FindRawText(column);
    plan.member = t->FindPublic(column);
    plan.inc = t->FindPublic(plan.column + "Inc");
    if (position >= plans_.size()) plans_.resize(position + 1);
    plans_[position] = std::move(plan);
    return plans_[position];
}

std::unique_ptr<UDataBase> UDataParser::Parse(std::span<const UDataCellReader::Cell> cells) {
    std::unique_ptr<UDataBase> row = t->Create();
    row->Values.ShareStore(store_);
    for (size_t i = 0; i < cells.size(); ++i) {
        const UDataCellReader::Cell& cell = cells[i];
        const ColumnPlan& plan = PlanFor(i, cell.column);
        column_ = cell.column;
        std::string_view text = cell.text;
        if (plan.rawText) {
            if (!GetValue(*plan.rawText, *row, text)) return nullptr;
            continue;
        }
        if (size_t amp = text.find('&'); amp != std::string_view::npos) {
            std::string_view second = text.substr(amp + 1);
            second = second.substr(0, second.find('&'));
            text = text.substr(0, amp);
            if (plan.inc && !GetValue(*plan.inc, *row, second)) return nullptr;
        }
        if (plan.member && !GetValue(*plan.member, *row, text)) return nullptr;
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
