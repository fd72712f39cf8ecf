// Configuration tables: cell texts, conversions, look-ups and dropped tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FixtureRows.h"
#include "engine/services/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "framework/UDataManager.h"
#include "framework/UDataSoundGroup.h"
#include "framework/UDataSoundProp.h"
#include "KrPaths.h"

using engine::LogType;

namespace {

const char* kLoadError = "解析配置文件 UDataFixtureLevel出错 => ";
const char* kNotInt64 = "配置表数值不是64位整数";

class UDataTablesTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/framework"};

    // A resources root whose CFG holds exactly these tables.
    void UseTables(const std::vector<std::pair<std::string, std::string>>& tables) {
        auto root = std::filesystem::path(h.dataDir()) / "res";
        std::filesystem::create_directories(root / "CFG");
        for (auto& [name, text] : tables) std::ofstream(root / "CFG" / (name + ".json"), std::ios::binary) << text;
        engine::Resources::SetRoot(root);
    }
    // The one row of a UDataFixtureLevel table made of a single row object.
    const UDataFixtureLevel* LoadOneRow(const std::string& rowJson) {
        UseTables({{"UDataFixtureLevel", "[" + rowJson + "]"}});
        auto rows = UDataManager::Find<UDataFixtureLevel>("", "");
        return rows.size() == 1 ? rows[0] : nullptr;
    }
};

TEST_F(UDataTablesTest, CatalogLoadsOnFirstLookUpInResourceOrder) {
    EXPECT_EQ(UDataManager::TableNames(),
              (std::vector<std::string>{"UDataFixtureItem", "UDataFixtureLevel", "UDataSoundGroup", "UDataSoundProp"}));
    EXPECT_TRUE(UDataManager::HasIntialized());
    // The pay configuration is skipped though a row class has its name; a table without a class
    // is skipped silently.
    EXPECT_EQ(UDataManager::Table("UDatapayConfig"), nullptr);
    EXPECT_TRUE(UDataManager::Find<UDatapayConfig>("", "").empty());
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(UDataTablesTest, FindMatchesPublishedTextExactlyInFileOrder) {
    auto all = UDataManager::Find<UDataFixtureLevel>("", "");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->id, 101);
    EXPECT_EQ(all[2]->id, 103);

    auto three = UDataManager::Find<UDataFixtureLevel>("level", "3");  // "03" is not "3"
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0]->id, 101);
    EXPECT_EQ(three[1]->id, 103);
    EXPECT_TRUE(UDataManager::Find<UDataFixtureLevel>("missing", "3").empty());
    EXPECT_TRUE(UDataManager::Find<UDataFixtureThing>("", "").empty());  // no table of that name
}

TEST_F(UDataTablesTest, RowsGetTheirCellsAndRawText) {
    auto* row = UDataManager::GetValueById<UDataFixtureLevel>(103);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, "third");
    EXPECT_EQ(row->speed, 2.f);
    EXPECT_EQ(row->rawRewards(), "4,,6");
    EXPECT_EQ(row->rewards, (std::vector<int>{4, 0, 6}));
    EXPECT_EQ(UDataManager::GetValueById<UDataFixtureLevel>(101)->rewards, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(UDataManager::GetValueById<UDataFixtureLevel>(102)->rewards, (std::vector<int>{0}));
    EXPECT_EQ(UDataManager::GetValueById<UDataFixtureLevel>(999), nullptr);

    // A class's own "name" takes the cell; the base field stays empty.
    auto* item = UDataManager::GetValueById<UDataFixtureItem>(8);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "Pot");
    EXPECT_EQ(static_cast<UDataBase*>(item)->name, "");
    EXPECT_EQ(item->weight, 5);
}

