/*
 * Loads one language's key=value text file into a dictionary and answers lookups from it. Lookups
 * and edits begin with EnsureSetUp, directly or through HasString, so the first use loads the
 * device's language through Initialize and LoadLocalConfig. Parse cuts the file into lines, splits
 * each with KeyEnd, cleans key and value and stores them through Add. SetLanguage changes
 * languageCode and reloads, which replaces the whole dictionary, entries from AddString included.
 */
#include "framework/ULanguageManager.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Resources.h"
#include "framework/ULanguageUtil.h"

struct ULanguageManagerReset {
    static void Run() {
        ULanguageManager::setUp = false;
        ULanguageManager::data.reset();
        ULanguageManager::lanDic.clear();
        ULanguageManager::languageCode.clear();
    }
};
ENGINE_ON_RESET(ULanguageManager) { ULanguageManagerReset::Run(); }

namespace {

// Length of the white-space character at the start of s (0 if none): ASCII white space and the
// Unicode spaces a table written in a word processor may carry (no-break, ideographic, ...).
size_t LeadingSpace(std::string_view s) {
    if (s.empty()) return 0;
    unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // Gives the length of seq if s starts with it, else 0; the sequences added below differ, so at
    // most one term is non-zero.
    auto is = [&](std::string_view seq) { return s.substr(0, seq.size()) == seq ? seq.size() : 0; };
    if (size_t n = is("\xC2\x85") + is("\xC2\xA0")) return n;           // U+0085, U+00A0
    if (size_t n = is("\xE3\x80\x80") + is("\xE1\x9A\x80")) return n;   // U+3000, U+1680
    if (s.size() >= 3 && c == 0xE2) {
        unsigned char c1 = static_cast<unsigned char>(s[1]), c2 = static_cast<unsigned char>(s[2]);
        if (c1 == 0x80 && (c2 <= 0x8A || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF)) return 3;  // U+2000-200A, 2028, 2029, 202F
        if (c1 == 0x81 && c2 == 0x9F) return 3;                                            // U+205F
    }
    return 0;
}

size_t TrailingSpace(std::string_view s) {
    for (size_t len : {size_t(1), size_t(2), size_t(3)}) {
        if (s.size() < len) break;
        std::string_view tail = s.substr(s.size() - len);
        // Comparing with len demands that the whole tail is one space: for "a b" the two-byte tail
        // " b" yields 1, not 2, and nothing is cut.
        if (LeadingSpace(tail) == len) return len;
    }
    return 0;
}

std::string Trim(std::string_view s) {
    while (size_t n = LeadingSpace(s)) s.remove_prefix(n);
    while (size_t n = TrailingSpace(s)) s.remove_suffix(n);
    return std::string(s);
}

// The '=' that ends the key: the first one not written "\=".
size_t KeyEnd(std::string_view line) {
    // In "a\=b=c" the '=' at index 2 is skipped and the one at 4 is returned, so the key part is
    // "a\=b"; a line that starts with '=' has an empty key.
    for (size_t eq = line.find('='); eq != std::string_view::npos; eq = line.find('=', eq + 1))
        if (eq == 0 || line[eq - 1] != '\\') return eq;
    return std::string_view::npos;
}

// "\=" in a key stands for '=' (a toast key holds one); other backslashes stay.
std::string UnescapeKey(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        // Only the backslash is dropped; the next turn appends the '=', so "a\=b" becomes "a=b".
        if (key[i] == '\\' && i + 1 < key.size() && key[i + 1] == '=') continue;
        out += key[i];
    }
    return out;
}

