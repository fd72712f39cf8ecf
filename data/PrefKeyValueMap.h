#pragma once
// PrefKeyValueMap: a stored small int map, entries k;v (two ints) joined by '|'. A key normally
// appears once; the newest entry of a key goes last. The empty text is the empty map.
//
// Reading skips an entry that is not exactly two ints and reports the record once
// (PrefRecordLog); writing back leaves such entries out.
#include <string>
#include <string_view>
#include <vector>

class PrefKeyValueMap {
public:
    struct Entry {
        int key = 0;
        int value = 0;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;

    static PrefKeyValueMap Parse(std::string_view text, std::string_view recordKey);
    static PrefKeyValueMap Load(std::string_view recordKey);
    // One entry "k;v"; false when the text is not two ints.
    static bool ParseEntry(std::string_view text, Entry& out);

    // Sum of the values of key (0 when none).
    int Sum(int key) const;
    bool Has(int key) const;
    // Drops every entry of key.
    void Remove(int key);
    // Drops every entry of key, then appends key;value.
    void Set(int key, int value);

    std::string ToString() const;
    void Save(std::string_view recordKey) const;
};