TEST_F(UDataTablesTest, SoundRowsPublishTheirColumns) {
    auto ui = UDataManager::Find<UDataSoundGroup>("name", "UI");
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0]->count, 4);
    EXPECT_EQ(ui[0]->path, "Sound/UI/");

    auto music = UDataManager::Find<UDataSoundProp>("group", "Music");
    ASSERT_EQ(music.size(), 1u);
    const UDataSoundProp& p = *music[0];
    EXPECT_EQ(p.name, "bgm_menu");
    EXPECT_TRUE(p.loop);
    EXPECT_TRUE(p.preload);
    EXPECT_EQ(p.priority, 10);
    EXPECT_FLOAT_EQ(p.volume, 0.8f);
    EXPECT_EQ(p.maxDistance, 500);
    EXPECT_TRUE(p.CheckProperty("loop", "True"));
    EXPECT_TRUE(p.CheckProperty("volume", "0.8"));
    EXPECT_EQ(UDataManager::Find<UDataSoundProp>("volume", "1").size(), 1u);
}

TEST_F(UDataTablesTest, GetValueByIdOfAnAbstractBaseFindsAndCachesTheFirstDerivedTable) {
    auto* pan = UDataManager::GetValueById<UDataFixtureThing>(7);
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->weight, 3);
    EXPECT_EQ(UDataManager::GetValueById<UDataFixtureThing>(101), nullptr);  // only the cached table

    // UDataBase itself names no table: the first table with rows (UDataFixtureItem) is cached...
    ASSERT_NE(UDataManager::GetValueById<UDataBase>(7), nullptr);
    // ...and keeps answering once that table is empty, although UDataFixtureLevel has row 101.
    ASSERT_TRUE(UDataManager::ParseConfig("UDataFixtureItem", ""));
    EXPECT_EQ(UDataManager::GetValueById<UDataBase>(101), nullptr);
    // The untyped look-up searches every table in catalog order.
    ASSERT_NE(UDataManager::GetValueById(101), nullptr);
    EXPECT_EQ(UDataManager::GetValueById(101)->id, 101);
}

TEST_F(UDataTablesTest, SecondInitializeLogsAndKeepsTheCatalog) {
    auto before = UDataManager::Find<UDataFixtureLevel>("", "");
    UDataManager::Initialize();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "已经初始化过数据了"));
    EXPECT_EQ(UDataManager::Find<UDataFixtureLevel>("", ""), before);
}

TEST_F(UDataTablesTest, EmptyResourceIsAnEmptyTable) {
    UseTables({{"UDataFixtureLevel", ""}, {"UDataFixtureItem", "[]"}});
    ASSERT_NE(UDataManager::Table("UDataFixtureLevel"), nullptr);
    EXPECT_TRUE(UDataManager::Table("UDataFixtureLevel")->empty());
    EXPECT_TRUE(UDataManager::Table("UDataFixtureItem")->empty());
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
}

