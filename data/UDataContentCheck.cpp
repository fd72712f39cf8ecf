/*
 * Cross-checks the loaded game tables against each other and against the resources they name, and
 * collects every broken rule as a Fault with table, row id and message. Run builds a Checker,
 * which first tests that each expected table loaded, then indexes the rows into shared maps, and
 * then lets one method per subject read those maps and append to a common fault list. The indexing
 * has to come before the subject checks, since they look up stations, dishes, items and levels
 * only through it. Report turns the faults into text, one per line.
 */
#include "data/UDataContentCheck.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>

#include "data/UDataACStuffLvel.h"
#include "data/UDataAcChapter.h"
#include "data/UDataAuto.h"
#include "data/UDataAutoBuff.h"
#include "data/UDataBaseConfig.h"
#include "data/UDataBuff.h"
#include "data/UDataChapter.h"
#include "data/UDataEndLessLevel.h"
#include "data/UDataEnum.h"
#include "data/UDataEquip.h"
#include "data/UDataFood.h"
#include "data/UDataFormat.h"
#include "data/UDataGuide.h"
#include "data/UDataItem.h"
#include "data/UDataLevel.h"
#include "data/UDataNPC.h"
#include "data/UDataOptionalGuide.h"
#include "data/UDataPushGift.h"
#include "data/UDataShop.h"
#include "data/UDataSkill.h"
#include "data/UDataStage.h"
#include "data/UDataStory.h"
#include "data/UDataStuff.h"
#include "data/UDataTask.h"
#include "data/UDataUIBuild.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/JsonInput.h"
#include "engine/services/Resources.h"
#include "framework/UDataManager.h"
#include "framework/UDataParser.h"
#include "framework/UDataRowClass.h"
#include "framework/UDataSoundGroup.h"
#include "framework/UDataSoundProp.h"
#include "framework/UNumberText.h"

