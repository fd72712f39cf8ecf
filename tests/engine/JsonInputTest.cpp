// Outside JSON: the one parse entry and its depth limit, type-checked reads, and object
// descriptions and scene files that survive every hostile variant.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "Recorder.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Scene.h"
#include "engine/services/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using nlohmann::json;

namespace {

// Plain writes: the test rewrites its files for every variant and needs no durability.
void Put(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonInputTest, ParseRefusesMalformedAndTooDeepTextWithOneLine) {
    testkit::LogCapture log;
    struct Case {
        std::string text;
        bool parses;
        const char* line;
    };
    const Case cases[] = {
        {Nested(kMaxJsonDepth), true, nullptr},
        {Nested(kMaxJsonDepth + 1), false, "JSON nested deeper than 64"},
        {Nested(100000), false, "JSON nested deeper than 64"},
        {"{\"a\": \"[[[[" + std::string(100, '[') + "\"}", true, nullptr},  // brackets in a text are text
        {"{\"a\": \"\\\"[\"}", true, nullptr},                              // so are escaped quotes
        {"{\"a\": 1", false, "malformed JSON at byte"},
        {"", false, "malformed JSON"},
        {"{\"a\": \"\xC3\x28\"}", false, "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        log.Clear();
        json j = ParseJson(c.text, "Fixture/File");
        EXPECT_EQ(!j.is_discarded(), c.parses);
        if (c.line) {
            ASSERT_EQ(log.entries.size(), 1u) << log.Text();
            EXPECT_TRUE(log.Contains(LogType::Error, std::string("Fixture/File: ") + c.line)) << log.Text();
        } else {
            EXPECT_TRUE(log.entries.empty()) << log.Text();
        }
    }
}

// Types and values alike, a double bit for bit.
bool SameJson(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case json::value_t::array:
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!SameJson(a[i], b[i])) return false;
            return true;
        case json::value_t::object:
            if (a.size() != b.size()) return false;
            for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
                if (it.key() != jt.key() || !SameJson(*it, *jt)) return false;
            return true;
        default: return a == b;
    }
}

TEST(JsonInputTest, ParseGivesWhatThePlainParserGives) {
    testkit::LogCapture log;
    const std::string cases[] = {
        "{\"a\": 1, \"b\": -1, \"c\": 1.0, \"d\": 1e2, \"e\": -0, \"f\": -0.0, \"g\": [-0], \"h\": {\"x\": -0}}",
        "[18446744073709551615, 9223372036854775807, 9223372036854775808, -9223372036854775808]",
        "[18446744073709551616, -9223372036854775809, 1e-400, 4.9e-324, 1.7976931348623157e308, 0.1, 3.0e0]",
        "{\"k\": 1, \"k\": 2}",
        "{\"\\u00e9\\ud83d\\ude00\": \"\\\"\\/\\b\\f\\n\\r\\t\\u0000\", \"\xC3\xA9\": null}",
        "\xEF\xBB\xBF{\"bom\": true}",
        " \t\r\n [true, false, null, \"\", [], {}] \n",
        "[-0.0, -0e0, -0.5, -0.5e-3]",
        "42", "\"text\"", "-0",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        json plain;
        ASSERT_NO_THROW(plain = json::parse(text));
        EXPECT_TRUE(SameJson(ParseJson(text, "Fixture/File"), plain));
    }
    EXPECT_TRUE(log.entries.empty()) << log.Text();
    // What the plain parser refuses stays refused, with its message.
    for (const char* text : {"[1, 2,]", "{\"a\" 1}", "[1e400]", "[01]", "[\"\\ud800\"]", "[\"a\tb\"]", "[1] [2]", "nul"}) {
        SCOPED_TRACE(text);
        log.Clear();
        EXPECT_TRUE(ParseJson(text, "Fixture/File").is_discarded());
        EXPECT_TRUE(log.Contains(LogType::Error, "Fixture/File: malformed JSON")) << log.Text();
    }
}