// Cells that load, and the member value they give.
TEST_F(UDataTablesTest, CellTexts) {
    struct Case {
        const char* row;
        std::string level = "", title = "";
        int levelInc = -1, stars = 0;
        float speed = 0;
        bool flag = false;
        std::string rawRewards = "";
    };
    const Case cases[] = {
        {R"({"level": "5&3"})", "5", "", 3},
        {R"({"level": "5&3&9"})", "5", "", 3},
        {R"({"stars": "4&2"})", "", "", -1, 4},              // no starsInc member: only stars
        {R"({"title": "x&y"})", "", "x"},                   // a text column keeps the first piece
        {R"({"rewards": "1&2,3"})", "", "", -1, 0, 0, false, "1&2,3"},  // raw text is not split
        {R"({"stars": 7.0})", "", "", -1, 7},
        {R"({"stars": " -3 "})", "", "", -1, -3},
        {R"({"stars": "+4"})", "", "", -1, 4},
        {R"({"stars": "007"})", "", "", -1, 7},
        {R"({"stars": "-0"})", "", "", -1, 0},
        {R"({"stars": -123456789})", "", "", -1, -123456789},
        {R"({"stars": 2147483647})", "", "", -1, 2147483647},
        {R"({"stars": "-2147483648"})", "", "", -1, -2147483647 - 1},
        {R"({"title": 2.0})", "", "2"},
        {R"({"title": 0.1})", "", "0.1"},
        {R"({"title": 0.30000000000000004})", "", "0.3"},   // 15 significant digits
        {R"({"title": 7.50})", "", "7.5"},
        {R"({"title": -0.0})", "", "-0"},
        {R"({"title": 100.000})", "", "100"},
        {R"({"title": 0.0001})", "", "0.0001"},
        {R"({"title": 0.00001})", "", "1e-05"},
        {R"({"title": 123456789012345.0})", "", "123456789012345"},
        {R"({"title": 1234567890123456.0})", "", "1.23456789012346e+15"},
        {R"({"title": 0.123456789012345})", "", "0.123456789012345"},
        {R"({"title": 0.1234567890123456})", "", "0.123456789012346"},
        {R"({"title": 1.5e3})", "", "1500"},
        {"{\"stars\"\t :\n 2 ,\r\n \"title\" :\"x\" \n}", "", "x", -1, 2},  // white space around names and cells
        {R"({"title": "a\nb", "level": "5&3", "stars" : 2})", "5", "a\nb", 3, 2},  // a table with an escape
        {R"({"title": -12})", "", "-12"},
        {R"({"title": true})", "", "True"},
        {R"({"title": "a\"b\u4e2d"})", "", "a\"b中"},
        {R"({"ti\u0074le": "x"})", "", "x"},                // an escaped column name reads unescaped
        {R"({"speed": 0.5})", "", "", -1, 0, 0.5f},
        {R"({"speed": "1e2"})", "", "", -1, 0, 100.f},
        {R"({"flag": "1"})", "", "", -1, 0, 0, true},
        {R"({"flag": " 1 "})", "", "", -1, 0, 0, true},
        {R"({"flag": "0"})"},
        {R"({"flag": "2"})"},
        {R"({"unknown": "x", "id": 5})"},  // a column without a member is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        engine::testkit::Harness fresh{KR_TEST_FIXTURES "/framework"};
        const UDataFixtureLevel* row = LoadOneRow(c.row);
        ASSERT_NE(row, nullptr) << fresh.log.Text();
        EXPECT_EQ(row->level, c.level);
        EXPECT_EQ(row->title, c.title);
        EXPECT_EQ(row->levelInc, c.levelInc);
        EXPECT_EQ(row->stars, c.stars);
        EXPECT_EQ(row->speed, c.speed);
        EXPECT_EQ(row->flag, c.flag);
        EXPECT_EQ(row->rawRewards(), c.rawRewards);
        // The same text handed over directly (read from a copy, not from the cache) reads alike.
        ASSERT_TRUE(UDataManager::ParseConfig("UDataFixtureLevel", std::string("[") + c.row + "]"));
        auto again = UDataManager::Find<UDataFixtureLevel>("", "");
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0]->title, c.title);
        EXPECT_EQ(again[0]->level, c.level);
        EXPECT_EQ(again[0]->stars, c.stars);
        EXPECT_EQ(fresh.log.Count(LogType::Error), 0) << fresh.log.Text();
    }
}

// A cell splits at its first '&' wherever that stands (also where texts are searched by blocks
// of eight), and a text without one is taken whole, at every length up to 24.
TEST_F(UDataTablesTest, ACellSplitsAtItsFirstAmpersandAtAnyPlace) {
    for (size_t length = 1; length <= 24; ++length) {
        for (size_t at = 0; at <= length; ++at) {
            if (at + 1 == length) continue;  // a '&' at the end leaves no second value
            // "aaa&7&zz…" of `length` bytes with the first '&' at `at`; at == length: none.
            std::string text = std::string(at, 'a') + ("&7&" + std::string(length, 'z')).substr(0, length - at);
            SCOPED_TRACE(text);
            engine::testkit::Harness fresh{KR_TEST_FIXTURES "/framework"};
            const UDataFixtureLevel* row = LoadOneRow(R"({"title": ")" + text + R"(", "level": ")" + text + "\"}");
            ASSERT_NE(row, nullptr) << fresh.log.Text();
            EXPECT_EQ(row->title, std::string(at, 'a'));
            EXPECT_EQ(row->level, std::string(at, 'a'));
            EXPECT_EQ(row->levelInc, at == length ? -1 : 7);
        }
    }
}

