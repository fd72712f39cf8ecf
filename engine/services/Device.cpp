/*
 * Answers what the game asks about its device from one process-wide record behind a single mutex,
 * with the screen size apart in an atomic word. The record is filled from the environment and the
 * host name when first touched, and the setters then overwrite single fields. Getters hand out
 * copies, so a caller never holds a reference into the record. The install id is the exception to
 * the simple pattern: it is loaded from the data folder, or made and written there, when first
 * asked for. Logging and file work are done with the mutex free, because log listeners may call
 * back into these methods.
 */
#include "engine/services/Device.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <iterator>
#include <optional>
#include <random>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Files.h"

namespace engine {
namespace {

constexpr const char* kDeviceIdFile = "device-id";
constexpr size_t kDeviceIdLength = 32;

// Both parts are empty when the text names no language; the territory alone is empty for a text
// such as "en".
struct Locale {
    std::string language;   // lower case, e.g. "zh"
    std::string territory;  // upper case, e.g. "CN"
};

// "zh_CN.UTF-8@euro" -> {"zh", "CN"}; "C" and "POSIX" name no language.
Locale ParseLocale(std::string_view text) {
    // The encoding has to go first, so that "C.UTF-8" is seen as "C" below. With neither mark
    // present the search gives npos and the whole text is kept.
    text = text.substr(0, text.find_first_of(".@"));
    if (text == "C" || text == "POSIX") return {};
    size_t sep = text.find_first_of("_-");
    Locale locale;
    for (char c : text.substr(0, sep)) locale.language += char(std::tolower((unsigned char)c));
    // All that follows the first separator becomes the territory, so a script is kept there too:
    // "zh-Hans" gives "HANS", which LanguageFromLocale checks for.
    if (sep != std::string_view::npos) {
        for (char c : text.substr(sep + 1)) locale.territory += char(std::toupper((unsigned char)c));
    }
    return locale;
}

// ISO 639-1 codes, with the old codes some systems still report (iw, in).
using L = SystemLanguage;
// Searched from the top in both directions, so where a language has several codes the one
// LanguageCode should return must come first: "he" before "iw", "no" before "nb". Chinese is
// absent because both lookups handle it on their own.
const std::pair<const char*, L> kLanguageCodes[] = {
    {"af", L::Afrikaans}, {"ar", L::Arabic}, {"eu", L::Basque}, {"be", L::Belarusian},
    {"bg", L::Bulgarian}, {"ca", L::Catalan}, {"cs", L::Czech}, {"da", L::Danish},
    {"nl", L::Dutch}, {"en", L::English}, {"et", L::Estonian}, {"fo", L::Faroese},
    {"fi", L::Finnish}, {"fr", L::French}, {"de", L::German}, {"el", L::Greek},
    {"he", L::Hebrew}, {"iw", L::Hebrew}, {"hu", L::Hungarian}, {"is", L::Icelandic},
    {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian}, {"ja", L::Japanese},
    {"ko", L::Korean}, {"lv", L::Latvian}, {"lt", L::Lithuanian}, {"no", L::Norwegian},
    {"nb", L::Norwegian}, {"nn", L::Norwegian}, {"pl", L::Polish}, {"pt", L::Portuguese},
    {"ro", L::Romanian}, {"ru", L::Russian}, {"sh", L::SerboCroatian}, {"sr", L::SerboCroatian},
    {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak}, {"sl", L::Slovenian},
    {"es", L::Spanish}, {"sv", L::Swedish}, {"th", L::Thai}, {"tr", L::Turkish},
    {"uk", L::Ukrainian}, {"vi", L::Vietnamese},
};

// A variable set to the empty text counts as unset and the next one is tried. With none set the
// result is empty, which LanguageFromLocale takes as English.
std::string EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && value[0] != '\0') return value;
    }
    return {};
}