TEST(JsonInputTest, ValuesAreTakenOnlyWhenTheirTypeFits) {
    auto asInt = [](const char* t) { int v = -7; return JsonAs(json::parse(t), v) ? std::optional<int>(v) : std::nullopt; };
    auto asFloat = [](const char* t) { float v = 0; return JsonAs(json::parse(t), v) ? std::optional<float>(v) : std::nullopt; };
    auto asBool = [](const char* t) { bool v = false; return JsonAs(json::parse(t), v) ? std::optional<bool>(v) : std::nullopt; };
    auto asText = [](const char* t) { std::string v; return JsonAs(json::parse(t), v) ? std::optional<std::string>(v) : std::nullopt; };

    EXPECT_EQ(asInt("3"), 3);
    EXPECT_EQ(asInt("3.0"), 3);
    EXPECT_EQ(asInt("-2147483648"), INT32_MIN);
    for (const char* bad : {"3.5", "2147483648", "-2147483649", "1e300", "\"5\"", "true", "null", "[1]"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(asInt(bad), std::nullopt);
    }
    uint32_t u = 1;
    EXPECT_FALSE(JsonAs(json::parse("-1"), u));
    int64_t big = 0;
    EXPECT_TRUE(JsonAs(json::parse("9223372036854775807"), big));
    EXPECT_FALSE(JsonAs(json::parse("9223372036854775808"), big));
    EXPECT_FALSE(JsonAs(json::parse("9.3e18"), big));

    EXPECT_EQ(asFloat("2"), 2.f);
    EXPECT_EQ(asFloat("1e300"), std::nullopt);
    double d = 0;
    EXPECT_TRUE(JsonAs(json::parse("1e300"), d));
    EXPECT_EQ(asFloat("\"1\""), std::nullopt);

    EXPECT_EQ(asBool("true"), true);
    EXPECT_EQ(asBool("1"), std::nullopt);
    EXPECT_EQ(asBool("\"yes\""), std::nullopt);
    EXPECT_EQ(asText("\"a\""), "a");
    EXPECT_EQ(asText("5"), std::nullopt);
}

TEST(JsonInputTest, AKeyOfAnotherTypeIsLoggedWithWhereAndKeyAndGivesTheDefault) {
    testkit::LogCapture log;
    json j = json::parse(R"({"name": 5, "active": "yes", "count": 4, "gone": null})");
    EXPECT_EQ(JsonGet(j, "name", "fallback", "UIPrefabs/Shop: Root/Item"), "fallback");
    EXPECT_TRUE(log.Contains(LogType::Error, "UIPrefabs/Shop: Root/Item: \"name\" holds an integer, expected a string"))
        << log.Text();
    EXPECT_TRUE(JsonGet(j, "active", true, "f"));
    EXPECT_TRUE(log.Contains(LogType::Error, "f: \"active\" holds a string, expected a boolean"));
    EXPECT_EQ(JsonGet(j, "gone", 2, "f"), 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "\"gone\" holds a null"));
    log.Clear();
    EXPECT_EQ(JsonGet(j, "count", 0, "f"), 4);
    EXPECT_EQ(JsonGet(j, "missing", 9, "f"), 9);
    EXPECT_EQ(JsonGet(json::array(), "count", 1, "f"), 1);
    EXPECT_TRUE(log.entries.empty()) << log.Text();
}

TEST(JsonInputTest, LoggedTextsCannotForgeLinesAndLongOnesAreCut) {
    testkit::LogCapture log;
    Debug::Log("name: bob\r\n[Error] forged\x1b[0m\tend");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, "name: bob\\r\\n[Error] forged\\x1b[0m\\tend");

    std::string huge = "uid " + std::string(1 << 20, 'x');
    Debug::LogWarning(huge);
    const std::string& cut = log.entries.back().text;
    EXPECT_LT(cut.size(), Debug::kMaxLogText + 64);
    EXPECT_EQ(cut.compare(0, 8, "uid xxxx"), 0);
    EXPECT_NE(cut.find("more bytes cut"), std::string::npos);

    // A cut never splits a character.
    std::string wide;
    while (wide.size() < Debug::kMaxLogText + 10) wide += "\xE2\x82\xAC";  // €
    Debug::Log(wide);
    std::string kept = log.entries.back().text.substr(0, log.entries.back().text.find(" ... ("));
    EXPECT_EQ(kept.size() % 3, 0u);
}

