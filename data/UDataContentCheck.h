#pragma once
// UDataContentCheck: checks the configuration tables as the game itself loads them (UDataManager
// over the current resources root) and lists every fault, each naming its table and row:
//
//   loading     a table that is missing or dropped by the loader (with the row that broke it), a
//               bool cell written as JSON true/false;
//   ids         an id outside its table's range or used twice in any table (sound rows too);
//   references  dishes to stations, levels to dishes, customers and their kitchen's open
//               stations, chapters, boosters, rescue items and shop entries to items, a
//               nextStuff above 10001 to its station, guide steps to steps and dishes;
//   lists       per-star lists of three entries, per-level lists of levelMax entries, star boxes
//               (three or more, as many as rewards), a countLib total above 0, order sizes (fixed
//               and special orders, countLib entries) of 1-3 dishes, a foodLib neither empty nor
//               repeating, decor rows with as many costs as bonuses, customers with a waitTime
//               above 0;
//   idle        at most 8 buildings, each with achievements (a multiplier a whole number of 2 or
//               more, or -2 or less; a cost cut between 0 and 1), decor of ten levels each
//               multiplying by a whole 2 or more;
//   numbering   chapters dense from 14001 and the row after the last one closed; chapter levels
//               contiguous from 1, in id order, each number once; endless levels with their
//               endless row, after their chapter's levels, with orders of every size; activity
//               levels from 301 with their station-level rows, in their own kitchen; station,
//               customer, booster, rescue and sound numbering; each level upgrading the section
//               numbered like its chapter; progress thresholds of chapter 2
//               above chapter 1's last level; at least 50 random names.
//
// With shipped set, the numbers this game fixes are checked too: chapter 1 holds levels 1-70
// and chapter 2 levels 71-130, three chapter rows, the activity holds levels 301-320 with four
// reward stages.
//
//   pictures    every picture a row names under LoadSprite/ (each entry of a per-level list), the
//               bins the level names by its kitchen layout, every customer model with its
//               skeleton and the pictures its skins name.
//
// Texts, layouts' sprites and sounds are checked elsewhere.
#include <cstddef>
#include <string>
#include <vector>

class UDataContentCheck {
public:
    struct Fault {
        std::string table;
        int id = 0;  // the row's id; 0 for a fault of the whole table
        std::string message;
        std::string ToString() const;
    };
    struct Options {
        bool shipped = true;
    };

    // Loads the catalog (on first use) and checks it; the faults in table order.
    static std::vector<Fault> Run(const Options& options);
    static std::vector<Fault> Run() { return Run(Options{}); }
    // Every fault as one line each.
    static std::string Report(const std::vector<Fault>& faults);

    // The tables the game loads: the game's row classes and the two sound tables.
    static const std::vector<std::string>& ExpectedTables();

    static constexpr int kSoundMinId = 30001;
    static constexpr int kSoundMaxId = 39999;
    static constexpr int kMinNames = 50;
    static constexpr size_t kMostBuildings = 8;  // the idle street: two pages of four
    static constexpr size_t kDecorLevels = 10;
    static constexpr int kFirstChapterMoney = 20;  // the currency item the first start fills
};
