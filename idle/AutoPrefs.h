#pragma once
// AutoPrefs: how the idle restaurant reads and writes its stored values, and how it reports a
// table cell it cannot use.
//
// Reads never fail: a missing key gives the default; a stored text that is not a number of the
// wanted kind, or lies outside the range the mode can produce, gives the caller's fallback and
// one error line per key and text for the run (PrefRecordLog), so a damaged value read at every
// collect logs once. Nothing is written while reading: the next change of the value rewrites it.
//
// Doubles are written as the shortest decimal text that reads back as the same value, in fixed
// notation for the idle money (see WriteDouble).
#include <string>
#include <string_view>

class AutoPrefs {
public:
    // Key followed by the row id in decimal ("AutoBuildIsOpen23001").
    static std::string Key(std::string_view key, int id);

    // The stored int; fallback for a text that is no int, `low` below low, `high` above high.
    static int ReadInt(std::string_view key, int defaultValue, int low, int high);
    // The stored double; fallback for a text that is no finite number or lies below `low`.
    // With positive, zero counts as out of range too.
    static double ReadDouble(std::string_view key, double defaultValue, double low, double fallback,
                             bool positive = false);
    // The stored float, with the same rules as ReadDouble.
    static float ReadFloat(std::string_view key, float defaultValue, float low, float fallback);

    // Writes a finite double as decimal text: fixed notation (no exponent) when `fixed`, else the
    // shortest general form. The caller passes finite values only.
    static void WriteDouble(std::string_view key, double value, bool fixed);

    // One error line per `what` for the run: a table cell the mode cannot use is met at every
    // collect, and its fallback is the same each time.
    static void TableFault(const std::string& what, std::string_view detail);
};
