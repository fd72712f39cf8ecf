#pragma once
// What the game asks of the phone it runs on: an install id, language, platform, screen,
// country, network, version, name; opening a URL and quitting. Defaults come from the
// environment at first use; tests set each value. A restart (Process reset) goes back to the
// defaults; the device id file lives in the data folder and so survives it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// In this order (stored values and tables may rely on the numbers).
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown,
};

enum class RuntimePlatform { Editor, Android, IPhone };

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

// The enum value's name, e.g. "ChineseSimplified".
const char* SystemLanguageName(SystemLanguage language);

class Device {
public:
    // A random id of 32 hex digits, made on first use and kept in <data folder>/device-id.
    static std::string DeviceId();
    static void SetDeviceId(std::string_view id);  // for this process only; the file is kept

    // From LC_ALL, LC_MESSAGES or LANG (first set): "zh_CN" ChineseSimplified, "zh_TW"
    // ChineseTraditional, "C", "POSIX" or unset English, a language not listed Unknown.
    static engine::SystemLanguage SystemLanguage();
    static void SetSystemLanguage(engine::SystemLanguage language);
    // The language a locale text such as "pt_BR.UTF-8" stands for.
    static engine::SystemLanguage LanguageFromLocale(std::string_view locale);
    // The ISO 639-1 code of a language ("zh" for every Chinese, "en"); "" for Unknown.
    static std::string LanguageCode(engine::SystemLanguage language);

    static RuntimePlatform Platform();  // Editor unless set
    static void SetPlatform(RuntimePlatform platform);

    static int ScreenWidth();   // 1080 unless set
    static int ScreenHeight();  // 1920 unless set
    // Both under one lock (one size, never half of a change): the UI reads it every frame.
    static void GetScreenSize(int& width, int& height);
    static void SetScreenSize(int width, int height);

    // Upper-case territory of the locale ("CN" for "zh_CN.UTF-8"); empty if it names none.
    static std::string CountryCode();
    static void SetCountryCode(std::string_view code);

    static engine::NetworkReachability NetworkReachability();  // ViaLocalArea unless set
    static void SetNetworkReachability(engine::NetworkReachability reachability);

    static std::string AppVersion();  // "1.0.0" unless set
    static void SetAppVersion(std::string_view version);

    static std::string DeviceName();  // the host name unless set
    static void SetDeviceName(std::string_view name);

    // Logs and records the URL; never starts a program.
    static void OpenURL(std::string_view url);
    static std::vector<std::string> OpenedUrls();

    // Asks the frame loop to stop; it reads QuitRequested.
    static void Quit();
    static bool QuitRequested();

    // Back to the defaults (the Process reset does this).
    static void Reset();
};

}  // namespace engine