namespace {

using Fault = UDataContentCheck::Fault;

// Inclusive id bounds of one table; CheckIds finds the entry by comparing the table name, so the
// name must match the one UDataManager uses.
struct IdRange {
    const char* table;
    int min;
    int max;
};

// Takes the bounds from the row class itself, so a change to MIN_ID or MAX_ID there reaches
// CheckIds without an edit here.
template <class T>
constexpr IdRange RangeOf(const char* table) {
    return {table, T::MIN_ID, T::MAX_ID};
}

// A table without an entry here gets no range check, but its ids still count in the search for
// duplicates. The two sound tables are given the same bounds, so only that duplicate search keeps
// their ids apart.
const IdRange kRanges[] = {
    RangeOf<UDataItem>("UDataItem"),
    RangeOf<UDataSkill>("UDataSkill"),
    RangeOf<UDataBuff>("UDataBuff"),
    RangeOf<UDataEquip>("UDataEquip"),
    RangeOf<UDataShop>("UDataShop"),
    RangeOf<UDataNPC>("UDataNPC"),
    RangeOf<UDataFood>("UDataFood"),
    RangeOf<UDataStuff>("UDataStuff"),
    RangeOf<UDataLevel>("UDataLevel"),
    RangeOf<UDataEnum>("UDataEnum"),
    RangeOf<UDataGuide>("UDataGuide"),
    RangeOf<UDataChapter>("UDataChapter"),
    RangeOf<UDataEndLessLevel>("UDataEndLessLevel"),
    RangeOf<UDataStage>("UDataStage"),
    RangeOf<UDataStory>("UDataStory"),
    RangeOf<UDataOptionalGuide>("UDataOptionalGuide"),
    RangeOf<UDataTask>("UDataTask"),
    RangeOf<UDataPushGift>("UDataPushGift"),
    RangeOf<UDataAcChapter>("UDataAcChapter"),
    RangeOf<UDataACStuffLvel>("UDataACStuffLvel"),
    RangeOf<UDataAuto>("UDataAuto"),
    RangeOf<UDataAutoBuff>("UDataAutoBuff"),
    RangeOf<UDataUIBuild>("UDataUIBuild"),
    RangeOf<UDataBaseConfig>("UDataBaseConfig"),
    {"UDataSoundGroup", UDataContentCheck::kSoundMinId, UDataContentCheck::kSoundMaxId},
    {"UDataSoundProp", UDataContentCheck::kSoundMinId, UDataContentCheck::kSoundMaxId},
};

// Activity levels count up from here in row order, and CheckEndless keeps endless levels out of
// the hundred numbers from 301 to 400.
constexpr int kActivityFirstLevel = 301;
// The subject checks on chapters skip this number when they compare levels with UDataChapter rows,
// and CheckShippedNumbers uses it as the id of the activity's UDataAcChapter row.
constexpr int kActivityChapter = 21001;
// Both ends are inclusive: ten station ids, 10070 to 10079, belong to the activity.
constexpr int kActivityStuffMin = 10070;
constexpr int kActivityStuffMax = 10079;
constexpr int kReservedCustomer = 8000;
// A nextStuff above this value names a following station; a value at or below it ends the chain
// and is not looked up.
constexpr int kChainEnd = UDataStuff::kChainEnd;
constexpr size_t kMaxOrder = 3;  // dishes an order bubble shows

// Lists read without logging: nullopt when a piece does not read.
std::optional<std::vector<int>> Ints(std::string_view text, char sep, bool allowEmpty) {
    std::vector<int> out;
    // Blank text is settled before splitting, by the caller's choice: an empty list where the
    // column is optional, a failure where it is required.
    if (UNumberText::Trim(text).empty()) {
        if (allowEmpty) return out;
        return std::nullopt;
    }
    for (std::string_view piece : UDataFormat::Split(text, sep)) {
        int v = 0;
        // One bad piece rejects the whole list: "10;x;12" gives nullopt and not {10, 12}, so a
        // caller never checks half a cell.
        if (!UDataFormat::TryInt(piece, v)) return std::nullopt;
        out.push_back(v);
    }
    return out;
}

// Entries "a_b" of a ';' cell; nullopt when one does not read as two integers.
std::optional<std::vector<std::pair<int, int>>> Pairs(std::string_view text, char entrySep) {
    std::vector<std::pair<int, int>> out;
    // Blank text counts as a readable empty list here, so a caller that needs at least one entry
    // has to test for emptiness itself, as CheckLevels does with countLib.
    if (UNumberText::Trim(text).empty()) return out;
    for (std::string_view entry : UDataFormat::Split(text, entrySep)) {
        std::vector<std::string_view> parts = UDataFormat::Split(entry, '_');
        std::pair<int, int> p;
        // With ';' as separator "20_5;21_3" becomes {20, 5} and {21, 3}. An entry with one part or
        // three parts, such as "20_5_1", fails the whole cell.
        if (parts.size() != 2 || !UDataFormat::TryInt(parts[0], p.first) || !UDataFormat::TryInt(parts[1], p.second))
            return std::nullopt;
        out.push_back(p);
    }
    return out;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Serves a single Run: Collect appends to chapterLevels_ without clearing it, and the fault list
// is moved out at the end. The row pointers it keeps belong to UDataManager, so the tables must
// stay loaded while it works.
class Checker {
public:
    explicit Checker(const UDataContentCheck::Options& options) : options_(options) {}

    // CheckLoading comes first so that a table the manager lacks is explained before the faults
    // that follow from its absence. Collect must precede the subject checks, which would otherwise
    // find empty maps and report every reference as broken. Faults keep the order in which the
    // checks ran.
    std::vector<Fault> Run() {
        CheckLoading();
        Collect();
        CheckIds();
        CheckStations();
        CheckDishes();
        CheckStationRules();
        CheckCustomersAndBoosters();
        CheckChapters();
        CheckLevels();
        CheckEndless();
        CheckActivity();
        CheckGuides();
        CheckEconomy();
        CheckNames();
        CheckPictures();
        // Only the shipped game has to hold these exact counts; other table sets are held to the
        // general rules alone.
        if (options_.shipped) CheckShippedNumbers();
        // The list is a member, so a plain return would copy it.
        return std::move(faults_);
    }

private:
    // An id of 0 marks a fault of the table as a whole, and Fault::ToString then leaves the number
    // out.
    void Add(std::string_view table, int id, std::string message) {
        faults_.push_back({std::string(table), id, std::move(message)});
    }

    // ---- loading ----

    void CheckLoading() {
        // Works on the text of each table as well as on what the manager holds: the raw JSON still
        // shows how a cell was written, which is needed to find booleans and to name the row that
        // made the loader give up.
        for (const std::string& table : UDataContentCheck::ExpectedTables()) {
            std::string path = std::string(UDataManager::kFolder) + "/" + table;
            std::optional<std::string> text = engine::Resources::LoadText(path);
            if (!text) {
                Add(table, 0, "the table is missing (" + path + ")");
                continue;
            }
            // Refused text stays discarded here: the loader's own verdict below names the fault.
            nlohmann::ordered_json json;
            std::string refused;
            engine::TryParseJson(*text, json, refused);
            if (json.is_array()) {
                for (const auto& row : json) {
                    // Entries that are not objects have no columns to look at; if they stopped the
                    // table from loading, DropFault names the reason.
                    if (!row.is_object()) continue;
                    for (const auto& [column, cell] : row.items())
                        if (cell.is_boolean())
                            Add(table, RowId(row),
                                "column " + column + " is written as JSON " + cell.dump() +
                                    "; booleans are written 1 or 0");
                }
            }
            // A table that did load may still have gained boolean faults above; the search for a
            // breaking row is only for tables the manager does not hold.
            if (UDataManager::Table(table)) continue;
            DropFault(table, *text, json);
        }
    }

    // Reads the id from raw JSON, for rows that may never have become row objects. A number and a
    // numeric string such as "14001" both work; anything else gives 0, so the fault is reported
    // against the table alone.
    static int RowId(const nlohmann::ordered_json& row) {
        auto it = row.find("id");
        if (it == row.end()) return 0;
        int id = 0;
        if (engine::JsonAs(*it, id)) return id;
        if (it->is_string() && UDataFormat::TryInt(it->get<std::string>(), id)) return id;
        return 0;
    }

    // The loader dropped the table: find the first row that breaks it, with the loader's reason.
    void DropFault(const std::string& table, const std::string& text, const nlohmann::ordered_json& json) {
        const UDataRowClass* rowClass = UDataRowClass::Find(table);
        // Without a row class there is nothing to parse with, and without a JSON array there are
        // no rows to try one by one. With a class, the parser runs on the whole text just to
        // obtain its reason.
        if (!rowClass || !json.is_array()) {
            UDataParser parser;
            if (rowClass) parser.Init(rowClass, table, text);
            Add(table, 0, "the loader drops the table: " + (rowClass ? parser.failure().message : "no row class"));
            return;
        }
        for (const auto& row : json) {
            // Each row is wrapped into a table of its own, so {"id":5} is parsed as [{"id":5}] and
            // a failure can only come from that row.
            std::string single = "[" + row.dump() + "]";
            UDataParser parser;
            parser.Init(rowClass, table, single);
            if (parser.failure().failed()) {
                Add(table, row.is_object() ? RowId(row) : 0, "the loader drops the table: " + parser.failure().message);
                // The first breaking row is enough to explain the drop, so later bad rows show up
                // only after this one is corrected.
                return;
            }
        }
        // Reached when each row parses on its own, which leaves no single row to blame.
        Add(table, 0, "the loader drops the table");
    }

    // ---- the catalog ----

    void Collect() {
        // Fills the lookups that the later checks share. Items, customers and guide steps are
        // needed only for "does it exist" questions and are kept as sets; stations and dishes are
        // kept as pointers because their columns are compared too.
        for (auto* r : UDataManager::Find<UDataItem>("", "")) items_.insert(r->id);
        for (auto* r : UDataManager::Find<UDataStuff>("", "")) stations_[r->id] = r;
        for (auto* r : UDataManager::Find<UDataFood>("", "")) dishes_[r->id] = r;
        for (auto* r : UDataManager::Find<UDataNPC>("", "")) customers_.insert(r->id);
        for (auto* r : UDataManager::Find<UDataGuide>("", "")) guideSteps_.insert(r->step);
        // Keeps the order in which Find returns the rows; CheckEndless and CheckActivity depend on
        // that order, so this list must not be sorted in place.
        levels_ = UDataManager::Find<UDataLevel>("", "");
        // Keyed by level number and not by row id. If two rows share a level the later one
        // replaces the earlier; the same holds for the activity rows by levelID.
        for (auto* r : UDataManager::Find<UDataEndLessLevel>("", "")) endlessRows_[r->level] = r;
        for (auto* r : UDataManager::Find<UDataACStuffLvel>("", "")) activityRows_[r->levelID] = r;
        // Normal levels by chapter; a chapter's last level number.
        for (auto* l : levels_)
            if (!l->specialLevel && !l->isAcLevel) chapterLevels_[l->chapter].push_back(l);
        // Runs after the grouping is complete. With levels 71 to 130 in chapter 2, lastLevel_[2]
        // becomes 130; the search starts from 0, so the result is never negative.
        for (auto& [chapter, list] : chapterLevels_) {
            int last = 0;
            for (auto* l : list) last = std::max(last, l->level);
            lastLevel_[chapter] = last;
        }
    }

    // Gives 0 for a chapter without normal levels, which the callers read as "no bound known" and
    // then skip their comparison.
    int LastLevel(int chapter) const {
        auto it = lastLevel_.find(chapter);
        return it == lastLevel_.end() ? 0 : it->second;
    }

    // A progress threshold measured in `chapter`: 0 (none) or above the previous chapter's levels.
    void CheckThreshold(std::string_view table, int id, std::string_view column, int chapter, int value) {
        // The first chapter has no predecessor to measure against, and a value of 0 or less means
        // no threshold.
        if (chapter < 2 || value <= 0) return;
        int previousLast = LastLevel(chapter - 1);
        // Progress keeps counting across chapters. If chapter 1 ends at level 70, a threshold in
        // chapter 2 must be 71 or more: 12, meant as "the twelfth level of this chapter", is
        // reported, and so is 70.
        if (previousLast > 0 && value <= previousLast)
            Add(table, id,
                std::string(column) + " " + std::to_string(value) + " is a progress of chapter " +
                    std::to_string(chapter) + " and must be above " + std::to_string(previousLast) +
                    " (progress is an absolute level number)");
    }

    // Shared by the checks whose columns hold item ids; the text in `what` goes to the front of
    // the message so the reader can find the cell.
    void NeedItem(std::string_view table, int id, std::string_view what, int item) {
        if (!items_.count(item))
            Add(table, id, std::string(what) + " names item " + std::to_string(item) + ", which UDataItem lacks");
    }

    // Reads a reward cell in three layers: groups, entries within a group, and itemId_count within
    // an entry. With '|' and ';' the text "20_100;21_5|22_1" has two groups and looks up items 20,
    // 21 and 22. Some tables join entries with ',', hence the separator parameters.
    void NeedRewardItems(std::string_view table, int id, std::string_view column, std::string_view text, char groupSep,
                         char entrySep) {
        // A blank cell means no reward and is accepted; a column that needs one has to be tested
        // by the caller.
        if (UNumberText::Trim(text).empty()) return;
        for (std::string_view group : UDataFormat::Split(text, groupSep)) {
            auto rewards = Pairs(group, entrySep);
            if (!rewards) {
                Add(table, id, std::string(column) + " " + Quote(text) + " is not a list of itemId_count");
                // The message already quotes the whole cell, so one unreadable group ends the
                // check and the remaining groups are not looked up.
                return;
            }
            for (auto [item, count] : *rewards) NeedItem(table, id, column, item);
        }
    }

    // ---- ids ----

    void CheckIds() {
        // One map spans all the tables, because an id must be unique across the whole data set and
        // not just within its own table.
        std::map<int, std::string> owner;
        for (const std::string& table : UDataManager::TableNames()) {
            // Stays null for a table without an entry in kRanges, which switches off the range
            // test for its rows.
            const IdRange* range = nullptr;
            for (const IdRange& r : kRanges)
                if (table == r.table) range = &r;
            const UDataManager::Rows* rows = UDataManager::Table(table);
            if (!rows) continue;
            for (const auto& row : *rows) {
                if (range && (row->id < range->min || row->id > range->max))
                    Add(table, row->id, "id outside " + std::to_string(range->min) + ".." + std::to_string(range->max));
                // emplace leaves an existing entry alone, so a third use of an id is still
                // reported against the table that had it first.
                auto [it, fresh] = owner.emplace(row->id, table);
                if (!fresh) Add(table, row->id, "id used twice (first in " + it->second + ")");
            }
        }
    }

    // ---- stations and dishes ----

    void CheckPerLevel(const UDataStuff& s, std::string_view column, const std::string& cell, bool mayBeEmpty) {
        // Only a truly empty cell is excused; one holding just spaces goes on to be counted.
        if (cell.empty() && mayBeEmpty) return;
        int entries = UDataFormat::EntryCount(cell);
        // Lists of this kind hold one entry per upgrade level, so both too few and too many are
        // faults: with levelMax 3, a cell of two entries is reported.
        if (entries != s.levelMax)
            Add("UDataStuff", s.id,
                std::string(column) + " has " + std::to_string(entries) + " entries, levelMax is " +
                    std::to_string(s.levelMax));
    }

    void CheckStations() {
        for (auto& [id, s] : stations_) {
            // The id range and stuffLevelType 1 must go together. The test below compares the two
            // answers, so it catches an activity id without the type as well as an ordinary
            // station that has it.
            bool activity = id >= kActivityStuffMin && id <= kActivityStuffMax;
            if (id == kChainEnd || id >= UDataStuff::MAX_ID)
                Add("UDataStuff", id,
                    "id " + std::to_string(id) + " is reserved (10001 ends chains, 10999 on is not a station)");
            if (activity != (s->stuffLevelType == 1))
                Add("UDataStuff", id, "stuffLevelType 1 is for the activity stations 10070-10079 only");
            if (s->levelMax < 1 || s->countMax < 1) Add("UDataStuff", id, "levelMax and countMax must be at least 1");
            // Only values above kChainEnd are links. The target has to exist before its section
            // can be compared, which is why the two faults exclude each other.
            if (s->nextStuff > kChainEnd) {
                auto next = stations_.find(s->nextStuff);
                if (next == stations_.end())
                    Add("UDataStuff", id, "nextStuff " + std::to_string(s->nextStuff) + " is no station");
                else if (next->second->section != s->section)
                    Add("UDataStuff", id, "nextStuff " + std::to_string(s->nextStuff) + " is in another kitchen");
            }
            // A lone "0" stands for no making time at any level, so it need not be repeated
            // levelMax times. It is still read as a list further down.
            if (s->makeTime != "0") CheckPerLevel(*s, "makeTime", s->makeTime, false);
            CheckPerLevel(*s, "goldNum", s->goldNum, false);
            CheckPerLevel(*s, "lvSprite", s->lvSprite, false);
            // The only per-level list of the station that may be left empty.
            CheckPerLevel(*s, "StuffIcon", s->StuffIcon, true);
            CheckPerLevel(*s, "ripeFoodIcon", s->ripeFoodIcon, false);
            CheckPerLevel(*s, "bgIcon", s->bgIcon, false);
            if (!Ints(s->makeTime, ';', false) || !Ints(s->goldNum, ';', false))
                Add("UDataStuff", id, "makeTime and goldNum hold integers joined by ';'");
            // A station opens at a progress within its own kitchen, so the section number serves
            // as the chapter here.
            CheckThreshold("UDataStuff", id, "openLevel", s->section, s->openLevel);
        }
    }

    void CheckDishes() {
        for (auto& [id, d] : dishes_) {
            // The recipe is required while stuff_gold may be blank. Both join their ids with ',',
            // unlike the ';' lists of the other tables.
            auto recipe = Ints(d->rawStuff(), ',', false);
            auto extra = Ints(d->stuff_gold, ',', true);
            if (!recipe || !extra) {
                Add("UDataFood", id, "stuff and stuff_gold hold station ids joined by ','");
                continue;
            }
            // Gathers the kitchens of the stations that were found. An unknown station adds
            // nothing, so it is reported once and does not also make the dish look spread over
            // several kitchens.
            std::set<int> sections;
            for (int sid : *recipe) {
                auto it = stations_.find(sid);
                if (it == stations_.end())
                    Add("UDataFood", id, "stuff names station " + std::to_string(sid) + ", which UDataStuff lacks");
                else
                    sections.insert(it->second->section);
            }
            // These stations only have to exist; their kitchens do not take part in the
            // one-kitchen rule.
            for (int sid : *extra)
                if (!stations_.count(sid))
                    Add("UDataFood", id,
                        "stuff_gold names station " + std::to_string(sid) + ", which UDataStuff lacks");
            if (sections.size() > 1) Add("UDataFood", id, "the dish's stations belong to different kitchens");
        }
    }

    // ---- station rules: every dish can be built by taps ----
    //
    // A dish station shows its dishes at every stage of assembly and takes toppings only onto a
    // dish one station short of the one they finish, so each stage must itself be a dish and the
    // station's first entry must be the bare station. Only the slotted kinds (and a single
    // dispenser of one dish) can show dishes; cooking and tray stations need a feeder.

    void CheckStationRules() {
        // Fetched again because dishes_ is sorted by id, while the rule about a station's first
        // dish goes by table order.
        std::vector<const UDataFood*> tableOrder;
        for (auto* d : UDataManager::Find<UDataFood>("", "")) tableOrder.push_back(d);
        std::set<std::vector<int>> recipes;
        std::map<int, std::vector<const UDataFood*>> byDishStation;  // table order
        for (const UDataFood* d : tableOrder) {
            // The loops below take the front of each recipe, so a dish without stations must be
            // left out here; such a dish was already reported by CheckDishes or has an unreadable
            // cell.
            if (d->stuff.empty()) continue;
            // Recipes are compared as ordered lists: {10010, 10020, 10030} and {10010, 10030,
            // 10020} are two different recipes.
            recipes.insert(d->stuff);
            byDishStation[d->stuff.front()].push_back(d);
        }
        for (auto& [sid, list] : byDishStation) {
            auto it = stations_.find(sid);
            if (it == stations_.end()) continue;  // reported with the dish
            int type = it->second->modelType;
            // Leaves 1, 2, 3, 4 and 7 as the kinds that can be a dish station, with kind 1 limited
            // to a single dish by the next branch.
            if (type == 0 || type == 5 || type == 6 || type == 8 || type < 0 || type > 8)
                Add("UDataStuff", sid,
                    "modelType " + std::to_string(type) + " cannot be a dish station (dish " +
                        std::to_string(list.front()->id) + " starts with it)");
            else if (type == 1 && list.size() > 1)
                Add("UDataStuff", sid,
                    "a single dispenser (modelType 1) is the dish station of " + std::to_string(list.size()) +
                        " dishes; it only ever shows the first");
            // Assembly begins with the bare station, so the first dish listed for it must have a
            // recipe of just that one id.
            if (list.front()->stuff.size() != 1)
                Add("UDataStuff", sid,
                    "its first dish in table order, " + std::to_string(list.front()->id) +
                        ", is not the station alone, so no stage of assembly can start");
        }
        std::map<int, std::set<int>> toppingOf;  // topping station -> dish stations it tops
        for (const UDataFood* d : tableOrder) {
            if (d->stuff.size() < 2) continue;
            // Takes off the last station and asks whether the rest is a dish. For {10010, 10020,
            // 10030} the dish {10010, 10020} must exist, and that dish in turn requires {10010},
            // so testing one step per dish covers the whole way down.
            std::vector<int> shorter(d->stuff.begin(), d->stuff.end() - 1);
            if (!recipes.count(shorter))
                Add("UDataFood", d->id,
                    "its recipe less its last station (" + Join(shorter) + ") is no dish, so it cannot be built");
            // Starts at 1 because entry 0 is the dish station itself; every later entry is a
            // topping that must find its way to it.
            for (size_t i = 1; i < d->stuff.size(); ++i) toppingOf[d->stuff[i]].insert(d->stuff.front());
        }
        // Holds the stations that some other station hands its product to.
        std::set<int> fed;
        for (auto& [id, s] : stations_)
            if (s->nextStuff > kChainEnd) fed.insert(s->nextStuff);
        for (auto& [sid, tops] : toppingOf) {
            auto it = stations_.find(sid);
            // Left out are unknown stations, toppings that are dish stations themselves, and
            // stations that pass their product on through nextStuff. What remains delivers
            // straight to a dish station, and then only one such station is allowed.
            if (it == stations_.end() || byDishStation.count(sid) || it->second->nextStuff > kChainEnd) continue;
            if (tops.size() > 1)
                Add("UDataStuff", sid,
                    "a topping of two dish stations (" + Join({tops.begin(), tops.end()}) +
                        "); it reaches only one of them");
        }
        // Kinds 2, 3, 4, 5 and 7 receive what they hold from another station and would stay empty
        // without one; kind 3 differs only in the wording of its message.
        for (auto& [id, s] : stations_) {
            int type = s->modelType;
            if ((type == 2 || type == 4 || type == 5 || type == 7) && !fed.count(id))
                Add("UDataStuff", id, "modelType " + std::to_string(type) + " needs a station whose nextStuff feeds it");
            if (type == 3 && !fed.count(id))
                Add("UDataStuff", id, "modelType 3 needs a predecessor (a station whose nextStuff is it)");
        }
        CheckChainCycles();
    }

    // A nextStuff walk that comes back to a station it passed would never end.
    void CheckChainCycles() {
        std::set<int> reported;
        for (auto& [start, s] : stations_) {
            // The start belongs to the set from the beginning, so a station whose nextStuff is
            // itself is caught at the first step. The set grows with each step over a finite
            // number of stations, so the walk ends.
            std::set<int> seen{start};
            int cur = s->nextStuff;
            while (cur > kChainEnd) {
                auto it = stations_.find(cur);
                // Stopping at a station already reported keeps a cycle to one fault. With A -> B
                // -> C -> B the walk from A reports B; the walks from B and C then run into B and
                // stop.
                if (it == stations_.end() || reported.count(cur)) break;  // missing: reported elsewhere
                if (!seen.insert(cur).second) {
                    reported.insert(cur);
                    Add("UDataStuff", cur, "nextStuff chains form a cycle through station " + std::to_string(cur));
                    break;
                }
                cur = it->second->nextStuff;
            }
        }
    }

    static std::string Join(const std::vector<int>& ids) {
        std::string out;
        for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
        return out;
    }

    // ---- customers, boosters, rescue items ----

    void CheckCustomersAndBoosters() {
        // The number 8000 is kept free; CheckLevels likewise refuses it in npcLib.
        if (customers_.count(kReservedCustomer)) Add("UDataNPC", kReservedCustomer, "customer ids start at 8001");
        // The test is written as "not above 0" so that a value which is not a number is refused
        // along with 0 and negatives.
        for (auto* n : UDataManager::Find<UDataNPC>("", ""))
            if (!(n->waitTime > 0))
                Add("UDataNPC", n->id, "waitTime " + UNumberText::FormatFloat(n->waitTime) + " must be above 0");
        auto skills = UDataManager::Find<UDataSkill>("", "");
        std::vector<int> ids;
        for (auto* s : skills) {
            ids.push_back(s->id);
            NeedItem("UDataSkill", s->id, "itemId", s->itemId);
            if (s->itemId < 150 || s->itemId > 153) Add("UDataSkill", s->id, "a booster's item is one of 150-153");
            if (s->skillType < 1 || s->skillType > 4) Add("UDataSkill", s->id, "skillType is 1-4");
        }
        std::sort(ids.begin(), ids.end());
        // After sorting, each id must equal the first id plus its position. In 2000, 2001, 2003
        // the last one is reported. A gap shifts everything behind it, so the loop stops at the
        // first mismatch.
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] != UDataSkill::MIN_ID + static_cast<int>(i)) {
                Add("UDataSkill", ids[i], "booster ids are dense from 2000");
                break;
            }
        for (auto* s : UDataManager::Find<UDataStage>("", "")) {
            NeedItem("UDataStage", s->id, "itemId", s->itemId);
            if (s->watchVideo < 1) Add("UDataStage", s->id, "watchVideo must be at least 1");
        }
    }