std::string ReplaceNewlines(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // The table writes a line break as slash and n: "a/nb" becomes three characters.
        if (value[i] == '/' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

bool ULanguageManager::EnsureSetUp() {
    if (setUp) return false;
    // Set before Initialize, which calls back into EnsureSetUp; otherwise the two would call each
    // other without end.
    setUp = true;
    data.reset();
    lanDic.clear();
    languageCode.clear();
    Initialize();
    return true;
}

void ULanguageManager::Initialize() {
    if (EnsureSetUp()) return;  // the set-up has just initialised
    languageCode = ULanguageUtil::SystemLanguageToCode(engine::Device::SystemLanguage());
    LoadLocalConfig();
}

void ULanguageManager::LoadLocalConfig() {
    EnsureSetUp();
    // Cleared before loading, so a failed load leaves an empty dictionary instead of the previous
    // language's.
    lanDic.clear();
    data = engine::Resources::LoadText(std::string(configPath) + languageCode);
    if (!data) {
        engine::Debug::LogError("Resources/Language/" + languageCode + "配置文件加载失败！");
        return;
    }
    if (!data->empty()) Parse(*data);
}

void ULanguageManager::Parse(std::string_view text) {
    // A file repeating one key a hundred thousand times must not flood the log: the first few
    // repeats are named, the rest counted in one line.
    constexpr int kNamedRepeats = 10;
    int repeats = 0;
    size_t start = 0;
    while (start <= text.size()) {
        // A CRLF pair yields an empty line between its two characters, which is skipped below.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        size_t eq = KeyEnd(line);
        if (eq == std::string_view::npos) continue;
        std::string key = Trim(UnescapeKey(line.substr(0, eq)));
        // The first value of a key is kept. With 25 repeats, 10 reach Add and are logged by name,
        // and the other 15 only raise the count.
        if (lanDic.contains(key) && ++repeats > kNamedRepeats) continue;
        // Slash-n is replaced before trimming, so a line break at either end of the value is
        // removed too.
        Add(std::move(key), Trim(ReplaceNewlines(line.substr(eq + 1))));
    }
    if (repeats > kNamedRepeats)
        engine::Debug::LogError("字段重复: " + std::to_string(repeats - kNamedRepeats) + " more repeated keys in Language/" +
                                languageCode);
}

void ULanguageManager::Add(std::string key, std::string value) {
    if (lanDic.contains(key)) {
        engine::Debug::LogError("字段重复:" + key);
        return;
    }
    lanDic.emplace(std::move(key), std::move(value));
}

void ULanguageManager::SetLanguage(engine::SystemLanguage lang) {
    // Must precede the assignment: a first set-up inside LoadLocalConfig would clear languageCode
    // and put the system language in its place.
    EnsureSetUp();
    languageCode = ULanguageUtil::SystemLanguageToCode(lang);
    LoadLocalConfig();
}

void ULanguageManager::SetLanguage(const std::string& langCode) {
    EnsureSetUp();
    languageCode = langCode;
    LoadLocalConfig();
}

std::string ULanguageManager::GetLang() {
    EnsureSetUp();
    return languageCode;
}

bool ULanguageManager::HasString(const std::string& key) {
    EnsureSetUp();
    if (lanDic.contains(key)) return true;
    engine::Debug::LogError("语言包中不包含字段:" + key);
    return false;
}

std::string ULanguageManager::GetString(const std::string& key) {
    // HasString also runs the set-up and logs a missing key, so the find below succeeds.
    if (!HasString(key)) return "";
    return lanDic.find(key)->second;
}

void ULanguageManager::AddString(const std::string& key, const std::string& value) {
    EnsureSetUp();
    Add(key, value);
}

void ULanguageManager::RemoveString(const std::string& key) {
    EnsureSetUp();
    if (lanDic.erase(key) == 0) engine::Debug::LogError("移除字段失败:" + key);
}

const std::unordered_map<std::string, std::string>& ULanguageManager::GetAll() {
    EnsureSetUp();
    return lanDic;
}

int ULanguageManager::GetCount() {
    EnsureSetUp();
    return int(lanDic.size());
}

std::string ULanguageManager::GetText() {
    EnsureSetUp();
    // The text as loaded; AddString and RemoveString do not change it.
    return data ? *data : std::string();
}
