// Device information: the install id, the language from the locale, defaults and resets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>

#include <sys/stat.h>

#include "ServicesTestSupport.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/testing/Harness.h"

using namespace engine;
using servicestest::TempDir;
namespace fs = std::filesystem;

namespace {

// Stored values and tables use the numbers, so the order is part of the contract.
static_assert(int(SystemLanguage::Afrikaans) == 0);
// Spot checks along the list: a language inserted or removed between two of them shifts the later
// number and stops the build.
static_assert(int(SystemLanguage::English) == 10);
static_assert(int(SystemLanguage::Vietnamese) == 39);
static_assert(int(SystemLanguage::ChineseSimplified) == 40);
static_assert(int(SystemLanguage::Unknown) == 42);

// Gives each test a data folder of its own, so that ids are not shared with the user's real folder
// or between tests. The folder is set before the Reset, and TearDown lets go of it while it still
// exists, as dir is destroyed after TearDown.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::SetPersistentDataPath(dir.path);
        Device::Reset();
    }
    void TearDown() override {
        Files::SetPersistentDataPath({});
        Device::Reset();
    }
    TempDir dir;
};

bool IsHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DeviceTest, TheIdIsMadeOnceAndReadBackFromTheDataFolder) {
    std::string id = Device::DeviceId();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(Device::DeviceId(), id);
    std::string stored;
    ASSERT_TRUE(Files::ReadAll(dir / "device-id", stored));
    // The file holds the id and a line end, which must not come back as part of the id when it is
    // read.
    EXPECT_EQ(stored, id + "\n");

    ResetRegistry::Restart();  // a second run on the same device
    EXPECT_EQ(Device::DeviceId(), id);

    TempDir other;  // another install
    Files::SetPersistentDataPath(other.path);
    // Changing the folder is followed by a Reset so that the id held from the first install is
    // dropped and the new, empty folder is consulted.
    Device::Reset();
    EXPECT_NE(Device::DeviceId(), id);
}

// A damaged id file, or something else in its place that must not hold the start (a FIFO, a link
// to /dev/zero, a file far longer than an id), is replaced by a new id, private to the user.
TEST_F(DeviceTest, ADamagedIdFileIsReplacedByANewId) {
    const fs::path file = dir / "device-id";
    // Each entry puts one kind of damage at the path. The long file is made of 'a', itself a hex
    // digit, so its length alone gives it away. An ASSERT that fails in here leaves only the
    // lambda, not the test.
    const std::function<void()> damages[] = {
        [&] { ASSERT_TRUE(Files::WriteAtomic(file, "not-an-id")); },
        [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
        [&] { fs::create_symlink("/dev/zero", file); },
        [&] { ASSERT_TRUE(Files::WriteAtomic(file, std::string(1 << 20, 'a'))); },
    };
    for (size_t i = 0; i < std::size(damages); ++i) {
        SCOPED_TRACE(i);
        // Clears the id file left by the round before, as mkfifo and create_symlink fail on a path
        // that exists. In the first round there is nothing to remove, which is no error.
        fs::remove(file);
        damages[i]();
        Device::Reset();
        testkit::LogCapture log;
        std::string id = Device::DeviceId();
        EXPECT_TRUE(IsHexId(id)) << id;
        EXPECT_TRUE(log.Contains("device-id")) << log.Text();
        // symlink_status does not follow links, so this shows that the link itself was replaced by
        // a file and not written through.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0600));
        // Forgets the id in memory, so the next call must find the new one in the file.
        Device::Reset();
        EXPECT_EQ(Device::DeviceId(), id);
    }
}

TEST(DeviceLanguage, LocalesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The language code decides, in either case and with '_' or '-' after it; the encoding and the
    // '@' part do not matter. Only for zh does the region choose: CN and SG give Simplified, TW
    // and HK Traditional, none plain Chinese. "iw" is the older code for Hebrew. No locale, "C"
    // and "POSIX" count as English, an unlisted code as Unknown.
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional}, {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},                     {"en_US.UTF-8", SystemLanguage::English},
        {"en_GB@euro", SystemLanguage::English},             {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},                {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},                       {"de-DE", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},               {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},      {"iw_IL", SystemLanguage::Hebrew},
        {"JA_jp", SystemLanguage::Japanese},                 {"xx_YY", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language)
            << c.locale << " gave " << SystemLanguageName(Device::LanguageFromLocale(c.locale));
    }
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied, as the pointer from getenv may
    // not survive the setenv, and the optional tells a variable that was unset from one that was
    // empty. The name is kept as a bare pointer and must outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(DeviceTest, DefaultsComeFromTheEnvironmentAndAResetRestoresThem) {
    {
        ScopedEnv all("LC_ALL", "zh_TW.UTF-8");
        ScopedEnv lang("LANG", "en_US.UTF-8");
        Device::Reset();
        EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::ChineseTraditional);  // LC_ALL wins
        EXPECT_EQ(Device::CountryCode(), "TW");
    }
    {
        // All three are unset so that the locale of the machine running the test cannot show
        // through.
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv messages("LC_MESSAGES", nullptr);
        ScopedEnv lang("LANG", nullptr);
        Device::Reset();
        EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::English);
        EXPECT_EQ(Device::CountryCode(), "");
    }
    // These defaults are fixed and do not depend on the machine, except for the device name, which
    // is only checked to be non-empty.
    EXPECT_EQ(Device::Platform(), RuntimePlatform::Editor);
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    EXPECT_EQ(Device::NetworkReachability(), NetworkReachability::ViaLocalArea);
    EXPECT_EQ(Device::AppVersion(), "1.0.0");
    EXPECT_FALSE(Device::DeviceName().empty());

    Device::SetSystemLanguage(SystemLanguage::French);
    Device::SetPlatform(RuntimePlatform::Android);
    Device::SetScreenSize(720, 1280);
    Device::SetCountryCode("FR");
    Device::SetNetworkReachability(NetworkReachability::NotReachable);
    Device::SetAppVersion("2.3.4");
    Device::SetDeviceName("phone");
    // Opening a link and quitting leave a record to read back, and the test carries on after Quit.
    Device::OpenURL("https://example.com/rate");
    Device::Quit();
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::French);
    EXPECT_EQ(Device::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(Device::ScreenWidth(), 720);
    EXPECT_EQ(Device::CountryCode(), "FR");
    EXPECT_EQ(Device::DeviceName(), "phone");
    EXPECT_EQ(Device::OpenedUrls(), std::vector<std::string>{"https://example.com/rate"});
    EXPECT_TRUE(Device::QuitRequested());

    // Device is not reset directly here: the registry's restart alone must bring back the defaults
    // and clear the opened links and the quit request.
    ResetRegistry::Restart();
    EXPECT_EQ(Device::Platform(), RuntimePlatform::Editor);
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    EXPECT_EQ(Device::AppVersion(), "1.0.0");
    EXPECT_TRUE(Device::OpenedUrls().empty());
    EXPECT_FALSE(Device::QuitRequested());
}

}  // namespace