    // ---- chapters ----

    void CheckChapters() {
        auto chapters = UDataManager::Find<UDataChapter>("", "");
        // A chapter's position is taken from the id order, not from the order of the rows in the
        // table.
        std::sort(chapters.begin(), chapters.end(), [](auto* a, auto* b) { return a->id < b->id; });
        std::map<int, const UDataChapter*> byNumber;
        for (size_t i = 0; i < chapters.size(); ++i) {
            const UDataChapter* c = chapters[i];
            int expected = static_cast<int>(i) + 1;
            // The third row by id must have id 14003 and chapter 3. There is no early stop, so one
            // gap makes every row behind it a fault too.
            if (c->id != UDataChapter::MIN_ID + static_cast<int>(i) || c->chapter != expected)
                Add("UDataChapter", c->id,
                    "chapter rows are dense from 14001 with chapter equal to their position (" +
                        std::to_string(expected) + ")");
            // If a number is repeated, the later row in id order takes its place in the lookups
            // below.
            byNumber[c->chapter] = c;
            NeedItem("UDataChapter", c->id, "chapterMoney", c->chapterMoney);
            auto stars = Ints(c->starAward, ';', false);
            // A blank cell is counted as no box before splitting, so the message reports 0 and
            // does not depend on how blank text splits.
            size_t boxes = UNumberText::Trim(c->awardItem).empty() ? 0 : UDataFormat::Split(c->awardItem, '|').size();
            // Three thresholds are the minimum, and each needs its own reward: "10;20;30" goes
            // with a cell such as "20_1|20_2|20_3". The second test runs only when the thresholds
            // could be read.
            if (!stars || stars->size() < 3)
                Add("UDataChapter", c->id,
                    "starAward " + Quote(c->starAward) + " needs at least three star thresholds");
            else if (stars->size() != boxes)
                Add("UDataChapter", c->id,
                    "starAward has " + std::to_string(stars->size()) + " boxes but awardItem " + std::to_string(boxes) +
                        " rewards");
            NeedRewardItems("UDataChapter", c->id, "awardItem", c->awardItem, '|', ';');
            NeedRewardItems("UDataChapter", c->id, "nextChapterAward", c->nextChapterAward, '|', ';');
            // A chapter's gate counts progress in the previous chapter.
            if (c->chapter >= 2) {
                // The gate is progress inside the previous chapter, so that chapter is passed on
                // and the value must lie above the one before it. If chapter 1 ends at 70 and
                // chapter 2 at 130, levelOpen of chapter 3 must be 71 to 130; the upper end is
                // tested just below, for open chapters only.
                CheckThreshold("UDataChapter", c->id, "levelOpen", c->chapter - 1, c->levelOpen);
                int previousLast = LastLevel(c->chapter - 1);
                if (c->chapterOpen && previousLast > 0 && c->levelOpen > previousLast)
                    Add("UDataChapter", c->id,
                        "levelOpen " + std::to_string(c->levelOpen) + " is beyond the previous chapter's last level " +
                            std::to_string(previousLast));
            }
        }
        auto first = byNumber.find(1);
        if (first != byNumber.end()) {
            if (first->second->chapterMoney != UDataContentCheck::kFirstChapterMoney)
                Add("UDataChapter", first->second->id,
                    "chapter 1's chapterMoney is item 20, the one the first start fills");
            // Without a row for chapter 2 there is no gate to repeat, so the comparison is
            // skipped.
            auto second = byNumber.find(2);
            if (second != byNumber.end() && (first->second->starOpen != second->second->starOpen ||
                                             first->second->levelOpen != second->second->levelOpen))
                Add("UDataChapter", first->second->id,
                    "starOpen and levelOpen must repeat chapter 2's gate (the map reads them as chapter 1's own)");
        }
        // Every chapter with levels has an open row; the row after the last one exists, closed.
        int lastWithLevels = 0;
        // Covers chapters that hold normal levels; the activity's number has no row in
        // UDataChapter and is passed over.
        for (auto& [chapter, list] : chapterLevels_) {
            if (chapter == kActivityChapter) continue;
            lastWithLevels = std::max(lastWithLevels, chapter);
            auto it = byNumber.find(chapter);
            if (it == byNumber.end())
                Add("UDataLevel", list.front()->id, "chapter " + std::to_string(chapter) + " has no UDataChapter row");
            else if (!it->second->chapterOpen)
                Add("UDataChapter", it->second->id, "a chapter with levels must be open (chapterOpen 1)");
        }
        if (lastWithLevels > 0 && lastWithLevels < INT_MAX) {  // the row after chapter INT_MAX cannot exist
            // The chapter behind the last playable one has to exist as a closed row: absent and
            // open are both faults, with a message each.
            auto next = byNumber.find(lastWithLevels + 1);
            if (next == byNumber.end())
                Add("UDataChapter", 0,
                    "no row for chapter " + std::to_string(lastWithLevels + 1) +
                        ": every win in the last chapter would log a missing next chapter");
            else if (next->second->chapterOpen)
                Add("UDataChapter", next->second->id,
                    "the chapter after the last one with levels must be closed (chapterOpen 0)");
        }
        // Chapter levels run on without gaps from 1.
        int expectedFirst = 1;
        for (auto& [chapter, list] : chapterLevels_) {
            if (chapter == kActivityChapter) continue;
            std::vector<int> numbers;
            for (auto* l : list) numbers.push_back(l->level);
            std::sort(numbers.begin(), numbers.end());
            // Repeated numbers are reported by CheckLevels; removing them here keeps them from
            // also looking like a gap.
            numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
            // In 64 bits: table levels at the ends of the int range must not overflow the span.
            if (numbers.front() != expectedFirst ||
                static_cast<long long>(numbers.back()) - numbers.front() + 1 != static_cast<long long>(numbers.size()))
                Add("UDataLevel", list.front()->id,
                    "chapter " + std::to_string(chapter) + " levels must run on from " + std::to_string(expectedFirst) +
                        " without gaps");
            // Goes by the chapter's real last level, so a fault in one chapter is not repeated in
            // the next. At the top of the int range the value stays put, as adding 1 would
            // overflow.
            expectedFirst = numbers.back() < INT_MAX ? numbers.back() + 1 : INT_MAX;
        }
    }

