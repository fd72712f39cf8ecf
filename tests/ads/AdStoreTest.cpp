// The advert module's own store file and its switchable log.
#include <filesystem>
#include <functional>
#include <iterator>

#include <sys/stat.h>

#include "AdTestSupport.h"
#include "ads/module/DataHelper.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"

using ads::DataHelper;
using engine::DateTime;
using engine::LogType;
namespace fs = std::filesystem;

namespace {

// The tests compare two views of the store: DataHelper's values in memory and, through File and
// FileText, what has really been written to disk.
class AdStoreTest : public adstest::AdModuleTest {
protected:
    AdStoreTest() { ads::Handler::Instance(); }  // as the module's start-up does, before any timer
    std::string FileText() {
        std::string text;
        engine::Files::ReadAll(DataHelper::SAVER_PATH(), text);
        return text;
    }
    // Parsing without exceptions: broken text gives a discarded value, on which contains() is
    // false.
    nlohmann::json File() { return nlohmann::json::parse(FileText(), nullptr, false); }
    // A failed ASSERT leaves only this helper, and the test goes on.
    void WriteFile(const std::string& text) { ASSERT_TRUE(engine::Files::WriteAtomic(DataHelper::SAVER_PATH(), text)); }
};

TEST_F(AdStoreTest, TheFileLivesInTheConfigsFolderOfTheDataFolder) {
    EXPECT_EQ(fs::path(DataHelper::SAVER_PATH()), fs::path(h.dataDir()) / "configs" / "__sdk_ads.conf");
}

TEST_F(AdStoreTest, WithoutAConfigsFolderTheFileGoesToTheDataFolder) {
    // A plain file with the folder's name keeps the folder from being created.
    ASSERT_TRUE(engine::Files::WriteAtomic(fs::path(h.dataDir()) / "configs", "a file, not a folder"));
    EXPECT_EQ(fs::path(DataHelper::SAVER_PATH()), fs::path(h.dataDir()) / "__sdk_ads.conf");
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "configs"));
}

TEST_F(AdStoreTest, LoadDropsTheKeysOfThePreviousStartDay) {
    engine::WallClock::Set(DateTime(2026, 5, 2, 10, 0, 0));
    // Only keys that carry this date are dropped, so the three other entries of the file stay.
    engine::Settings::SetString("ads__last_day", "2026-05-01");
    WriteFile(R"({"position_-3_2026-05-01":"2","ad_config_cache_pre":"{}","x_2026-04-30":"1","n":5})");
    DataHelper::load();
    // The default -1 could not come from the file, which holds "2", so getting it proves that the
    // key is gone.
    EXPECT_EQ(DataHelper::GetInt("position_-3_2026-05-01", -1), -1);
    EXPECT_TRUE(h.log.Contains("skip: position_-3_2026-05-01"));
    EXPECT_EQ(DataHelper::GetString("ad_config_cache_pre", ""), "{}");
    EXPECT_EQ(DataHelper::GetInt("x_2026-04-30", 0), 1);  // not the previous start's date
    EXPECT_EQ(DataHelper::GetString("n", ""), "5");        // a number is read as its text
    // Loading also records the new day, which the next start will compare against.
    EXPECT_EQ(engine::Settings::GetString("ads__last_day"), "2026-05-02");
}

TEST_F(AdStoreTest, ASecondStartOnTheSameDayKeepsEverything) {
    // The last start day equals today, so its keys are today's counters and dropping them would
    // reset the daily limits.
    engine::Settings::SetString("ads__last_day", engine::WallClock::Now().ToString("yyyy-MM-dd"));
    WriteFile(R"({"position_1_)" + engine::WallClock::Now().ToString("yyyy-MM-dd") + R"(":"3"})");
    DataHelper::load();
    EXPECT_EQ(DataHelper::getMap().size(), 1u);
    EXPECT_FALSE(h.log.Contains("skip: "));
}

TEST_F(AdStoreTest, GetIntReadsDefaultsAndBadNumbers) {
    struct Case {
        const char* stored;  // null: absent
        int expected;
    };
    DataHelper::load();
    // Only an absent key gives the default 3. A stored text that is no whole number, even an empty
    // one, gives 0, while spaces around a number are ignored.
    for (Case c : {Case{nullptr, 3}, Case{"12", 12}, Case{" -4 ", -4}, Case{"abc", 0}, Case{"2.5", 0}, Case{"", 0}}) {
        // The map is changed directly, which allows texts that SetInt could never store.
        if (c.stored) DataHelper::getMap()["k"] = c.stored;
        else DataHelper::getMap().erase("k");
        EXPECT_EQ(DataHelper::GetInt("k", 3), c.expected) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(AdStoreTest, WritesAreThrottledToOneASecondAndThePeriodicSaveCompletesThem) {
    DataHelper::load();  // first run: no file yet
    EXPECT_TRUE(h.log.Contains("e: no advert store file"));
    // Nothing has been written yet, so this change goes to disk at once.
    DataHelper::SetInt("a", 1);
    EXPECT_EQ(File()["a"], "1");
    h.Frame();
    DataHelper::SetString("b", "two");
    EXPECT_FALSE(File().contains("b"));  // within a second of the last write
    // The second value was held in memory only. No further Set call follows, so it is the periodic
    // save that writes it.
    Wait(30000);
    EXPECT_EQ(File()["b"], "two");
    EXPECT_EQ(engine::Settings::GetString("ads__last_day"), engine::WallClock::Now().ToString("yyyy-MM-dd"));
}

TEST_F(AdStoreTest, TheStoreSurvivesARestart) {
    DataHelper::load();
    // As the first write this reaches the file at once, so the restart cannot lose it.
    DataHelper::SetInt("__vip__fix__", 1);
    Restart();
    DataHelper::load();
    EXPECT_EQ(DataHelper::GetInt("__vip__fix__", 0), 1);
}

TEST_F(AdStoreTest, ACorruptFileGivesAnEmptyStoreKeptAsideAndIsReplacedOnTheNextWrite) {
    // The closing brace is missing.
    WriteFile("{\"a\":\"1\"");
    DataHelper::load();
    EXPECT_TRUE(DataHelper::getMap().empty());
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "not a JSON object"));
    // The broken text is put aside under another name, so the next write does not destroy it.
    EXPECT_TRUE(engine::Files::Exists(DataHelper::SAVER_PATH() + ".corrupt"));
    DataHelper::SetInt("b", 2);
    // Nothing of the broken file, not even "a", is carried over.
    EXPECT_EQ(FileText(), R"({"b":"2"})");
}