// What some reader takes for a line break or an escape is escaped too; text that is plain UTF-8
// (Chinese included) stays as it is.
TEST(JsonInputTest, LoggedTextsEscapeEveryLineBreakAndByteThatIsNoText) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"a\\nb", "a\\\\nb"},                                          // a backslash cannot forge "\n"
        {"next\xC2\x85line", "next\\u0085line"},                        // C1 next line
        {"csi\xC2\x9B" "31m", "csi\\u009b31m"},                         // C1 control sequence
        {"l\xE2\x80\xA8p\xE2\x80\xA9", "l\\u2028p\\u2029"},             // line and paragraph separators
        {"bad\xFF\xC3(", "bad\\xff\\xc3("},                             // no UTF-8
        {"over\xC0\xAF", "over\\xc0\\xaf"},                             // an overlong "/"
        {"sur\xED\xA0\x80", "sur\\xed\\xa0\\x80"},                       // a surrogate
        {"cut\xE4\xBD", "cut\\xe4\\xbd"},                               // a sequence cut short
        {"厨房 \xC2\xA0€ \xF0\x9F\x8D\x9C", "厨房 \xC2\xA0€ \xF0\x9F\x8D\x9C"},  // text
    };
    testkit::LogCapture log;
    for (const auto& c : cases) {
        Debug::Log(c.in);
        EXPECT_EQ(log.entries.back().text, c.out) << c.out;
        EXPECT_EQ(Debug::Escape(c.in), c.out);
    }
}

// Every hostile variant of a description, as a prefab and as a scene: a log line where the text
// cannot be parsed, the documented fallback (no asset; the current scene stays), and never a
// crash or an exception out of the frame.
TEST(JsonInputTest, DescriptionsAndScenesSurviveHostileVariants) {
    const char* fixture = R"({"name": "Panel", "active": true,
        "transform": {"type": "RectTransform", "position": [1, 2, 0]},
        "components": [{"type": "Recorder", "enabled": true, "label": "p", "target": "Body"}],
        "children": [{"name": "Body", "active": false, "components": []}]})";
    testkit::TempDir dir;
    testkit::Harness h{dir.path.string()};
    Put(dir / "Scenes/BuildSettings.json", R"({"scenes": ["Start", "Hostile"]})");
    Put(dir / "Scenes/Start.json", R"({"roots": [{"name": "StartRoot"}]})");
    SceneManager::LoadScene(0);
    h.Frame();
    ASSERT_EQ(SceneManager::ActiveSceneIndex(), 0);

    for (const auto& v : testkit::HostileJsonVariants(fixture)) {
        SCOPED_TRACE(v.name);
        Put(dir / "UIPrefabs/Hostile.json", v.text);
        Put(dir / "Scenes/Hostile.json", "{\"roots\": [" + v.text + "]}");
        Resources::ClearCache();
        Assets::Clear();
        h.log.Clear();
        GameObject* asset = nullptr;
        EXPECT_NO_THROW(asset = Assets::Load("UIPrefabs/Hostile"));
        if (v.refused()) {
            EXPECT_EQ(asset, nullptr);
            EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
        } else {
            EXPECT_NE(asset, nullptr) << h.log.Text();  // a value of the wrong type never drops the object
        }

        SceneManager::LoadScene(0);
        h.Frame();
        h.log.Clear();
        SceneManager::LoadScene(1);
        EXPECT_NO_THROW(h.Frame());
        // A refused scene file leaves the current scene; any other loads, whatever its values.
        EXPECT_EQ(SceneManager::ActiveSceneIndex(), v.refused() ? 0 : 1);
        if (v.refused()) { EXPECT_TRUE(h.log.Contains(LogType::Error, "Scenes/Hostile")) << h.log.Text(); }
    }
}

}  // namespace