    // ---- levels ----

    void CheckPerStar(const UDataLevel& l, std::string_view column, const std::string& cell, bool pairs) {
        // Entries stand for stars by position, so exactly three are needed. The count is tested
        // before the reading, because Pairs would accept a blank cell.
        int entries = UDataFormat::EntryCount(cell);
        if (entries != 3) {
            Add("UDataLevel", l.id,
                std::string(column) + " " + Quote(cell) + " has " + std::to_string(entries) +
                    " entries, one per star needs 3");
            return;
        }
        bool ok = pairs ? Pairs(cell, ';').has_value() : Ints(cell, ';', false).has_value();
        if (!ok) Add("UDataLevel", l.id, std::string(column) + " " + Quote(cell) + " does not read");
    }

    // Checks every column of a level that names dishes. An unusable foodLib ends the method early,
    // so the orders and limits of that level are examined only once foodLib reads.
    void CheckLevelDishes(const UDataLevel& l) {
        auto lib = Ints(l.foodLib, ';', false);
        if (!lib || lib->empty()) {
            Add("UDataLevel", l.id, "foodLib is empty or does not read");
            return;
        }
        std::set<int> seen;
        for (int dish : *lib) {
            // A repeated dish is reported but still goes through the lookup and the kitchen check
            // below.
            if (!seen.insert(dish).second)
                Add("UDataLevel", l.id, "foodLib names dish " + std::to_string(dish) + " twice");
            auto it = dishes_.find(dish);
            if (it == dishes_.end()) {
                Add("UDataLevel", l.id, "foodLib names dish " + std::to_string(dish) + ", which UDataFood lacks");
                continue;
            }
            CheckKitchen(l, *it->second);
        }
        // In both columns ';' parts the orders and '_' the dishes within one: "1_2;3" is an order
        // of two dishes followed by an order of one.
        for (const std::string* cell : {&l.fixFood, &l.specialFood}) {
            if (cell->empty()) continue;
            for (std::string_view order : UDataFormat::Split(*cell, ';')) {
                auto ids = Ints(order, '_', false);
                if (!ids) {
                    Add("UDataLevel", l.id, "orders " + Quote(*cell) + " do not read");
                    // The message quotes the whole cell, so one unreadable order is enough and the
                    // rest of the cell is skipped.
                    break;
                }
                if (ids->size() > kMaxOrder)
                    Add("UDataLevel", l.id,
                        "order " + Quote(order) + " has " + std::to_string(ids->size()) + " dishes; orders hold 1-3");
                for (int dish : *ids)
                    if (!dishes_.count(dish))
                        Add("UDataLevel", l.id,
                            "an order names dish " + std::to_string(dish) + ", which UDataFood lacks");
            }
        }
        // A blank cell reads as no limits and passes. Of each pair only the dish is checked.
        auto caps = Pairs(l.foodScreenNum, ';');
        if (!caps)
            Add("UDataLevel", l.id, "foodScreenNum " + Quote(l.foodScreenNum) + " does not read");
        else
            for (auto [dish, max] : *caps)
                if (!dishes_.count(dish))
                    Add("UDataLevel", l.id,
                        "foodScreenNum names dish " + std::to_string(dish) + ", which UDataFood lacks");
    }

