// The language table files, the facade's formatting and the re-texting components.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "engine/services/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/LocalizationManager.h"
#include "framework/ULanguageItem.h"
#include "framework/ULanguageManager.h"
#include "framework/ULanguageUtil.h"
#include "framework/UStringFormat.h"
#include "KrPaths.h"

using engine::LogType;
using engine::SystemLanguage;

namespace {

// The harness takes its resources from the panels fixtures, where the language tables "edge", "en"
// and "zh_Hans" used below are found. Tests reach the table through ULanguageManager and the
// facade through the Text helpers.
class LocalizationTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/panels"};

    // A table loaded on first use follows the system language, so it is fixed here; the tests of
    // that first load set another before they touch the manager.
    void SetUp() override { engine::Device::SetSystemLanguage(SystemLanguage::English); }
    // Counts only errors that hold the fragment; each match adds true, that is 1.
    int Errors(const std::string& fragment) {
        int n = 0;
        for (auto& e : h.log.entries) n += e.type == LogType::Error && e.text.find(fragment) != std::string::npos;
        return n;
    }
    // With no arguments this overload wins over the template, and the facade returns the text as
    // stored. The template passes its arguments on, which makes the facade format, so
    // Text("braces") and Text("braces", 1) differ.
    std::string Text(const std::string& id) { return LocalizationManager::Instance().GetLocalizationText(id); }
    template <class... A> std::string Text(const std::string& id, const A&... args) {
        return LocalizationManager::Instance().GetLocalizationText(id, args...);
    }
};

// What all three "edge" files must load as. A key may be empty or hold '=', a value may be empty
// or hold '=' and a real line break, and the backslash in the last value stays.
const std::unordered_map<std::string, std::string> kEdgeEntries = {
    {"title", "Hello = World"}, {"a", "line1\nline2"}, {"b", "text"},     {"k", "1"},
    {"", "x"},                  {"empty", ""},         {"spaces", ""},    {"padded", "value"},
    {"greet", "{1}{0}"},        {"braces", "{{0}}"},   {"stray", "a{b"},  {"price", "价格{0}元"},
    {"plain", "no args {0}"},   {"ratio", "{0}"},      {"warn=>range", "out \\= of range"},
};

TEST_F(LocalizationTest, TableFileRules) {
    ULanguageManager::SetLanguage(std::string("edge"));
    EXPECT_EQ(ULanguageManager::GetAll(), kEdgeEntries);
    EXPECT_EQ(Errors("字段重复:k"), 1) << h.log.Text();  // the first value stays
    // The repeated key is the only error. The line with no equals sign makes neither an entry nor
    // an error, yet GetText still has it, since that returns the file's text and not the parsed
    // entries.
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
    EXPECT_EQ(ULanguageManager::GetLang(), "edge");
    EXPECT_NE(ULanguageManager::GetText().find("no equals sign here"), std::string::npos);
}

TEST_F(LocalizationTest, WindowsAndOldMacLineEndingsWithBlankLinesLoadTheSameEntries) {
    // A carriage return left on a line would show in the comparison, as "text\r" for "text", and a
    // blank line taken for an entry would add a key.
    for (const char* code : {"edge_crlf", "edge_cr"}) {
        ULanguageManager::SetLanguage(std::string(code));
        EXPECT_EQ(ULanguageManager::GetAll(), kEdgeEntries) << code;
    }
}

TEST_F(LocalizationTest, MissingTableLogsAndKeepsTheNewCodeWithAnEmptyTable) {
    ULanguageManager::SetLanguage(std::string("xx"));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "Resources/Language/xx配置文件加载失败！"));
    // The code changes even though the load failed, so GetLang can name a language that has no
    // entries; lookups then return an empty text and log the key.
    EXPECT_EQ(ULanguageManager::GetLang(), "xx");
    EXPECT_EQ(ULanguageManager::GetCount(), 0);
    EXPECT_EQ(ULanguageManager::GetText(), "");
    EXPECT_EQ(ULanguageManager::GetString("hello"), "");
    EXPECT_TRUE(h.log.Contains(LogType::Error, "语言包中不包含字段:hello"));
}