// A FIFO or a link to /dev/zero in the file's place is read as no file, at once, and the next
// write puts a private file there; an existing file open to others is narrowed.
TEST_F(AdStoreTest, SomethingOtherThanAFileInItsPlaceIsReadAsNoFile) {
    const fs::path path = DataHelper::SAVER_PATH();
    // Opening a FIFO for reading can block until a writer comes, and /dev/zero never ends, so a
    // plain read of either could hang the start.
    const std::function<void()> places[] = {
        [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
        [&] { fs::create_symlink("/dev/zero", path); },
        [&] {
            WriteFile(R"({"k":"v"})");
            // Opens the file to group and others; the next write has to bring it back to 0600.
            fs::permissions(path, fs::perms(0644));
        },
    };
    for (size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(i);
        // Removes a link itself and not its target, so /dev/zero is left alone.
        fs::remove(path);
        places[i]();
        Restart();
        DataHelper::load();
        // Only the last case holds a real file with one key; the other two load as empty.
        EXPECT_EQ(DataHelper::getMap().size(), i == 2 ? 1u : 0u);
        DataHelper::SetInt("b", 2);
        // symlink_status does not follow links, so a link left in place would fail here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0600));
    }
    EXPECT_TRUE(h.log.Contains(LogType::Error, "is not read: it is no regular file")) << h.log.Text();
}

TEST_F(AdStoreTest, AValueThatIsNoValidTextDoesNotBlockLaterSaves) {
    DataHelper::load();
    // These bytes are not valid UTF-8, which the JSON library refuses to write by default. One
    // such value could otherwise stop every later save.
    DataHelper::SetString("bad", "\xff\xfe");
    // Goes past the one-second write limit, so that the next Set writes at once.
    Wait(2000);
    DataHelper::SetInt("good", 1);
    EXPECT_EQ(File()["good"], "1");
    // Only the key is checked, as the text stored for invalid bytes is left open.
    EXPECT_TRUE(File().contains("bad"));
}

TEST_F(AdStoreTest, GetMapLoadsOnFirstUse) {
    // No load() follows; the first read has to trigger it.
    WriteFile(R"({"k":"v"})");
    EXPECT_EQ(DataHelper::GetString("k", ""), "v");
}

// ---- the module log

class AdLogTest : public adstest::AdModuleTest {};

TEST_F(AdLogTest, AClosedLogWritesOnlyTheFormattedErrors) {
    ads::LogHelper::openLog = false;
    ads::LogHelper::logI("info");
    ads::LogHelper::logI("info {0}", 1);
    ads::LogHelper::logE("error");
    ads::LogHelper::logE("解析广告配置报错: {0}", "bad");
    // Of the four calls only logE with an argument gets through; even the plain logE is dropped.
    EXPECT_EQ(h.log.entries.size(), 1u) << h.log.Text();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "解析广告配置报错: bad"));

    ads::LogHelper::openLog = true;
    // Shows the formatting rules: 5.5f is printed without extra zeros, true becomes "True", and
    // {9}, which has no argument, stays as it is.
    ads::LogHelper::logI("位置{0} 今日已播放{1} / {2}次 {3} {9}", -3, 2, 5.5f, true);
    EXPECT_TRUE(h.log.Contains(LogType::Log, "位置-3 今日已播放2 / 5.5次 True {9}"));
}

TEST_F(AdLogTest, TheSdkSwitchSendsLinesToThePlatformLog) {
    ads::LogHelper::useSDKLog = true;
    ads::LogHelper::logI("to java");
    EXPECT_EQ(java->logs, std::vector<std::string>{"to java"});
    // A line goes to one log only, not to both.
    EXPECT_FALSE(h.log.Contains("to java"));
    // The fake throws before it stores the message, so the engine log is the only place left for
    // it.
    java->throwOn = "log";  // a failing platform log falls back to the engine log
    ads::LogHelper::logI("still written");
    EXPECT_TRUE(h.log.Contains(LogType::Log, "still written"));
}

}  // namespace