    // The level's dishes are made in its own kitchen, with stations that are open by then.
    void CheckKitchen(const UDataLevel& l, const UDataFood& dish) {
        // A player who reaches level 12 has a progress of 11, so a station opening at 11 is
        // available and one opening at 12 is not. The comparison with INT_MIN avoids an overflow
        // in the subtraction.
        int progress = l.level > INT_MIN ? l.level - 1 : INT_MIN;
        // An endless level's number says nothing about progress, so its openCondition is used.
        // Without a row in endlessRows_ the number-based value stays, and CheckEndless reports the
        // absent row.
        if (l.specialLevel) {
            auto e = endlessRows_.find(l.level);
            progress = e == endlessRows_.end() ? progress : e->second->openCondition;
        }
        for (int sid : dish.stuff) {
            auto it = stations_.find(sid);
            // Unknown stations are left to CheckDishes, which names them once per dish and not
            // once per level.
            if (it == stations_.end()) continue;
            const UDataStuff& s = *it->second;
            // The kitchen is compared first, and the opening level only for stations of the right
            // kitchen. Activity levels skip the opening test, and an openLevel of 0 or less sets
            // no condition.
            if (s.section != l.chapter)
                Add("UDataLevel", l.id,
                    "dish " + std::to_string(dish.id) + " needs station " + std::to_string(sid) +
                        " of another kitchen (section " + std::to_string(s.section) + ")");
            else if (!l.isAcLevel && s.openLevel > 0 && s.openLevel > progress)
                Add("UDataLevel", l.id,
                    "dish " + std::to_string(dish.id) + " needs station " + std::to_string(sid) +
                        ", which opens only at " + std::to_string(s.openLevel));
        }
    }