TEST_F(LocalizationTest, FirstUseLoadsTheSystemLanguageOnce) {
    // Must come before the first call to the manager, because GetString below is what sets off the
    // load.
    engine::Device::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(ULanguageManager::GetString("hello"), "你好");
    EXPECT_EQ(ULanguageManager::GetLang(), "zh_Hans");
    ULanguageManager::SetLanguage(SystemLanguage::English);
    EXPECT_EQ(ULanguageManager::GetString("hello"), "Hello");
    // No error means that both tables were found and that both lookups hit.
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(LocalizationTest, SystemLanguageWithoutTableIsLoggedOnceForItsCode) {
    engine::Device::SetSystemLanguage(SystemLanguage::Japanese);
    // GetLang is the only call made, so it too sets off the first load. The code stays "ja"
    // although there is no table, and the failure is logged once.
    EXPECT_EQ(ULanguageManager::GetLang(), "ja");
    EXPECT_EQ(Errors("Resources/Language/ja配置文件加载失败！"), 1) << h.log.Text();
}

TEST_F(LocalizationTest, SystemLanguageCodes) {
    struct Case { int value; const char* code; };
    // Raw numbers, so a change to the enum's order shows up here. Values without a code of their
    // own, such as -1, must fall back to zh_Hans instead of reading outside a table; 41 alone
    // gives zh_Hant.
    const Case cases[] = {{0, "af"},  {6, "zh_Hans"}, {10, "en"},      {13, "fu"}, {26, "nn"},      {31, "sr"},
                          {39, "vi"}, {40, "zh_Hans"}, {41, "zh_Hant"}, {42, "zh_Hans"}, {43, "zh_Hans"}, {-1, "zh_Hans"}};
    for (const Case& c : cases)
        EXPECT_EQ(ULanguageUtil::SystemLanguageToCode(static_cast<SystemLanguage>(c.value)), c.code) << c.value;
}

TEST_F(LocalizationTest, AddAndRemoveKeepFirstValuesAndLogMisses) {
    ULanguageManager::SetLanguage(std::string("en"));
    ULanguageManager::AddString("new", "v");
    // Adding a key that exists is refused with an error and does not overwrite.
    ULanguageManager::AddString("hello", "dup");
    EXPECT_EQ(ULanguageManager::GetString("new"), "v");
    EXPECT_EQ(ULanguageManager::GetString("hello"), "Hello");
    EXPECT_TRUE(h.log.Contains(LogType::Error, "字段重复:hello"));
    ULanguageManager::RemoveString("new");
    // The first removal succeeds silently and the second misses, hence exactly one error.
    ULanguageManager::RemoveString("new");
    EXPECT_EQ(Errors("移除字段失败:new"), 1);
    EXPECT_FALSE(ULanguageManager::HasString("new"));
}

TEST_F(LocalizationTest, FacadeFormatsOnlyWhenGivenArguments) {
    ULanguageManager::SetLanguage(std::string("edge"));
    // Loading "edge" logs its repeated key, which would spoil the count of zero at the end.
    h.log.Clear();
    // Without arguments nothing is parsed: placeholders and doubled braces come back as they are.
    EXPECT_EQ(Text("plain"), "no args {0}");
    EXPECT_EQ(Text("braces"), "{{0}}");
    EXPECT_EQ(Text("greet", "a", "b"), "ba");
    // The argument is not used by the text, but its presence turns formatting on, and "{{" and
    // "}}" shrink to single braces.
    EXPECT_EQ(Text("braces", 1), "{0}");
    EXPECT_EQ(Text("price", 12), "价格12元");
    EXPECT_EQ(Text("ratio", 0.5), "0.5");
    EXPECT_EQ(Text("ratio", 2.5f), "2.5");
    EXPECT_EQ(Text("ratio", -7L), "-7");
    // Numbers come out in their shortest form and a bool as a capitalised word, as .NET writes
    // them.
    EXPECT_EQ(Text("ratio", true), "True");
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(LocalizationTest, MalformedTextComesBackUnformattedWithOneError) {
    ULanguageManager::SetLanguage(std::string("edge"));
    struct Case { const char* id; int args; const char* expected; };
    const Case cases[] = {{"stray", 1, "a{b"}, {"greet", 1, "{1}{0}"}};  // a stray brace; an argument missing
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one belongs to this lookup and not to the load or
        // the case before.
        h.log.Clear();
        std::string got = c.args == 1 ? Text(c.id, "only") : Text(c.id);
        // All or nothing: "{1}{0}" with one argument could fill {0}, but the whole text comes back
        // as stored.
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
        EXPECT_EQ(Errors(std::string("本地化文本格式错误:") + c.id), 1) << h.log.Text();
    }
}

TEST_F(LocalizationTest, EmptyValueIsMissingOnlyInTheFacade) {
    ULanguageManager::SetLanguage(std::string("edge"));
    h.log.Clear();
    // For the table an empty value is an ordinary entry: the key exists and reading it logs
    // nothing.
    EXPECT_TRUE(ULanguageManager::HasString("empty"));
    EXPECT_EQ(ULanguageManager::GetString("spaces"), "");
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
    // The facade takes any empty result as missing and logs its own message, while the table stays
    // silent because it did find the key.
    EXPECT_EQ(Text("empty"), "");
    EXPECT_TRUE(h.log.Contains(LogType::Error, "本地化查找不到数据:empty"));
    EXPECT_FALSE(h.log.Contains("语言包中不包含字段:empty"));

    h.log.Clear();  // a missing key is logged twice: by the table and by the facade
    EXPECT_EQ(Text("nokey", 1), "");
    EXPECT_TRUE(h.log.Contains(LogType::Error, "语言包中不包含字段:nokey"));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "本地化查找不到数据:nokey"));
}