// Columns are planned by their place in the row before: rows that list their columns in other
// orders, with and without columns that set nothing (long names, kept apart from the cells'
// text), still get each of their own cells.
TEST_F(UDataTablesTest, RowsListingTheirColumnsInOtherOrdersGetTheirOwnCells) {
    UseTables({{"UDataFixtureLevel", R"([
        {"id": 1, "a_column_without_any_member": "x", "title": "a", "stars": 1},
        {"title": "b", "id": 2, "stars": 2},
        {"a_column_without_any_member": "y", "stars": 3, "id": 3, "title": "c"},
        {"id": 4, "another_column_without_a_member": 0, "title": "d", "stars": 4},
        {"id": 5, "a_column_without_any_member": "z", "title": "e", "stars": 5}])"}});
    const char* titles[] = {"a", "b", "c", "d", "e"};
    for (int id = 1; id <= 5; ++id) {
        auto* row = UDataManager::GetValueById<UDataFixtureLevel>(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->title, titles[id - 1]) << id;
        EXPECT_EQ(row->stars, id) << id;
    }
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

// Numbers that are no 64-bit integer read as "0" with one error line; the table still loads.
TEST_F(UDataTablesTest, IntegerCellsThatDoNotFitReadAsZeroWithOneLogLine) {
    struct Case {
        const char* row;
        const char* column;
    };
    for (const Case& c : {Case{R"({"stars": 1e5})", "stars"}, Case{R"({"stars": 9223372036854775808})", "stars"},
                          Case{R"({"title": 1E5})", "title"}, Case{R"({"title": -9223372036854775809})", "title"}}) {
        SCOPED_TRACE(c.row);
        engine::testkit::Harness fresh{KR_TEST_FIXTURES "/framework"};
        const UDataFixtureLevel* r = LoadOneRow(c.row);
        ASSERT_NE(r, nullptr) << fresh.log.Text();
        EXPECT_EQ(r->stars, 0);
        EXPECT_EQ(r->title, std::string(c.column) == "title" ? "0" : "");
        ASSERT_EQ(fresh.log.Count(LogType::Error), 1) << fresh.log.Text();
        const std::string& line = fresh.log.entries.back().text;
        EXPECT_NE(line.find(kNotInt64), std::string::npos) << line;
        EXPECT_NE(line.find("UDataFixtureLevel"), std::string::npos) << line;
        EXPECT_NE(line.find(c.column), std::string::npos) << line;
    }
}

// Tables that fail: dropped whole, two error lines naming the resource, the other tables load.
TEST_F(UDataTablesTest, FailingTablesAreDroppedWhole) {
    const char* item = R"([{"id": 7, "name": "Pan"}])";
    const char* cases[] = {
        R"([{"id": 1}, {"stars": ""}])",
        R"([{"stars": "1.5"}])",
        R"([{"stars": "2147483648"}])",
        R"([{"stars": "abc"}])",
        R"([{"stars": "-"}])",
        R"([{"stars": "12a"}])",
        R"([{"stars": "-2147483649"}])",
        R"([{"speed": "fast"}])",
        R"([{"flag": "true"}])",
        R"([{"flag": true}])",
        R"([{"id": 1, "title": null}])",
        R"([{"level": "5&x"}])",        // the second value does not convert for levelInc
        R"([{"title": "throw"}])",      // InitValues throws
        R"({"id": 1})",                 // not an array
        R"([1, 2])",                    // rows that are not objects
        R"([{"unknown": [1, 2]}])",     // a cell that is no text, number or bool
        R"([{"id": 1}, {"id": )",       // broken JSON
        R"([{"id": 1}] x)",             // trailing text
        "   ",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        engine::testkit::Harness fresh{KR_TEST_FIXTURES "/framework"};
        UseTables({{"UDataFixtureLevel", text}, {"UDataFixtureItem", item}});
        EXPECT_EQ(UDataManager::Table("UDataFixtureLevel"), nullptr);
        EXPECT_TRUE(UDataManager::Find<UDataFixtureLevel>("", "").empty());
        EXPECT_EQ(UDataManager::GetValueById<UDataFixtureLevel>(1), nullptr);
        EXPECT_NE(UDataManager::GetValueById<UDataFixtureItem>(7), nullptr);
        EXPECT_EQ(fresh.log.Count(LogType::Error), 2) << fresh.log.Text();
        EXPECT_TRUE(fresh.log.Contains(LogType::Error, kLoadError)) << fresh.log.Text();
    }
}

// Every hostile variant of a table: a table that does not parse is dropped whole with its log
// lines while the other tables load; no variant crashes the catalog.
TEST_F(UDataTablesTest, HostileTablesAreDroppedOrReadNeverACrash) {
    const char* item = R"([{"id": 7, "name": "Pan"}])";
    const char* good = R"([{"id": 1, "stars": "3", "title": "A", "level": "5&2"}, {"id": 2, "speed": "1.5", "flag": "1"}])";
    for (const auto& v : engine::testkit::HostileJsonVariants(good)) {
        SCOPED_TRACE(v.name);
        engine::testkit::Harness fresh{KR_TEST_FIXTURES "/framework"};
        UseTables({{"UDataFixtureLevel", v.text}, {"UDataFixtureItem", item}});
        EXPECT_NO_THROW(UDataManager::Find<UDataFixtureLevel>("", ""));
        EXPECT_NE(UDataManager::GetValueById<UDataFixtureItem>(7), nullptr);
        if (v.refused()) {
            EXPECT_EQ(UDataManager::Table("UDataFixtureLevel"), nullptr);
            EXPECT_TRUE(fresh.log.Contains(LogType::Error, kLoadError)) << fresh.log.Text();
        }
    }
}

// The published texts of a row: one entry per key in first-published order, a key published again
// takes the new text (shorter or longer), also when another row of the same store was built in
// between; a copy is a row of its own; two keys made in the same buffer stay two keys.
TEST(UDataBaseTest, PublishedTextsKeepOneEntryPerKeyAndStayApartBetweenRows) {
    using Texts = std::vector<std::pair<std::string, std::string>>;
    auto texts = [](const UDataBase& row) {
        Texts out;
        for (const auto& item : row.Values) out.emplace_back(item.first, item.second);
        return out;
    };
    auto store = UDataBase::ValueMap::NewStore();
    UDataFixtureItem a, b;
    a.Values.ShareStore(store);
    b.Values.ShareStore(store);
    a.AddValue("name", "pot");
    a.AddValue("weight", 300);
    b.AddValue("name", "lid");
    a.AddValue("name", "saucepan");
    a.AddValue("weight", 1);
    a.AddValue("loop", true);
    b.AddValue("name", "x");
    EXPECT_EQ(texts(a), (Texts{{"name", "saucepan"}, {"weight", "1"}, {"loop", "True"}}));
    EXPECT_EQ(texts(b), (Texts{{"name", "x"}}));
    EXPECT_TRUE(a.CheckProperty("weight", "1"));
    EXPECT_FALSE(b.CheckProperty("weight", "1"));

    UDataFixtureItem copy = a;
    copy.AddValue("name", "copy");
    EXPECT_TRUE(a.CheckProperty("name", "saucepan"));
    EXPECT_TRUE(copy.CheckProperty("name", "copy"));
    EXPECT_EQ(copy.Values.size(), 3u);

    std::string key = "temp";
    UDataFixtureItem alone;  // no shared store: its own on the first text
    alone.AddValue(key, 1.5f);
    key = "tame";
    alone.AddValue(key, "y");
    EXPECT_EQ(texts(alone), (Texts{{"temp", "1.5"}, {"tame", "y"}}));
}

// Rows of one store usually publish the keys of the row before in its order; a row that does so
// for a while and then publishes a key again, or starts with a later key of the row before, still
// keeps one entry per key, and the row before keeps its own texts.
TEST(UDataBaseTest, RowsFollowingTheKeysOfTheRowBeforeStillKeepOneEntryPerKey) {
    using Texts = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::vector<const char*> before, keys;  // the second row's texts are "0", "1", ... by call
        Texts texts;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, {{"a", "0"}, {"b", "1"}, {"c", "2"}}},
        {{"a", "b", "c"}, {"a", "b", "a"}, {{"a", "2"}, {"b", "1"}}},
        {{"a", "b", "c"}, {"b", "b", "c"}, {{"b", "1"}, {"c", "2"}}},
        {{"a", "b", "c"}, {"c", "b", "c", "a"}, {{"c", "2"}, {"b", "1"}, {"a", "3"}}},
        {{"a", "b"}, {"a", "b", "b", "a", "d"}, {{"a", "3"}, {"b", "2"}, {"d", "4"}}},
        {{"a", "b"}, {"x", "a", "b", "x"}, {{"x", "3"}, {"a", "1"}, {"b", "2"}}},
        {{}, {"a", "a"}, {{"a", "1"}}},
    };
    auto texts = [](const UDataBase& row) {
        Texts out;
        for (const auto& item : row.Values) out.emplace_back(item.first, item.second);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        auto store = UDataBase::ValueMap::NewStore();
        UDataFixtureItem before, row, third;
        before.Values.ShareStore(store);
        row.Values.ShareStore(store);
        third.Values.ShareStore(store);
        Texts beforeTexts;
        for (const char* key : c.before) {
            before.AddValue(key, std::string("before ") + key);
            beforeTexts.emplace_back(key, std::string("before ") + key);
        }
        for (size_t i = 0; i < c.keys.size(); ++i) row.AddValue(c.keys[i], int(i));
        EXPECT_EQ(texts(row), c.texts);
        EXPECT_EQ(texts(before), beforeTexts);
        // A third row making the same calls reads alike.
        for (size_t i = 0; i < c.keys.size(); ++i) third.AddValue(c.keys[i], int(i));
        EXPECT_EQ(texts(third), c.texts);
    }
}

