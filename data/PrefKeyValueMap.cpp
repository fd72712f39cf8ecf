/*
 * Reads and writes an int-to-int map held as one saved string, and answers look-ups by walking a
 * plain vector. Parse cuts the text into entries and lets ParseEntry judge each one. Uniqueness of
 * keys is kept by Set alone: Parse accepts repeated keys as they come, and Sum adds them together.
 */
#include "data/PrefKeyValueMap.h"

#include <algorithm>

#include "data/PrefRecordLog.h"
#include "data/UDataFormat.h"
#include "framework/UPlayerUtils.h"

bool PrefKeyValueMap::ParseEntry(std::string_view text, Entry& out) {
    std::vector<std::string_view> parts = UDataFormat::Split(text, ';');
    Entry entry;
    // The size test runs first and guards parts[1]; "5" and "5;1;2" both stop there.
    if (parts.size() != 2 || !UDataFormat::TryInt(parts[0], entry.key) || !UDataFormat::TryInt(parts[1], entry.value))
        return false;
    // Written only on success, so a refused text leaves the caller's entry as it was.
    out = entry;
    return true;
}

PrefKeyValueMap PrefKeyValueMap::Parse(std::string_view text, std::string_view recordKey) {
    PrefKeyValueMap map;
    if (text.empty()) return map;
    bool broken = false;
    for (std::string_view piece : UDataFormat::Split(text, '|')) {
        Entry entry;
        if (ParseEntry(piece, entry)) map.entries.push_back(entry);
        else broken = true;
    }
    if (broken) PrefRecordLog::Report("PrefKeyValueMap", recordKey, text);
    return map;
}

PrefKeyValueMap PrefKeyValueMap::Load(std::string_view recordKey) {
    return Parse(UPlayerUtils::GetString(recordKey, ""), recordKey);
}

int PrefKeyValueMap::Sum(int key) const {
    long long sum = 0;
    for (const Entry& entry : entries)
        if (entry.key == key) sum += entry.value;
    // Added up in 64 bits and then clamped: 2147483647 and 1 under one key give 2147483647 instead
    // of overflowing.
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

bool PrefKeyValueMap::Has(int key) const {
    return std::any_of(entries.begin(), entries.end(), [key](const Entry& e) { return e.key == key; });
}

void PrefKeyValueMap::Remove(int key) {
    std::erase_if(entries, [key](const Entry& e) { return e.key == key; });
}

void PrefKeyValueMap::Set(int key, int value) {
    // Removing first also moves the key to the end: Set(1, 9) on "1;5|2;3" gives "2;3|1;9".
    Remove(key);
    entries.push_back({key, value});
}

std::string PrefKeyValueMap::ToString() const {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) text += '|';
        text += std::to_string(entries[i].key) + ';' + std::to_string(entries[i].value);
    }
    return text;
}

void PrefKeyValueMap::Save(std::string_view recordKey) const { UPlayerUtils::Save(recordKey, ToString()); }