std::string HostName() {
    // The buffer starts as zeros and the call is given one byte less, so a name cut to fit still
    // ends in a zero.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

// Checks the length and that each character is a hex digit of either case; trailing white space
// must be stripped beforehand.
bool IsDeviceId(std::string_view id) {
    if (id.size() != kDeviceIdLength) return false;
    for (char c : id) {
        if (!std::isxdigit((unsigned char)c)) return false;
    }
    return true;
}

std::string NewDeviceId() {
    std::random_device device;
    const char* hex = "0123456789abcdef";
    std::string id;
    // Each draw gives eight digits, lowest four bits first, so 32 digits take four draws. A draw
    // of 0x2f adds "f", then "2", then six zeros.
    while (id.size() < kDeviceIdLength) {
        unsigned bits = device();
        for (int i = 0; i < 8 && id.size() < kDeviceIdLength; ++i, bits >>= 4) id += hex[bits & 15];
    }
    return id;
}

struct State {
    // No value means the id was neither loaded nor set since start or the last Reset.
    std::optional<std::string> deviceId;
    SystemLanguage language = SystemLanguage::English;
    RuntimePlatform platform = RuntimePlatform::Editor;
    std::string countryCode;
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    std::string appVersion = "1.0.0";
    std::string deviceName;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
};

// Takes no lock and logs nothing, so it can run both under the mutex (from S) and outside it (from
// Reset).
State Defaults() {
    State s;
    std::string locale = EnvironmentLocale();
    s.language = Device::LanguageFromLocale(locale);
    s.countryCode = ParseLocale(locale).territory;
    s.deviceName = HostName();
    return s;
}

// A static inside a function is built on first call, so the mutex is ready even for code that runs
// before main. It is not recursive: a method holding it must not call another that takes it.
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

// Call it and use the reference only while holding Mutex(). The first call runs Defaults.
State& S() {
    static State state = Defaults();
    return state;
}

}  // namespace

ENGINE_ON_RESET(Device) { Device::Reset(); }

// The table is indexed by the enum's number, so it must keep the enum's order: Chinese is 6 and
// names[6] is "Chinese". A negative value turns into a huge size_t, so the one upper bound check
// catches it as well.
const char* SystemLanguageName(SystemLanguage language) {
    static const char* const names[] = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
        "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
        "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
        "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
        "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
        "ChineseSimplified", "ChineseTraditional", "Unknown",
    };
    auto index = size_t(language);
    return index < std::size(names) ? names[index] : "Unknown";
}

engine::SystemLanguage Device::LanguageFromLocale(std::string_view text) {
    using L = engine::SystemLanguage;
    Locale locale = ParseLocale(text);
    const std::string& code = locale.language;
    if (code.empty()) return L::English;
    // Only for Chinese does the territory choose the language: "zh_HK" is traditional, "zh" alone
    // plain Chinese. "pt_BR" and "pt_PT" both end as Portuguese.
    if (code == "zh") {
        const std::string& t = locale.territory;
        if (t == "CN" || t == "SG" || t == "HANS") return L::ChineseSimplified;
        if (t == "TW" || t == "HK" || t == "MO" || t == "HANT") return L::ChineseTraditional;
        return L::Chinese;
    }
    for (const auto& [name, language] : kLanguageCodes) {
        if (code == name) return language;
    }
    return L::Unknown;
}

// Not an exact inverse of LanguageFromLocale: ChineseSimplified gives "zh", which reads back as
// Chinese.
std::string Device::LanguageCode(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    if (language == L::Chinese || language == L::ChineseSimplified || language == L::ChineseTraditional) return "zh";
    for (const auto& [name, entry] : kLanguageCodes) {
        if (entry == language) return name;  // the first code is the current one
    }
    return "";
}

// Looks for a cached id, reads the file without the lock, then locks again to publish. Several
// threads may read the file at once, but the first to lock again settles the id and the rest
// return that one.
std::string Device::DeviceId() {
    {
        std::lock_guard lock(Mutex());
        if (S().deviceId) return *S().deviceId;
    }
    // The file is read outside the lock: what reading it logs reaches listeners that may ask the
    // device (its platform) in turn.
    std::filesystem::path file = Files::PersistentDataPath() / kDeviceIdFile;
    std::optional<std::string> stored;
    // Asking first keeps a first run, where no file exists yet, from logging a read error.
    if (Files::Exists(file)) {
        std::string text;
        Files::KeepPrivate(file);
        // The file normally holds 33 bytes, the id and a newline; the trim below removes the
        // newline before the check.
        if (Files::ReadAll(file, text, 4096)) {
            while (!text.empty() && std::isspace((unsigned char)text.back())) text.pop_back();
            if (IsDeviceId(text)) stored = text;
            else Debug::LogWarning("Device: " + file.string() + " holds no valid id; making a new one");
        }
    }
    std::string id;
    {
        std::lock_guard lock(Mutex());
        State& s = S();
        // SetDeviceId may also have filled it in the meantime, and its value wins over the file's.
        if (s.deviceId) return *s.deviceId;  // another thread was first
        s.deviceId = stored ? *stored : NewDeviceId();
        // Copied while locked, so the file can be written after the lock is released.
        id = *s.deviceId;
    }
    // If the file cannot be written (logged by Files), the id still holds for this run.
    if (!stored) Files::WriteAtomic(file, id + "\n");
    return id;
}