TEST_F(LocalizationTest, SetTextLocalizationSetsOrLeavesTheLabel) {
    ULanguageManager::SetLanguage(std::string("zh_Hans"));
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    label->text = "before";
    auto& facade = LocalizationManager::Instance();
    // On a missing key the label keeps its old text instead of going blank.
    facade.SetTextLocalization(label, "nokey");
    EXPECT_EQ(label->text, "before");
    facade.SetTextLocalization(label, "number", 3);
    EXPECT_EQ(label->text, "第3关");
    // A null label is reported and skipped; the key is a good one, so the error is about the label
    // only.
    facade.SetTextLocalization(nullptr, "hello");
    EXPECT_TRUE(h.log.Contains(LogType::Error, "Text为空，无法赋值！"));
}

// A process locale whose decimal point is ',' and group separator '.'.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit: groups of three. A stream using this facet would
    // write 1234.5 as "1.234,5" with one decimal.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(LocalizationTest, NumbersIgnoreTheProcessLocale) {
    ULanguageManager::SetLanguage(std::string("edge"));
    // The new locale owns the facet and deletes it with its last copy, so there is no delete here.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because the returned pointer may be overwritten by the next setlocale
    // call. The C locale is handled apart from the C++ one, as a locale built from a facet has no
    // name to pass on to it.
    std::string previousC = std::setlocale(LC_ALL, nullptr);
    // setlocale returns null for a locale that is not installed, so the loop stops at the first
    // one that takes. With none, the C++ locale above still puts the formatter to the test.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) break;  // where the system has such a locale
    std::string half = Text("ratio", 0.5);
    std::string grouped;
    UStringFormat::Format("{0:N1}", {1234.5}, grouped);
    // Both locales are put back before anything is checked, so neither the failure messages nor
    // later tests run with a decimal comma.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
    EXPECT_EQ(half, "0.5");
    EXPECT_EQ(grouped, "1,234.5");
}

// The formats follow .NET's composite formatting. A positive width pads on the left and a negative
// one on the right, counted in characters and not bytes: "价格" is six bytes of UTF-8 but two
// characters, so width 3 adds one space.
TEST(UStringFormatTest, FormatItems) {
    struct Case { const char* format; std::vector<UFormatArg> args; const char* expected; };
    // D3 counts digits without the sign, so -7 gives "-007". F with no number means two decimals.
    // In "0.#" a zero decimal is dropped together with its point, so 2.0 gives "2". Hex of a
    // negative int shows its 32 bits: -1 is "ffffffff". A float prints its own shortest form, 0.1
    // and not the longer digits of the double it widens to.
    const Case cases[] = {
        {"{1}{0}", {"a", "b"}, "ba"},
        {"{{0}} {0}", {7}, "{0} 7"},
        {"}}{{", {}, "}{"},
        {"{0,5}|{0,-4}|", {"ab"}, "   ab|ab  |"},
        {"{0,3}", {"价格"}, " 价格"},
        {"{0:D3}", {7}, "007"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:F1}", {2.26}, "2.3"},
        {"{0:F}", {3}, "3.00"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N2}", {-1234.5}, "-1,234.50"},
        {"{0:0.00}", {3.14159}, "3.14"},
        {"{0:0.#}", {2.0}, "2"},
        {"{0:#,##0}", {12345}, "12,345"},
        {"{0:X}", {255}, "FF"},
        {"{0:x}", {-1}, "ffffffff"},
        {"{0:G3}", {3.14159}, "3.14"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1e20}, "1E+20"},
        {"{0}", {123456789.0}, "123456789"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0:F2}", {"text"}, "text"},  // texts ignore formats
    };
    for (const Case& c : cases) {
        std::string out;
        std::string error;
        EXPECT_TRUE(UStringFormat::Format(c.format, c.args, out, &error)) << c.format << ": " << error;
        EXPECT_EQ(out, c.expected) << c.format;
    }
}