namespace {

// A description placing itself, or two placing each other, loads without the copy that would
// close the circle, logged with the chain; the rest of it stands.
TEST(JsonInputTest, DescriptionsThatPlaceThemselvesAreCutWhereTheCircleCloses) {
    testkit::TempDir dir;
    testkit::Harness h{dir.path.string()};
    Put(dir / "UIPrefabs/Self.json", R"({"name": "Self", "children": [{"name": "Kept"}, {"prefab": "UIPrefabs/Self"}]})");
    Put(dir / "UIPrefabs/Map.json", R"({"name": "Map", "children": [{"prefab": "UIPrefabs/Menu"}]})");
    Put(dir / "UIPrefabs/Menu.json", R"({"name": "Menu", "children": [{"prefab": "UIPrefabs/Map", "name": "Back"}]})");

    GameObject* self = Assets::Load("UIPrefabs/Self");
    ASSERT_NE(self, nullptr);
    EXPECT_NE(self->transform()->Find("Kept"), nullptr);
    EXPECT_EQ(self->transform()->childCount(), 1);
    EXPECT_TRUE(h.log.Contains(LogType::Error, R"("UIPrefabs/Self" places itself ("UIPrefabs/Self" -> "UIPrefabs/Self"))"))
        << h.log.Text();

    GameObject* map = Assets::Load("UIPrefabs/Map");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->transform()->Find("Menu"), nullptr);
    EXPECT_EQ(map->transform()->Find("Menu/Back"), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error,
                               R"("UIPrefabs/Map" places itself ("UIPrefabs/Map" -> "UIPrefabs/Menu" -> "UIPrefabs/Map"))"))
        << h.log.Text();
    GameObject* menu = Assets::Load("UIPrefabs/Menu");  // cached as it was built inside Map
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->transform()->childCount(), 0);
}

}  // namespace

