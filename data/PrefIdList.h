#pragma once
// PrefIdList: a stored list of int ids, decimal texts joined by ';' in insertion order; duplicates
// are kept and the empty text is the empty list ("7;7" holds 7 twice).
//
// Reading skips a piece that is not an int (an empty piece too) and reports the record once
// (PrefRecordLog); the readable ids keep their order. Writing back a list read that way leaves the
// unreadable pieces out.
#include <string>
#include <string_view>
#include <vector>

class PrefIdList {
public:
    std::vector<int> ids;

    // key only names the record in the error line.
    static PrefIdList Parse(std::string_view text, std::string_view key);
    // The stored record (absent: empty).
    static PrefIdList Load(std::string_view key);

    bool Contains(int id) const;
    // The ids joined by ';' ("" when empty).
    std::string ToString() const;
    void Save(std::string_view key) const;
};
