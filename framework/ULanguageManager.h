#pragma once
// ULanguageManager: the language table, a static-style owner of one dictionary key -> text.
//
// The table of language code C is the text resource "Language/" + C, read whole:
//   - cut into lines at every CR and every LF; empty lines dropped (CR LF, LF and CR all work);
//   - each line cut at its first '=' (a line without '=' is ignored; there is no comment syntax),
//     everything after the first '=' is the value, further '=' included; a key that holds '='
//     writes it "\=" (only in the key: a value's "\=" stays as written);
//   - in the value every "/n" becomes a line break; then key and value are trimmed of white space
//     (so a "/n" at either end of a value disappears);
//   - a repeated key keeps its first value and logs "字段重复:" + key (the first ten repeats of a
//     file; the others are counted in one line). An empty key is an entry.
//
// First use of any operation runs the set-up once: empty table, code "", then Initialize(), which
// loads the table of the device's system language. Errors go to the engine's error log; nothing
// throws: a missing key reads "" and logs "语言包中不包含字段:" + key.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/services/Device.h"
#include "framework/Singleton.h"

class ULanguageManager : public Singleton<ULanguageManager> {
public:
    static constexpr const char* configPath = "Language/";
    static constexpr const char* NEWLINESTR = "/n";

    // languageCode = the code of the device's system language; then LoadLocalConfig().
    static void Initialize();
    // Empties the table and fills it from "Language/" + languageCode. A missing resource logs
    // "Resources/Language/" + code + "配置文件加载失败！" and leaves the table empty.
    static void LoadLocalConfig();
    // Sets the code (the system language mapped by ULanguageUtil, or a code as given) and reloads.
    // The code is set before the load, so after a failed load GetLang() is already the new code.
    static void SetLanguage(engine::SystemLanguage lang);
    static void SetLanguage(const std::string& langCode);
    static std::string GetLang();

    // True when the key is in the table; otherwise logs "语言包中不包含字段:" + key.
    static bool HasString(const std::string& key);
    // The value, or "" (logged by HasString) when the key is missing.
    static std::string GetString(const std::string& key);
    // A present key keeps its value and logs "字段重复:" + key.
    static void AddString(const std::string& key, const std::string& value);
    // A missing key logs "移除字段失败:" + key.
    static void RemoveString(const std::string& key);
    static const std::unordered_map<std::string, std::string>& GetAll();
    static int GetCount();
    // The whole text of the resource loaded last; "" when nothing is loaded.
    static std::string GetText();

private:
    friend struct ULanguageManagerReset;
    // Runs the first-use set-up once; true when it ran now.
    static bool EnsureSetUp();
    static void Parse(std::string_view text);
    static void Add(std::string key, std::string value);

    static inline bool setUp = false;
    static inline std::optional<std::string> data;
    static inline std::unordered_map<std::string, std::string> lanDic;
    static inline std::string languageCode;
};