    void CheckLevels() {
        // Level numbers must be unique over normal, endless and activity levels together, since
        // the endless and activity rows are looked up by number alone.
        std::map<int, int> numbers;
        for (auto* l : levels_) {
            auto [it, fresh] = numbers.emplace(l->level, l->id);
            if (!fresh)
                Add("UDataLevel", l->id,
                    "level " + std::to_string(l->level) + " is used twice (also row " + std::to_string(it->second) +
                        ")");
            CheckPerStar(*l, "levelType", l->levelType, true);
            CheckPerStar(*l, "lostCondition", l->lostCondition, false);
            CheckPerStar(*l, "levelTarget", l->levelTarget, true);
            auto weights = Pairs(l->countLib, ';');
            long long total = 0;  // table weights near the int range must not overflow the sum
            if (weights)
                for (auto [size, weight] : *weights) {
                    total += weight;
                    if (size < 1 || size > static_cast<int>(kMaxOrder))
                        Add("UDataLevel", l->id,
                            "countLib names order size " + std::to_string(size) + "; orders hold 1-3 dishes");
                }
            // The order builder pre-builds weight orders of (entry position + 1) dishes, at most two
            // of each dish once there are 3 or more: a longer order than that cannot be built.
            if (weights) {
                auto lib = Ints(l->foodLib, ';', false);
                // Repeats are removed because the limit depends on how many different dishes there
                // are. With two dishes an order can hold at most four, so a fifth countLib entry
                // with weight 3 is reported, while with weight 2 it is not.
                size_t distinct = lib ? std::set<int>(lib->begin(), lib->end()).size() : 0;
                for (size_t i = 0; i < weights->size(); ++i)
                    if ((*weights)[i].second >= 3 && distinct >= 2 && i + 1 > 2 * distinct)
                        Add("UDataLevel", l->id,
                            "countLib entry " + std::to_string(i + 1) + " asks orders of " + std::to_string(i + 1) +
                                " dishes, more than foodLib's " + std::to_string(distinct) +
                                " dishes give at two of each");
            }
            // Blank text reads as an empty list, so emptiness has to be tested next to the
            // reading. A total of 0 or less leaves nothing to draw from even if the entries read
            // well.
            if (!weights || weights->empty())
                Add("UDataLevel", l->id, "countLib " + Quote(l->countLib) + " does not read");
            else if (total <= 0)
                Add("UDataLevel", l->id,
                    "countLib weights total " + std::to_string(total) + "; no order size can be drawn");
            // The reserved number gets its own message; the other customers only have to exist.
            auto npcs = Ints(l->npcLib, ';', false);
            if (!npcs || npcs->empty())
                Add("UDataLevel", l->id, "npcLib is empty or does not read");
            else
                for (int npc : *npcs) {
                    if (npc == kReservedCustomer)
                        Add("UDataLevel", l->id, "npcLib names 8000; customers start at 8001");
                    else if (!customers_.count(npc))
                        Add("UDataLevel", l->id,
                            "npcLib names customer " + std::to_string(npc) + ", which UDataNPC lacks");
                }
            CheckLevelDishes(*l);
            if (l->levelPrefab.empty() || l->levelPrefab.find('_') == std::string::npos)
                Add("UDataLevel", l->id,
                    "levelPrefab " + Quote(l->levelPrefab) + " names no kitchen layout (name_trashIndex)");
            // A guideStep of 0 or less means that the level starts no guide.
            if (l->guideStep > 0 && !guideSteps_.count(l->guideStep))
                Add("UDataLevel", l->id, "guideStep " + std::to_string(l->guideStep) + " has no UDataGuide row");
            // Covers one direction, from level to row; CheckActivity tests that each row also has
            // its level.
            if (l->isAcLevel && !activityRows_.count(l->level))
                Add("UDataLevel", l->id, "activity level " + std::to_string(l->level) + " has no UDataACStuffLvel row");
            // The upgrade screen's recommendation and red dot look at the section numbered like
            // the current chapter: a level upgrading another section would point them elsewhere.
            if (l->stuffSection != l->chapter)
                Add("UDataLevel", l->id,
                    "stuffSection " + std::to_string(l->stuffSection) + " differs from its chapter " +
                        std::to_string(l->chapter));
        }
        // A chapter's rows in id order run in level order.
        std::map<int, std::vector<const UDataLevel*>> byChapter;
        for (auto* l : levels_) byChapter[l->chapter].push_back(l);
        for (auto& [chapter, list] : byChapter) {
            std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->id < b->id; });
            for (size_t i = 1; i < list.size(); ++i)
                if (list[i]->level <= list[i - 1]->level) {
                    Add("UDataLevel", list[i]->id,
                        "in chapter " + std::to_string(chapter) + " the row id order differs from the level order");
                    break;
                }
        }
    }

    void CheckEndless() {
        int lastNormal = 0;
        // The highest normal level over the chapters, with the activity's chapter number left out,
        // marks the end of the range that endless levels must avoid.
        for (auto& [chapter, last] : lastLevel_)
            if (chapter != kActivityChapter) lastNormal = std::max(lastNormal, last);
        // Uses indexes because the end of the loop body looks at the rows behind the current one.
        for (size_t i = 0; i < levels_.size(); ++i) {
            const UDataLevel* l = levels_[i];
            if (!l->specialLevel) continue;
            auto row = endlessRows_.find(l->level);
            if (row == endlessRows_.end())
                Add("UDataLevel", l->id, "endless level " + std::to_string(l->level) + " has no UDataEndLessLevel row");
            if (l->keyStar != 0) Add("UDataLevel", l->id, "an endless level gives no stars: keyStar 0");
            // With normal levels up to 130, an endless level may be numbered 131 to 300 or from
            // 401 on.
            if ((l->level >= 1 && l->level <= lastNormal) ||
                (l->level >= kActivityFirstLevel && l->level < kActivityFirstLevel + 100))
                Add("UDataLevel", l->id,
                    "endless level number " + std::to_string(l->level) + " lies among the normal or activity levels");
            auto weights = Pairs(l->countLib, ';');
            // Goes by entry position, as the order builder does: "1_2;2_2;3_1" passes, while
            // "1_2;2_0;3_1" leaves no pre-built order of two dishes. A filled fixFood is refused
            // along with it.
            bool everySize = weights && weights->size() >= 3;
            if (everySize)
                for (size_t k = 0; k < 3; ++k) everySize = everySize && (*weights)[k].second >= 1;
            if (!everySize || !l->fixFood.empty())
                Add("UDataLevel", l->id,
                    "an endless level needs pre-built orders of every size: countLib weights of 1 or more for sizes "
                    "1-3 and no fixFood");
            // Scans the rows behind this one in levels_ order; a normal level of the same chapter
            // found there is a fault, and one such row is enough.
            for (size_t k = i + 1; k < levels_.size(); ++k)
                if (levels_[k]->chapter == l->chapter && !levels_[k]->specialLevel && !levels_[k]->isAcLevel) {
                    Add("UDataLevel", l->id, "an endless level's row comes after its chapter's normal rows");
                    break;
                }
        }
        for (auto& [level, e] : endlessRows_) {
            // The opposite direction of the lookup above: a row whose number belongs to no level,
            // or to a level that is not endless, is reported and has no chapter to measure its
            // openCondition in.
            auto it = std::find_if(levels_.begin(), levels_.end(), [&](auto* l) { return l->level == level; });
            if (it == levels_.end() || !(*it)->specialLevel) {
                Add("UDataEndLessLevel", e->id, "level " + std::to_string(level) + " is no endless level");
                continue;
            }
            CheckThreshold("UDataEndLessLevel", e->id, "openCondition", (*it)->chapter, e->openCondition);
        }
    }

    // ---- activity ----

    void CheckActivity() {
        // The first activity level must be 301 and each following one a step higher, in row order.
        // After a mismatch all later rows would be off as well, so the loop stops there.
        int expected = kActivityFirstLevel;
        for (auto* l : levels_) {
            if (!l->isAcLevel) continue;
            if (l->level != expected) {
                Add("UDataLevel", l->id,
                    "activity levels run from 301 in row order; expected " + std::to_string(expected));
                break;
            }
            ++expected;
        }
        std::set<int> activityLevels;
        for (auto* l : levels_)
            if (l->isAcLevel) activityLevels.insert(l->level);
        for (auto& [level, row] : activityRows_)
            if (!activityLevels.count(level))
                Add("UDataACStuffLvel", row->id, "levelID " + std::to_string(level) + " is no activity level");
        for (auto* c : UDataManager::Find<UDataAcChapter>("", "")) {
            NeedItem("UDataAcChapter", c->id, "currencyType", c->currencyType);
            // Rewards in this table are joined with ',' inside a group, where the chapter rewards
            // use ';'.
            NeedRewardItems("UDataAcChapter", c->id, "acSaveReward", c->acSaveReward, '|', ',');
        }
    }

    // ---- guides ----

    void CheckGuides() {
        std::set<int> steps;
        std::set<int> hintSteps;
        // The hints are read first because the check of levelCondition further down needs the
        // complete set of their steps.
        for (auto* h : UDataManager::Find<UDataOptionalGuide>("", "")) {
            hintSteps.insert(h->step);
            if (!stations_.count(h->stuffId))
                Add("UDataOptionalGuide", h->id, "stuffId " + std::to_string(h->stuffId) + " is no station");
        }
        for (auto* g : UDataManager::Find<UDataGuide>("", "")) {
            if (!steps.insert(g->step).second)
                Add("UDataGuide", g->id, "step " + std::to_string(g->step) + " is used twice");
            // A nextStep of 0 ends the guide; only positive values must lead to an existing row.
            if (g->nextStep > 0 && !guideSteps_.count(g->nextStep))
                Add("UDataGuide", g->id, "nextStep " + std::to_string(g->nextStep) + " has no row");
            auto food = Ints(g->foodArr, ';', true);
            if (!food)
                Add("UDataGuide", g->id, "foodArr " + Quote(g->foodArr) + " does not read");
            else
                for (int dish : *food)
                    if (!dishes_.count(dish))
                        Add("UDataGuide", g->id,
                            "foodArr names dish " + std::to_string(dish) + ", which UDataFood lacks");
            // The column has two forms. "2;71" means chapter 2 at progress 71 and is checked as a
            // threshold; a single digit is handled at the end of the loop. The pieces are views
            // into the row's own text, which outlives them.
            const std::string& cond = g->levelCondition;
            std::vector<std::string_view> parts = UDataFormat::Split(cond, ';');
            int chapter = 0, level = 0;
            if (parts.size() == 2 && UDataFormat::TryInt(parts[0], chapter) && UDataFormat::TryInt(parts[1], level))
                CheckThreshold("UDataGuide", g->id, "levelCondition", chapter, level);
            // A text step with a flight becomes clickable only when its drag demonstration ends.
            if (g->guideType == 1 && g->flyTime > 0 && !g->DragOffset())
                Add("UDataGuide", g->id, "a text step with flyTime above 0 needs a dragPos of three parts, not " +
                                             Quote(g->dragPos));
            // Applies to a step that has a guideUI, ends its guide and has a single digit from 1
            // to 9 as condition: "3" then has to be the step of an UDataOptionalGuide row.
            if (!g->guideUI.empty() && g->nextStep == 0 && cond.size() == 1 && cond[0] > '0' && cond[0] <= '9' &&
                !hintSteps.count(cond[0] - '0'))
                Add("UDataGuide", g->id, "levelCondition " + Quote(cond) + " names no screen hint step");
        }
        CheckGuideCircles();
    }

    // A walk through nextStep that comes back to a step of its own never ends: each circle is
    // named once, from its row of the lowest step.
    void CheckGuideCircles() {
        // If two rows share a step, emplace keeps the first; the repetition itself is reported by
        // CheckGuides.
        std::map<int, const UDataGuide*> byStep;
        for (auto* g : UDataManager::Find<UDataGuide>("", "")) byStep.emplace(g->step, g);
        std::set<int> named;
        for (const auto& [start, row] : byStep) {
            std::vector<int> walk;
            // The walk ends at a nextStep of 0 or at a step without a row. On a circle neither
            // happens, so the search in the steps already walked is what stops it.
            for (const UDataGuide* g = row; g && g->nextStep != 0; g = byStep.count(g->nextStep) ? byStep[g->nextStep] : nullptr) {
                walk.push_back(g->step);
                auto back = std::find(walk.begin(), walk.end(), g->nextStep);
                if (back == walk.end()) continue;
                // For 5 -> 7 -> 6 -> 5 the walks from 5, 6 and 7 all close, but only the one from
                // 5 starts at the lowest step and reports it. A walk from 3 that leads into the
                // circle has 5 as the lowest step of the circle, not 3, and stays silent.
                if (*std::min_element(back, walk.end()) == start && named.insert(start).second) {
                    std::string circle;
                    for (auto it = back; it != walk.end(); ++it) circle += std::to_string(*it) + " -> ";
                    Add("UDataGuide", row->id, "nextStep leads round in a circle: " + circle + std::to_string(g->nextStep));
                }
                // The circle is closed here, and going on would walk it forever.
                break;
            }
        }
    }

    // ---- shop, items, idle ----

    void CheckEconomy() {
        for (auto* s : UDataManager::Find<UDataShop>("", "")) {
            if (s->goodsId.empty() || s->goodsId.front() == 0) Add("UDataShop", s->id, "goodsId names no item");
            for (int item : s->goodsId) NeedItem("UDataShop", s->id, "goodsId", item);
        }
        auto configs = UDataManager::Find<UDataBaseConfig>("", "");
        if (configs.empty()) Add("UDataBaseConfig", 0, "the base configuration needs its row");
        for (auto* c : configs) NeedRewardItems("UDataBaseConfig", c->id, "autoRewardStr", c->autoRewardStr, '|', ',');
        for (auto* d : UDataManager::Find<UDataUIBuild>("", "")) {
            // Both columns list one value per decor level. They must agree with each other before
            // the common length is compared with kDecorLevels, so a decor gets one of the two
            // faults at most.
            std::vector<std::string_view> bonuses = UDataFormat::Split(d->buffNum, '_');
            size_t costs = UDataFormat::Split(d->levelCost, '_').size();
            if (bonuses.size() != costs)
                Add("UDataUIBuild", d->id,
                    "buffNum has " + std::to_string(bonuses.size()) + " levels but levelCost " + std::to_string(costs));
            else if (bonuses.size() != UDataContentCheck::kDecorLevels)
                Add("UDataUIBuild", d->id, "a decor has " + std::to_string(UDataContentCheck::kDecorLevels) + " levels, not " + std::to_string(costs));
            for (std::string_view bonus : bonuses) {
                int multiple = 0;
                if (!UDataFormat::TryInt(bonus, multiple) || multiple < 2)
                    Add("UDataUIBuild", d->id, "buffNum level " + Quote(bonus) + " must multiply by a whole number of 2 or more");
            }
        }
        // A daily task's target of 0 would read complete before anything was done.
        for (auto* t : UDataManager::Find<UDataTask>("", ""))
            if (t->taskNum <= 0) Add("UDataTask", t->id, "taskNum " + std::to_string(t->taskNum) + " is no target");
        auto buildings = UDataManager::Find<UDataAuto>("", "");
        if (buildings.size() > UDataContentCheck::kMostBuildings)
            Add("UDataAuto", 0, std::to_string(buildings.size()) + " buildings; the idle street has room for " +
                                    std::to_string(UDataContentCheck::kMostBuildings));
        for (auto* b : buildings) CheckAchievements(*b);
        // With five buildings BuffBuild may be 0 to 5. The negative test has to come first,
        // because a negative number cast to size_t would turn into a huge one.
        for (auto* b : UDataManager::Find<UDataAutoBuff>("", ""))
            if (b->BuffBuild < 0 || static_cast<size_t>(b->BuffBuild) > buildings.size())
                Add("UDataAutoBuff", b->id, "BuffBuild " + std::to_string(b->BuffBuild) + " names no building");
    }

    // A building's income track ends at its last achievement, which must exist; a multiplier (types
    // 1 and 2) is a whole number that changes the income (x2 or more, or ÷2 or more); a cost cut
    // (type 3) is a share between 0 and 1.
    void CheckAchievements(const UDataAuto& b) {
        if (b.LevelAchieve.empty()) {
            Add("UDataAuto", b.id, "LevelAchieve is empty: the building needs at least one achievement");
            return;
        }
        for (std::string_view entry : UDataFormat::Split(b.LevelAchieve, ';')) {
            std::vector<std::string_view> parts = UDataFormat::Split(entry, '_');
            int level = 0, type = 0;
            float value = 0;
            // "10_1_2" is level 10, type 1, value 2 and passes. "10_2_1.5" is refused because 1.5
            // is not whole, "10_1_-2" passes because only the size of the value counts, and
            // "25_3_0.2" passes as a cut of one fifth.
            if (parts.size() != 3 || !UDataFormat::TryInt(parts[0], level) || !UDataFormat::TryInt(parts[1], type) ||
                !UDataFormat::TryFloat(parts[2], value)) {
                Add("UDataAuto", b.id, "LevelAchieve entry " + Quote(entry) + " is not level_type_value");
            } else if ((type == 1 || type == 2) && (value != std::trunc(value) || std::fabs(value) < 2)) {
                Add("UDataAuto", b.id, "LevelAchieve entry " + Quote(entry) + ": a multiplier is a whole number, 2 or more, or -2 or less");
            } else if (type == 3 && !(value > 0 && value < 1)) {
                Add("UDataAuto", b.id, "LevelAchieve entry " + Quote(entry) + ": a cost cut is a share between 0 and 1");
            }
        }
    }

    // Counts the lines that hold more than spaces, so a trailing line break adds no name. If the
    // text cannot be loaded the count stays 0 and the same fault covers it.
    void CheckNames() {
        std::optional<std::string> text = engine::Resources::LoadText("data/name/Name");
        int count = 0;
        if (text)
            for (std::string_view line : UDataFormat::Split(*text, '\n'))
                if (!UNumberText::Trim(line).empty()) ++count;
        if (count < UDataContentCheck::kMinNames)
            Add("data/name/Name", 0,
                std::to_string(count) + " names; the idle contest needs at least " +
                    std::to_string(UDataContentCheck::kMinNames));
    }

    // ---- pictures ----

    // A picture a row names under "LoadSprite/"; entry > 0 numbers an entry of a per-level list.
    void CheckPicture(std::string_view table, int id, std::string_view column, std::string_view name, int entry = 0) {
        // An empty name means the row has no picture and passes; columns that must be filled are
        // checked elsewhere. Only the existence of the resource is tested, not its content.
        if (name.empty() || engine::Resources::Exists("LoadSprite/" + std::string(name))) return;
        std::string where(column);
        if (entry > 0) where += " entry " + std::to_string(entry);
        Add(table, id, where + " names picture " + Quote(name) + ", which LoadSprite lacks");
    }
    void CheckPerLevelPictures(const UDataStuff& s, std::string_view column, const std::string& cell) {
        int entry = 0;
        // The counter rises before the call, so entries are numbered from 1; 0 would tell
        // CheckPicture that the cell is not a list.
        for (std::string_view name : UDataFormat::Split(cell, ';')) CheckPicture("UDataStuff", s.id, column, name, ++entry);
    }

    // Every picture a row names; each level's kitchen bin, open and closed (the level names it by
    // its layout's number); each customer model and the pictures its skeleton's skins name.
    void CheckPictures() {
        for (auto* l : levels_) {
            CheckPicture("UDataLevel", l->id, "levelBg", l->levelBg);
            CheckPicture("UDataLevel", l->id, "desk", l->desk);
            // A level whose TrashIndex is 3 needs both "lv3_garbage_open" and "lv3_garbage_close".
            for (const char* state : {"open", "close"})
                CheckPicture("UDataLevel", l->id, "levelPrefab " + Quote(l->levelPrefab) + "'s bin",
                             "lv" + std::to_string(l->TrashIndex()) + "_garbage_" + state);
        }
        for (auto& [id, s] : stations_) {
            CheckPicture("UDataStuff", id, "foodIcon", s->foodIcon);
            CheckPerLevelPictures(*s, "lvSprite", s->lvSprite);
            CheckPerLevelPictures(*s, "StuffIcon", s->StuffIcon);
            CheckPerLevelPictures(*s, "ripeFoodIcon", s->ripeFoodIcon);
            CheckPerLevelPictures(*s, "bgIcon", s->bgIcon);
        }
        for (auto& [id, d] : dishes_) CheckPicture("UDataFood", id, "foodIcon", d->foodIcon);
        for (auto* r : UDataManager::Find<UDataItem>("", "")) CheckPicture("UDataItem", r->id, "icon", r->icon);
        for (auto* r : UDataManager::Find<UDataSkill>("", "")) CheckPicture("UDataSkill", r->id, "namePic", r->namePic);
        for (auto* r : UDataManager::Find<UDataStage>("", "")) CheckPicture("UDataStage", r->id, "Icon", r->Icon);
        for (auto* r : UDataManager::Find<UDataChapter>("", "")) CheckPicture("UDataChapter", r->id, "Icon", r->Icon);
        for (auto* r : UDataManager::Find<UDataTask>("", "")) CheckPicture("UDataTask", r->id, "taskIcon", r->taskIcon);
        // Customers can share a model, and reading it with its skeletons is costly, so each prefab
        // is checked once and its faults carry the id of the first customer using it.
        std::set<std::string> models;
        for (auto* r : UDataManager::Find<UDataNPC>("", ""))
            if (models.insert(r->prefab).second) CheckModel(r->id, r->prefab);
    }

    // Follows a customer's model down to its pictures: the model text names skeletons, each
    // skeleton has skins, and their attachments name sprites. A failure at one stage leaves out
    // the stages below it.
    void CheckModel(int id, const std::string& prefab) {
        const std::string path = "NPC/" + prefab;
        std::optional<std::string> text = engine::Resources::LoadText(path);
        nlohmann::json model;
        std::string error;
        // An absent model and one that does not parse share one fault, as neither leaves anything
        // further to check.
        if (!text || !engine::TryParseJson(*text, model, error)) {
            Add("UDataNPC", id, "prefab names model " + Quote(path) + ", which is missing or unreadable");
            return;
        }
        std::vector<std::string> skeletons;
        FindSkeletons(model, skeletons);
        if (skeletons.empty()) Add("UDataNPC", id, "model " + Quote(path) + " has no skeleton");
        for (const std::string& name : skeletons) {
            auto data = engine::SkeletonData::Load(name);
            if (!data) {
                Add("UDataNPC", id, "model " + Quote(path) + " names skeleton " + Quote(name) + ", which is missing");
                continue;
            }
            for (const auto& [skin, slots] : data->skins())
                for (const auto& [slot, attachments] : slots)
                    for (const auto& [attachment, sprite] : attachments)
                        if (!engine::Resources::Exists(sprite))
                            Add("UDataNPC", id,
                                "skeleton " + Quote(name) + " attachment " + Quote(attachment) + " names picture " +
                                    Quote(sprite) + ", which is missing");
        }
    }
    // Walks the node tree depth first and collects the skeletonData of every SkeletonAnimation
    // component. Nodes or components of another shape are passed over. A skeleton used by two
    // nodes appears twice in the result.
    static void FindSkeletons(const nlohmann::json& node, std::vector<std::string>& out) {
        if (!node.is_object()) return;
        if (auto c = node.find("components"); c != node.end() && c->is_array())
            for (const auto& component : *c)
                if (component.is_object() && component.value("type", "") == "SkeletonAnimation" &&
                    component.contains("skeletonData") && component["skeletonData"].is_string())
                    out.push_back(component["skeletonData"].get<std::string>());
        if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
            for (const auto& child : *ch) FindSkeletons(child, out);
    }

    // ---- the numbers this game fixes ----

    void CheckRange(int chapter, int first, int last) {
        // Compares the sorted levels with the full list from first to last, so a level left out,
        // an extra one and a repeated one all fail. A chapter without levels gives an empty list
        // and fails too.
        std::vector<int> numbers, expected;
        if (auto it = chapterLevels_.find(chapter); it != chapterLevels_.end())
            for (auto* l : it->second) numbers.push_back(l->level);
        std::sort(numbers.begin(), numbers.end());
        for (int n = first; n <= last; ++n) expected.push_back(n);
        if (numbers != expected)
            Add("UDataLevel", 0,
                "chapter " + std::to_string(chapter) + " holds levels " + std::to_string(first) + "-" +
                    std::to_string(last));
    }

    // Pins the exact content of the shipped game, beyond the general rules that the other methods
    // test.
    void CheckShippedNumbers() {
        CheckRange(1, 1, 70);
        CheckRange(2, 71, 130);
        if (UDataManager::Find<UDataChapter>("", "").size() != 3)
            Add("UDataChapter", 0, "the game has three chapter rows");
        std::vector<int> activity;
        // Not sorted on purpose: the comparison below also demands that the rows stand in level
        // order.
        for (auto* l : levels_)
            if (l->isAcLevel) activity.push_back(l->level);
        std::vector<int> expected;
        for (int n = 301; n <= 320; ++n) expected.push_back(n);
        if (activity != expected) Add("UDataLevel", 0, "the birthday activity holds levels 301-320 in row order");
        // The map is keyed by levelID, so rows that share a level count as one here.
        if (activityRows_.size() != 20) Add("UDataACStuffLvel", 0, "the birthday activity has 20 station-level rows");
        for (int sid = kActivityStuffMin; sid <= kActivityStuffMax; ++sid)
            if (!stations_.count(sid))
                Add("UDataStuff", sid, "the birthday kitchen needs station " + std::to_string(sid));
        auto* birthday = UDataManager::GetValueById<UDataAcChapter>(kActivityChapter);
        // The null test comes first, so the stages are parsed only when the activity's row exists.
        if (!birthday || birthday->ParseSaveReward().size() != 4)
            Add("UDataAcChapter", kActivityChapter, "the birthday activity has four reward stages");
    }

    // A copy, so the checker does not depend on how long the caller's options live.
    const UDataContentCheck::Options options_;
    std::vector<Fault> faults_;
    std::set<int> items_, customers_, guideSteps_;
    // These maps point at rows owned by UDataManager and never free them; iterating them goes by
    // key, which is not the order of the rows in the table.
    std::map<int, const UDataStuff*> stations_;
    std::map<int, const UDataFood*> dishes_;
    std::vector<UDataLevel*> levels_;
    std::map<int, const UDataEndLessLevel*> endlessRows_;
    std::map<int, const UDataACStuffLvel*> activityRows_;
    // Holds normal levels only, without endless and activity ones; lastLevel_ is derived from it
    // in Collect.
    std::map<int, std::vector<UDataLevel*>> chapterLevels_;
    std::map<int, int> lastLevel_;
};

}  // namespace