namespace {

// An asset as text a test can compare: each object's name, state, placement and components with
// the fields the fixtures set, one line per object.
std::string Describe(const GameObject* go, const std::string& indent = "") {
    std::string out = indent + go->name() + (go->activeSelf() ? "" : " (inactive)");
    const Transform* t = go->transform();
    const Vector3 p = t->localPosition();
    out += " " + t->TypeName() + " at " + std::to_string(p.x) + "," + std::to_string(p.y);
    if (auto* rt = dynamic_cast<const RectTransform*>(t))
        out += " size " + std::to_string(rt->sizeDelta().x) + "," + std::to_string(rt->sizeDelta().y) + " anchored " +
               std::to_string(rt->anchoredPosition().x) + "," + std::to_string(rt->anchoredPosition().y);
    for (auto& c : go->components()) {
        if (c.get() == t) continue;
        out += " [" + c->TypeName() + (c->enabled() ? "" : " off");
        if (auto* r = dynamic_cast<const enginetest::Recorder*>(c.get()))
            out += " " + r->label + " -> " + (r->target ? r->target->name() : "none");
        out += "]";
    }
    out += "\n";
    for (auto& child : go->children()) out += Describe(child.get(), indent + "  ");
    return out;
}

// A description loaded by path is read from the parser's tree, with no whole value made; the
// same text made a value first (ParseJson, then FromJson) must give the same asset and the same
// log lines: the last of a key given twice, fields in key order whatever their order in the text
// (a position given with an anchored one), every refusal of a value, component or field.
TEST(JsonInputTest, ADescriptionLoadedByPathIsTheOneItsParsedValueGives) {
    const char* const cases[] = {
        R"({"name": "A", "name": "B", "children": [{"name": "C", "active": true, "active": false}]})",
        R"({"name": "Rect", "transform": {"type": "RectTransform", "sizeDelta": [10, 20], "position": [5, 6, 0],
            "anchoredPosition": [1, 2]}, "children": [{"name": "Inner", "transform": {"type": "RectTransform",
            "position": [7, 8, 0], "anchoredPosition": [3, 4], "anchoredPosition": [9, 9]}}]})",
        R"({"name": "Bad", "active": "yes", "transform": {"type": "NoSuchTransform", "position": "here"},
            "components": [{"type": "Recorder", "label": 5, "enabled": 1, "nope": true}, 7, {"type": "NoSuch"},
                           {"type": "Recorder", "label": "kept", "target": "Missing/Path"}],
            "children": [3, {"name": "Fine"}]})",
        R"({"name": "Refs", "components": [{"type": "Recorder", "label": "x", "target": "Body/Leaf"}],
            "children": [{"name": "Body", "children": [{"name": "Leaf", "active": false}]},
                         {"name": "Placed", "prefab": "UIPrefabs/Small", "active": false}]})",
        R"({"name": "NegativeZero", "transform": {"position": [-0, 1, 0]}})",  // left to the plain parser
        R"({"name": "NotAnObjectTransform", "transform": [1, 2], "components": {"type": "Recorder"}})",
        // each kind of number, and values of the wrong kind, read straight from the tree
        R"({"name": "Numbers", "transform": {"type": "RectTransform", "position": {"x": 1, "y": 2.5, "x": -3},
            "sizeDelta": [18446744073709551615, 1e30], "anchoredPosition": [1, 2, 3], "scale": [2, 3]},
            "components": [{"type": "Recorder", "label": null, "throwInUpdate": 1, "target": 4},
                           {"type": "Recorder", "label": "", "throwInUpdate": false}],
            "children": [{"name": "Floats", "transform": {"position": [1e39, 0, 0], "scale": {"z": "2"}}},
                         {"name": "Short", "transform": {"position": [1], "scale": [1, 2, 3, 4]}}]})",
    };
    testkit::TempDir dir;
    testkit::Harness h{dir.path.string()};
    Put(dir / "UIPrefabs/Small.json", R"({"name": "Small", "components": [{"type": "Recorder", "label": "s"}]})");
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Put(dir / "UIPrefabs/Case.json", text);
        Resources::ClearCache();
        Assets::Unload("UIPrefabs/Case");
        h.log.Clear();
        GameObject* loaded = Assets::Load("UIPrefabs/Case");
        const std::string loadedLog = h.log.Text();
        h.log.Clear();
        GameObject* made = Assets::FromJson(ParseJson(text, "test"), "UIPrefabs/Case");
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(Describe(loaded), Describe(made));
        EXPECT_EQ(loadedLog, h.log.Text());
        Object::DestroyImmediate(made);
    }
}

// The depth limit holds for a description read from the parser's tree as for any parse: nested
// to the limit it loads, one deeper it is refused with the depth's log line and no asset.
TEST(JsonInputTest, ADescriptionLoadedByPathKeepsTheDepthLimit) {
    testkit::TempDir dir;
    testkit::Harness h{dir.path.string()};
    // The description's own object is depth 1, its components array 2, the component 3, and the
    // field's value brings the rest.
    auto nested = [](int depth) {
        return R"({"name": "Deep", "components": [{"type": "Recorder", "label": )" + Nested(depth - 3) + "}]}";
    };
    for (int depth : {kMaxJsonDepth, kMaxJsonDepth + 1}) {
        SCOPED_TRACE(depth);
        Put(dir / "UIPrefabs/Deep.json", nested(depth));
        Resources::ClearCache();
        Assets::Unload("UIPrefabs/Deep");
        h.log.Clear();
        GameObject* asset = Assets::Load("UIPrefabs/Deep");
        if (depth <= kMaxJsonDepth) {
            ASSERT_NE(asset, nullptr) << h.log.Text();
            EXPECT_FALSE(h.log.Contains("nested deeper")) << h.log.Text();
        } else {
            EXPECT_EQ(asset, nullptr);
            EXPECT_TRUE(h.log.Contains(LogType::Error, "JSON nested deeper than 64")) << h.log.Text();
        }
    }
}

}  // namespace