// Takes the text as it is, without the IsDeviceId check. DeviceId then returns it and does not
// look at the file.
void Device::SetDeviceId(std::string_view id) {
    std::lock_guard lock(Mutex());
    S().deviceId = std::string(id);
}

engine::SystemLanguage Device::SystemLanguage() {
    std::lock_guard lock(Mutex());
    return S().language;
}

void Device::SetSystemLanguage(engine::SystemLanguage language) {
    std::lock_guard lock(Mutex());
    S().language = language;
}

RuntimePlatform Device::Platform() {
    std::lock_guard lock(Mutex());
    return S().platform;
}

void Device::SetPlatform(RuntimePlatform platform) {
    std::lock_guard lock(Mutex());
    S().platform = platform;
}

// The screen size, width in the high half and height in the low: read every frame by the canvas
// refresh, so it is one atomic word instead of a lock.
namespace {
constexpr uint64_t kDefaultScreen = uint64_t(1080) << 32 | 1920;
std::atomic<uint64_t> gScreen{kDefaultScreen};
}  // namespace

int Device::ScreenWidth() { return int(gScreen.load(std::memory_order_acquire) >> 32); }

int Device::ScreenHeight() { return int(uint32_t(gScreen.load(std::memory_order_acquire))); }

// One load gives a matching pair, while ScreenWidth followed by ScreenHeight may fall on both
// sides of a change.
void Device::GetScreenSize(int& width, int& height) {
    const uint64_t size = gScreen.load(std::memory_order_acquire);
    width = int(size >> 32);
    height = int(uint32_t(size));
}

void Device::SetScreenSize(int width, int height) {
    // A refused size leaves the former one in place, so readers always get two positive numbers.
    if (width <= 0 || height <= 0) {
        Debug::LogError("Device: refused screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    gScreen.store(uint64_t(uint32_t(width)) << 32 | uint32_t(height), std::memory_order_release);
}

std::string Device::CountryCode() {
    std::lock_guard lock(Mutex());
    return S().countryCode;
}

// Stored as given; only the default taken from the locale is turned to upper case.
void Device::SetCountryCode(std::string_view code) {
    std::lock_guard lock(Mutex());
    S().countryCode = std::string(code);
}

engine::NetworkReachability Device::NetworkReachability() {
    std::lock_guard lock(Mutex());
    return S().reachability;
}

void Device::SetNetworkReachability(engine::NetworkReachability reachability) {
    std::lock_guard lock(Mutex());
    S().reachability = reachability;
}

std::string Device::AppVersion() {
    std::lock_guard lock(Mutex());
    return S().appVersion;
}

void Device::SetAppVersion(std::string_view version) {
    std::lock_guard lock(Mutex());
    S().appVersion = std::string(version);
}

std::string Device::DeviceName() {
    std::lock_guard lock(Mutex());
    return S().deviceName;
}

void Device::SetDeviceName(std::string_view name) {
    std::lock_guard lock(Mutex());
    S().deviceName = std::string(name);
}

void Device::OpenURL(std::string_view url) {
    // Logged before the lock is taken, since a log listener that asks the device would otherwise
    // wait on a mutex its own thread holds.
    Debug::Log("Device: OpenURL " + std::string(url));
    std::lock_guard lock(Mutex());
    S().openedUrls.emplace_back(url);
}

std::vector<std::string> Device::OpenedUrls() {
    std::lock_guard lock(Mutex());
    return S().openedUrls;
}

// Only raises a flag, which stays up until Reset.
void Device::Quit() {
    Debug::Log("Device: quit requested");
    std::lock_guard lock(Mutex());
    S().quitRequested = true;
}

bool Device::QuitRequested() {
    std::lock_guard lock(Mutex());
    return S().quitRequested;
}

void Device::Reset() {
    // Built before locking, so other threads do not wait while the environment and host name are
    // read.
    State fresh = Defaults();
    std::lock_guard lock(Mutex());
    // This drops the cached id, the recorded URLs and the quit flag as well. The next DeviceId
    // call reads the file again and so finds the same id if it was saved.
    S() = std::move(fresh);
    gScreen.store(kDefaultScreen, std::memory_order_release);
}

}  // namespace engine
