#pragma once
// UDataFormat: the cell micro-formats of the configuration tables.
//
//   ';'  one entry per upgrade level or per star      "5;4;3"
//   '_'  parts inside one entry                        "1_20" (type_value, id_count)
//   ','  plain integer list                            "10002,10003"
//   '|'  records of a list                             reward groups, stuff records
//   reward text: entries itemId_count joined by ';'    "1_5;2_100"
//
// Entry look-ups are forgiving by decision: an index below 0 takes the first entry, an index past
// the end takes the last entry with one error line naming the cell, so a short list never stops
// a level. Parsers skip what does not read and say so once per cell; none throws.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/UDataReward.h"

// Where a cell came from, for log lines: table, row id and column.
struct UDataCellRef {
    std::string_view table;
    int id = 0;
    std::string_view column;
    std::string ToString() const;
};

class UDataFormat {
public:
    // The pieces between separators; "" gives one empty piece, "a;" gives "a" and "".
    static std::vector<std::string_view> Split(std::string_view text, char sep);
    // A 32-bit integer / float with white space and a sign allowed; false when it does not read.
    static bool TryInt(std::string_view text, int& out);
    static bool TryFloat(std::string_view text, float& out);
    // Exactly two integers joined by sep ("20_15"); nothing when the text is anything else.
    static std::optional<std::array<int, 2>> TryIntPair(std::string_view text, char sep);
    // Integers between separators; a piece that does not read is 0 ("" gives {0}, "3,,5" {3,0,5}).
    static std::vector<int> IntList(std::string_view text, char sep);
    // As IntList, but empty pieces are left out and a piece that does not read is left out with
    // one error line naming the cell: for id lists, where a 0 would be a wrong reference.
    static std::vector<int> IdList(std::string_view text, char sep, const UDataCellRef& where);

    // Index of an upgrade level in a per-level list: level − 1, 0 below level 1.
    static int LevelIndex(int level) { return level < 1 ? 0 : level - 1; }
    // Number of ';' entries of a cell (an empty cell has none).
    static int EntryCount(std::string_view cell);
    // Entry `index` of a ';' cell (see the header for indices out of range); "" for an empty cell.
    static std::string_view Entry(std::string_view cell, int index, const UDataCellRef& where);
    // The entry read as an integer; 0 (with an error line) when it does not read.
    static int EntryInt(std::string_view cell, int index, const UDataCellRef& where);
    // Part `part` of an '_' entry read as an integer; 0 when absent or not a number (no log).
    static int PartInt(std::string_view entry, int part);

    // A reward text: itemId_count entries joined by entrySep. An empty text or empty entry gives
    // nothing; an entry that is not two integers is left out with one error line.
    static std::vector<UDataReward> ParseReward(std::string_view text, const UDataCellRef& where, char entrySep = ';');
    // Groups joined by groupSep, each a reward text; an empty text gives no group, an empty group
    // between separators stays (as a group without rewards) so later groups keep their place.
    static std::vector<std::vector<UDataReward>> ParseRewardGroups(std::string_view text, const UDataCellRef& where,
                                                                   char groupSep = '|', char entrySep = ';');
    // Three integers "x;y;z": nullopt unless there are exactly three ';' parts (with allowExtra,
    // at least three, of which the first three count) and those read as integers.
    static std::optional<std::array<int, 3>> ParseVector(std::string_view text, bool allowExtra = false);
};