// Gives "UDataFood 11001: message" for a row and "UDataFood: message" when the id is 0.
std::string UDataContentCheck::Fault::ToString() const {
    return table + (id ? " " + std::to_string(id) : std::string()) + ": " + message;
}

// Each call uses a new Checker, so no index or fault carries over from an earlier run.
std::vector<UDataContentCheck::Fault> UDataContentCheck::Run(const Options& options) { return Checker(options).Run(); }

// Every fault ends with a line break, and a run without faults gives an empty string.
std::string UDataContentCheck::Report(const std::vector<Fault>& faults) {
    std::string out;
    for (const Fault& f : faults) out += f.ToString() + "\n";
    return out;
}

// CheckLoading uses these names both to build the file path and to find the row class. A table
// left out here is not noticed when its file is absent. The list is built on the first call and
// lives to the end of the program, so the returned reference stays valid.
const std::vector<std::string>& UDataContentCheck::ExpectedTables() {
    static const std::vector<std::string> tables = {
        "UDataACStuffLvel",   "UDataAcChapter", "UDataAuto",         "UDataAutoBuff", "UDataBaseConfig",
        "UDataBuff",          "UDataChapter",   "UDataEndLessLevel", "UDataEnum",     "UDataEquip",
        "UDataFood",          "UDataGuide",     "UDataItem",         "UDataLevel",    "UDataNPC",
        "UDataOptionalGuide", "UDataPushGift",  "UDataShop",         "UDataSkill",    "UDataSoundGroup",
        "UDataSoundProp",     "UDataStage",     "UDataStory",        "UDataStuff",    "UDataTask",
        "UDataUIBuild",
    };
    return tables;
}
