#pragma once
// PrefPairList: a stored list of int pairs, entries a_b joined by ';' (passed level per chapter,
// endless score per level). Entries keep their order; the same first value may appear more than
// once. The empty text is the empty list.
//
// Reading skips an entry that is not exactly two ints and reports the record once
// (PrefRecordLog); writing back leaves such entries out.
#include <string>
#include <string_view>
#include <vector>

class PrefPairList {
public:
    struct Entry {
        int first = 0;
        int second = 0;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;

    static PrefPairList Parse(std::string_view text, std::string_view key);
    static PrefPairList Load(std::string_view key);

    // The first entry whose first value is `first`; null when none.
    const Entry* Find(int first) const;
    bool Contains(int first, int second) const;

    std::string ToString() const;
    void Save(std::string_view key) const;
    // Appends "a_b" to the stored text (';' before it unless the record is empty) without reading
    // the rest of the record back.
    static void Append(std::string_view key, int first, int second);
};