// Keys of one length that differ in one byte (the first, a middle or the last) stay two keys when a
// row follows the keys of the row before; texts of 0 to 24 bytes read back as published.
TEST(UDataBaseTest, KeysAndTextsOfEveryShortLengthStayExact) {
    for (size_t n = 1; n <= 24; ++n) {
        for (size_t at : {size_t(0), n / 2, n - 1}) {
            std::string key(n, 'k'), other = key;
            other[at] = 'x';
            SCOPED_TRACE(other);
            auto store = UDataBase::ValueMap::NewStore();
            UDataFixtureItem before, row;
            before.Values.ShareStore(store);
            row.Values.ShareStore(store);
            before.AddValue(key, "before");
            row.AddValue(other, "row");
            ASSERT_EQ(row.Values.size(), 1u);
            EXPECT_EQ(row.Values.begin()->first, other);
            EXPECT_FALSE(row.CheckProperty(key, "row"));
        }
    }
    const std::string letters = "0123456789abcdefghijklmnopqrstuvwxyz";
    UDataFixtureItem row;
    for (size_t n = 0; n <= 24; ++n) row.AddValue("text" + std::to_string(n), letters.substr(0, n));
    for (size_t n = 0; n <= 24; ++n) EXPECT_TRUE(row.CheckProperty("text" + std::to_string(n), letters.substr(0, n))) << n;
}

TEST(UDataBaseTest, ParseToIntArray) {
    struct Case {
        const char* text;
        std::vector<int> values;
    };
    for (const Case& c : {Case{"", {0}}, Case{"3,,5", {3, 0, 5}}, Case{" 1, -2 ,+3", {1, -2, 3}},
                          Case{"x,1.5,2147483648,7", {0, 0, 0, 7}}, Case{",", {0, 0}}}) {
        EXPECT_EQ(UDataBase::ParseToIntArray(c.text), c.values) << c.text;
    }
}

}  // namespace
