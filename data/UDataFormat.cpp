/*
 * Cuts table cells into pieces and reads them as numbers, ids, rewards or vectors. Everything
 * rests on Split for the cutting and on TryInt for integers; the list and entry readers add their
 * own rule for pieces that fail. Split and Entry return views into the caller's text, so that text
 * must outlive them. Functions that take a UDataCellRef use it to name the cell in error lines.
 */
#include "data/UDataFormat.h"

#include "engine/core/Log.h"
#include "framework/UNumberText.h"

// Gives for example "UDataFood 9001 stuff_gold".
std::string UDataCellRef::ToString() const {
    return std::string(table) + " " + std::to_string(id) + " " + std::string(column);
}

std::vector<std::string_view> UDataFormat::Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    for (;;) {
        size_t at = text.find(sep);
        // Without a further separator at is npos, and substr then takes the whole rest. The piece
        // is stored before the loop ends, so the result has at least one element and front() and
        // back() are valid on it.
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return out;
}

std::optional<std::array<int, 2>> UDataFormat::TryIntPair(std::string_view text, char sep) {
    std::vector<std::string_view> parts = Split(text, sep);
    std::array<int, 2> pair{};
    // The size test comes first because it guards both index accesses. "20_" has two parts but the
    // second is empty and does not read, so the result is nullopt.
    if (parts.size() != 2 || !TryInt(parts[0], pair[0]) || !TryInt(parts[1], pair[1])) return std::nullopt;
    return pair;
}

bool UDataFormat::TryInt(std::string_view text, int& out) {
    int32_t value = 0;
    // out is written on success alone. Callers such as PartInt and TrashIndex preset 0 and rely on
    // it staying there after a failure.
    if (!UNumberText::ParseInt32(text, value)) return false;
    out = value;
    return true;
}

bool UDataFormat::TryFloat(std::string_view text, float& out) { return UNumberText::ParseFloat(text, out); }

std::vector<int> UDataFormat::IntList(std::string_view text, char sep) {
    std::vector<int> out;
    for (std::string_view piece : Split(text, sep)) {
        int value = 0;
        // The 0 keeps later pieces at their positions, which matters to callers that index the
        // list.
        if (!TryInt(piece, value)) value = 0;
        out.push_back(value);
    }
    return out;
}

std::vector<int> UDataFormat::IdList(std::string_view text, char sep, const UDataCellRef& where) {
    std::vector<int> out;
    bool logged = false;
    for (std::string_view piece : Split(text, sep)) {
        // Blank pieces are skipped before the number test, so a trailing separator causes no error
        // line: "10002,,10003," gives two ids. Positions in the result can therefore differ from
        // those in the cell.
        if (UNumberText::Trim(piece).empty()) continue;
        int value = 0;
        if (TryInt(piece, value)) {
            out.push_back(value);
        } else if (!logged) {
            logged = true;
            engine::Debug::LogError("配置表id列表格式错误: " + where.ToString() + " \"" + std::string(text) + "\"");
        }
    }
    return out;
}

int UDataFormat::EntryCount(std::string_view cell) {
    if (cell.empty()) return 0;
    // A trailing separator counts as an entry: "5;4;" gives 3, the last one empty.
    return static_cast<int>(Split(cell, ';').size());
}

std::string_view UDataFormat::Entry(std::string_view cell, int index, const UDataCellRef& where) {
    if (cell.empty()) return {};
    std::vector<std::string_view> entries = Split(cell, ';');
    if (index < 0) return entries.front();
    // For "5;4;3" and index 4 the line names item 5, since the message counts from one, and the
    // result is "3". The cast keeps the comparison signed.
    if (index >= static_cast<int>(entries.size())) {
        engine::Debug::LogError("配置表数值个数不足: " + where.ToString() + " 没有第" + std::to_string(index + 1) +
                                "项, 使用最后一项 (\"" + std::string(cell) + "\")");
        return entries.back();
    }
    return entries[index];
}

int UDataFormat::EntryInt(std::string_view cell, int index, const UDataCellRef& where) {
    std::string_view entry = Entry(cell, index, where);
    int value = 0;
    // An empty cell or an empty entry also ends here, so it gives an error line as well as 0. Use
    // EntryCount first where an empty cell is normal.
    if (!TryInt(entry, value)) {
        engine::Debug::LogError("配置表数值不是整数: " + where.ToString() + " \"" + std::string(entry) + "\"");
        return 0;
    }
    return value;
}

int UDataFormat::PartInt(std::string_view entry, int part) {
    std::vector<std::string_view> parts = Split(entry, '_');
    int value = 0;
    // The range is checked before the access. For "1_20" part 1 gives 20 and part 2 gives 0, so
    // the caller cannot tell an absent part from a written 0.
    if (part < 0 || part >= static_cast<int>(parts.size()) || !TryInt(parts[part], value)) return 0;
    return value;
}

std::vector<UDataReward> UDataFormat::ParseReward(std::string_view text, const UDataCellRef& where, char entrySep) {
    std::vector<UDataReward> out;
    if (UNumberText::Trim(text).empty()) return out;
    bool logged = false;
    for (std::string_view entry : Split(text, entrySep)) {
        if (UNumberText::Trim(entry).empty()) continue;
        std::vector<std::string_view> parts = Split(entry, '_');
        // A new reward for each entry matters because a failed read can leave it half filled:
        // "5_x" sets itemId to 5 before count fails, and the entry is dropped.
        UDataReward reward;
        if (parts.size() == 2 && TryInt(parts[0], reward.itemId) && TryInt(parts[1], reward.count)) {
            out.push_back(reward);
        } else if (!logged) {
            logged = true;
            engine::Debug::LogError("奖励格式错误: " + where.ToString() + " \"" + std::string(entry) + "\"");
        }
    }
    return out;
}

std::vector<std::vector<UDataReward>> UDataFormat::ParseRewardGroups(std::string_view text, const UDataCellRef& where,
                                                                     char groupSep, char entrySep) {
    std::vector<std::vector<UDataReward>> out;
    if (UNumberText::Trim(text).empty()) return out;
    // "1_5||2_100" gives three groups, the middle one empty. The once-only logging restarts with
    // each ParseReward call, so two faulty groups give two lines.
    for (std::string_view group : Split(text, groupSep)) out.push_back(ParseReward(group, where, entrySep));
    return out;
}

std::optional<std::array<int, 3>> UDataFormat::ParseVector(std::string_view text, bool allowExtra) {
    std::vector<std::string_view> parts = Split(text, ';');
    if (parts.size() < 3 || (!allowExtra && parts.size() != 3)) return std::nullopt;
    std::array<int, 3> v{};
    for (size_t i = 0; i < 3; ++i)
        if (!TryInt(parts[i], v[i])) return std::nullopt;
    return v;
}