TEST(UStringFormatTest, MalformedTextsAreRefusedAndLeaveTheOutputAlone) {
    // One double is passed, so "{1}" is past the end and "{0:D}" is refused because D takes whole
    // numbers only. The others break the syntax: a stray or unclosed brace, a space or letter
    // where the index belongs, a width left out, an unknown format letter.
    for (const char* format : {"a{b", "a}b", "{0", "{ 0}", "{a}", "{1}", "{0,}", "{0:D}", "{0:Q}", "{0:{}"}) {
        std::string out = "untouched";
        std::string error;
        EXPECT_FALSE(UStringFormat::Format(format, {1.5}, out, &error)) << format;
        // The output must stay as it was on failure, even where a part of the text could have been
        // formatted.
        EXPECT_EQ(out, "untouched") << format;
        EXPECT_FALSE(error.empty()) << format;
    }
}

TEST_F(LocalizationTest, LanguageItemTextsItsLabelWhenItStarts) {
    ULanguageManager::SetLanguage(std::string("en"));
    auto* item = engine::GameObject::Create("Item")->AddComponent<ULanguageItem>();
    // The label is on a child, so the item has to search below its own object. Key and label are
    // both in place before the frame, because the item reads them when it starts.
    auto* label = engine::GameObject::Create("Label", item->transform())->AddComponent<engine::Text>();
    item->key = "hello";
    h.Frame();
    EXPECT_EQ(label->text, "Hello");

    // An empty key, or no label at all: nothing happens and nothing is logged.
    item->key = "";
    // Set by hand so that a wrong update would show: with an empty key, UpdateText must not clear
    // it.
    label->text = "kept";
    item->UpdateText();
    EXPECT_EQ(label->text, "kept");
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<ULanguageItem>();
    bare->key = "hello";
    h.Frame();
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(LocalizationTest, LocalChangeImageShowsThePictureTheLanguageNames) {
    for (const char* code : {"zh_Hans", "en"}) {
        // Before Instantiate, since the component picks its picture for the language in force at
        // that moment.
        ULanguageManager::SetLanguage(std::string(code));
        auto* layout = engine::Assets::FromJson(
            {{"name", "Flag"}, {"transform", {{"type", "RectTransform"}}},
             {"components", {{{"type", "Image"}}, {{"type", "LocalChangeImage"}, {"ImageLocalName", "flag"}}}}},
            "test");
        engine::GameObject* flag = engine::Instantiate(layout);
        auto* image = flag->GetComponent<engine::Image>();
        // No frame has run since Instantiate, so the picture is already set while the object is
        // being made.
        ASSERT_NE(image->sprite, nullptr) << h.log.Text();
        // The suffix is a short form and not the language code: "zh_Hans" looks for "flag_zh",
        // "en" for "flag_en".
        EXPECT_EQ(image->sprite->name(), std::string("flag_") + (code[0] == 'z' ? "zh" : "en"));
    }
}

// A language file as a hostile editor could leave it: each variant loads without a crash, keeps
// the good line that follows the junk, formats and lays out its values, and floods nothing.
TEST(LocalizationHostileTest, HostileFilesLoadTheirGoodLinesAndFloodNothing) {
    // Declared before the harness, so the folder is destroyed after it and is there for as long as
    // resources can be read.
    engine::testkit::TempDir dir("kr-lang");
    std::filesystem::create_directories(dir.path / "Language");
    engine::testkit::Harness h{dir.path.string()};
    // Binary mode keeps each \r and \n as written on every platform. The stream is a temporary,
    // closed at the end of its statement, so the file is complete before the cache is cleared;
    // without that clearing, the same path could return the text of the case before.
    auto put = [&](const std::string& text) {
        std::ofstream(dir.path / "Language" / "hostile.txt", std::ios::binary) << text;
        engine::Resources::ClearCache();
    };
    // The leading line break ends whatever junk comes before it, so this entry always stands on a
    // line of its own.
    const std::string good = "\ngood=fine {0}\n";
    // The byte order mark case has the good key on its first line, to show that the mark does not
    // become part of the key. The NUL case passes its length of 7, as the text would otherwise
    // stop at the first NUL. The placeholders go past the range of int, below zero and to the
    // largest int.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"a UTF-8 byte order mark", "\xEF\xBB\xBFgood=fine {0}\n"},
        {"invalid UTF-8 in key and value", "\xC3\x28=\xFF\xFE\x80" + good},
        {"NUL bytes", std::string("a\0b=c\0d", 7) + good},
        {"a 10 MB value", "big=" + std::string(10 << 20, 'x') + good},
        {"a 10 MB line without '='", std::string(10 << 20, 'y') + good},
        {"only separators", std::string(1000, '=') + "\n" + std::string(1000, '\r') + good},
        {"huge and negative placeholders", "p1={99999999999}\np2={-1}\np3={2147483647}\np4={0:" + std::string(10000, '9') + "}" + good},
        {"100,000 repeated keys", [] {
             std::string t;
             // Values run from 0 to 99999, which is why "dup" must read "0" afterwards: 99,999
             // repeats are refused.
             for (int i = 0; i < 100000; ++i) t += "dup=" + std::to_string(i) + "\n";
             return t;
         }() + good},
    };
    // Broken JSON serves here as more junk text; each variant gets the good line at its end.
    for (const auto& v : engine::testkit::HostileJsonVariants(R"({"good": "fine", "list": [1, "a"]})"))
        cases.emplace_back(v.name, v.text + good);
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        put(text);
        // The limits below hold for each file by itself, load and lookups together.
        h.log.Clear();
        EXPECT_NO_THROW(ULanguageManager::SetLanguage(std::string("hostile")));
        EXPECT_EQ(ULanguageManager::GetString("good"), "fine {0}");
        EXPECT_EQ(LocalizationManager::Instance().GetLocalizationText("good", 7), "fine 7");
        // Every key is formatted, junk ones included: a bad placeholder may be logged but must not
        // throw.
        for (const auto& [key, value] : ULanguageManager::GetAll()) {
            std::string formatted;
            EXPECT_NO_THROW(formatted = LocalizationManager::Instance().GetLocalizationText(key, "a"));
        }
        EXPECT_LE(h.log.entries.size(), 30u) << name;  // a summary, not a line per repeat
        // A few entries could still be huge, so the total length is limited too: an error quoting
        // the 10 MB value would pass 100,000 bytes at once.
        size_t logged = 0;
        for (const auto& e : h.log.entries) logged += e.text.size();
        EXPECT_LT(logged, 100000u);
        if (name == "100,000 repeated keys") {
            EXPECT_TRUE(h.log.Contains(LogType::Error, "字段重复:dup")) << h.log.Text();
            EXPECT_EQ(ULanguageManager::GetString("dup"), "0");  // the first value stays
        }
    }

    // Values that are no valid UTF-8 still lay out in a label.
    put("bad=\xFF\xC3\x28 \xE4\xBD/n\xF0\x9F\x98" + good);
    ULanguageManager::SetLanguage(std::string("hostile"));
    // The label is given a canvas and a sized rect, so that the frames below have something to lay
    // it out in.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Label", canvas->transform());
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 100});
    auto* label = go->AddComponent<engine::Text>();
    // The value holds bytes that can't start a character as well as characters cut short: E4 BD
    // lacks its third byte and F0 9F 98 its fourth.
    LocalizationManager::Instance().SetTextLocalization(label, "bad");
    EXPECT_FALSE(label->text.empty());
    EXPECT_NO_THROW(h.Frames(2));
    // Also rules out NaN, for which the comparison is false.
    EXPECT_GE(label->preferredWidth(), 0.f);
}

}  // namespace
