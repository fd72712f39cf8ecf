/*
 * Keeps int pairs in one saved string, split at ';' into entries and at '_' into the two numbers.
 * Parse and ToString convert between that text and the vector, and Load and Save add the storage
 * access. Append bypasses the vector and works on the stored text itself.
 */
#include "data/PrefPairList.h"

#include "data/PrefRecordLog.h"
#include "data/UDataFormat.h"
#include "framework/UPlayerUtils.h"

PrefPairList PrefPairList::Parse(std::string_view text, std::string_view key) {
    PrefPairList list;
    if (text.empty()) return list;
    bool broken = false;
    for (std::string_view piece : UDataFormat::Split(text, ';')) {
        std::vector<std::string_view> parts = UDataFormat::Split(piece, '_');
        Entry entry;
        // Both halves must be present and readable: "4_2" is taken, "4" and "4_2_1" mark the
        // record as broken.
        if (parts.size() == 2 && UDataFormat::TryInt(parts[0], entry.first) && UDataFormat::TryInt(parts[1], entry.second))
            list.entries.push_back(entry);
        else
            broken = true;
    }
    if (broken) PrefRecordLog::Report("PrefPairList", key, text);
    return list;
}

PrefPairList PrefPairList::Load(std::string_view key) { return Parse(UPlayerUtils::GetString(key, ""), key); }

const PrefPairList::Entry* PrefPairList::Find(int first) const {
    // The result points into entries, so adding or removing entries can leave it dangling.
    for (const Entry& entry : entries)
        if (entry.first == first) return &entry;
    return nullptr;
}

bool PrefPairList::Contains(int first, int second) const {
    for (const Entry& entry : entries)
        if (entry.first == first && entry.second == second) return true;
    return false;
}

std::string PrefPairList::ToString() const {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) text += ';';
        text += std::to_string(entries[i].first) + '_' + std::to_string(entries[i].second);
    }
    return text;
}

void PrefPairList::Save(std::string_view key) const { UPlayerUtils::Save(key, ToString()); }

void PrefPairList::Append(std::string_view key, int first, int second) {
    // Unreadable entries already in the record survive here, whereas Load followed by Save drops
    // them. Nothing checks for duplicates: "5_1" with (5, 1) appended becomes "5_1;5_1".
    std::string text = UPlayerUtils::GetString(key, "");
    if (!text.empty()) text += ';';
    text += std::to_string(first) + '_' + std::to_string(second);
    UPlayerUtils::Save(key, text);
}
