// The settings store: types and fallbacks, durability across close, processes and a kill,
// corrupt files, resets.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ServicesTestSupport.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/testing/Harness.h"

using namespace engine;
using servicestest::TempDir;
namespace fs = std::filesystem;

namespace {

// The value the killed writer stores under key i: long enough to span several pages.
std::string ValueFor(int i) { return std::string(size_t(500 + i % 3000), char('a' + i % 26)) + std::to_string(i); }

// What ReadAll reports is dropped, so a read that fails shows up only as content that does not
// match what the caller compares or searches for.
std::string ReadFile(const fs::path& path) {
    std::string out;
    Files::ReadAll(path, out);
    return out;
}

// ASSERT_TRUE needs a function that returns void, and its failure leaves only this helper: the
// calling test is marked as failed but runs on.
void WriteFile(const fs::path& path, const std::string& data) { ASSERT_TRUE(Files::WriteAtomic(path, data)); }

// Replaces the first occurrence of from with to (same length) in the file.
void Patch(const fs::path& path, const std::string& from, const std::string& to) {
    std::string data = ReadFile(path);
    size_t at = data.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    // Equal lengths keep every later byte at its old offset, so only the patched text differs and
    // the rest of the file keeps its layout.
    data.replace(at, from.size(), to);
    WriteFile(path, data);
}

// Settings is reached through static calls, so its one store is shared by all tests in the
// process. The fixture gives each test an empty memory store and points the persistent data path
// at that test's own folder; tests that need a file call Open themselves.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::SetPersistentDataPath(dir.path);
        Settings::OpenInMemory();
    }
    void TearDown() override {
        // Members are destroyed after TearDown, so the store must let go of any file below dir
        // here, while the folder still exists.
        Settings::OpenInMemory();
        Files::SetPersistentDataPath({});
    }

    // Declared before file, whose initializer uses it: members are initialized in declaration
    // order.
    TempDir dir;
    fs::path file = dir / "settings.db";
};

// A read of the wrong type is not converted: the int 5 read as a float gives the fallback 2.5, not
// 5.0. The fallbacks differ from the stored values, so a conversion could not pass for a fallback.
TEST_F(SettingsTest, EachKeyHasOneTypeAndOtherTypesGiveTheFallback) {
    Settings::SetInt("i", 5);
    Settings::SetFloat("f", 1.5f);
    Settings::SetString("s", "text");

    EXPECT_EQ(Settings::GetInt("i"), 5);
    EXPECT_EQ(Settings::GetString("i", "fb"), "fb");
    EXPECT_EQ(Settings::GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(Settings::GetFloat("f"), 1.5f);
    EXPECT_EQ(Settings::GetInt("f", 3), 3);
    EXPECT_EQ(Settings::GetString("s"), "text");
    EXPECT_EQ(Settings::GetInt("s", 7), 7);
    EXPECT_EQ(Settings::GetString("missing", "fb"), "fb");
    EXPECT_EQ(Settings::GetInt("missing"), 0);

    Settings::SetString("i", "now text");  // the last set decides the type
    // The fallback is -1, which neither the old value 5 nor the default 0 could produce, so a
    // leftover int would show.
    EXPECT_EQ(Settings::GetInt("i", -1), -1);
    EXPECT_EQ(Settings::GetString("i"), "now text");
}

TEST_F(SettingsTest, ValuesKeepEveryByteAndExtremes) {
    // The length is passed because the constructor would otherwise stop at the zero byte after
    // 'a'. The six bytes are a, 0, b, ff, c3 and a9, so the string is also not valid UTF-8. It
    // serves as key and value alike.
    const std::string binary("a\0b\xff\xc3\xa9", 6);
    Settings::SetString(binary, binary);
    Settings::SetString("", "empty key");
    Settings::SetInt("min", INT32_MIN);
    // 1e-40 is below the smallest normal float, about 1.18e-38, so it would turn into 0 if
    // denormal values were flushed on the way.
    Settings::SetFloat("tiny", 1e-40f);
    EXPECT_EQ(Settings::GetString(binary), binary);
    EXPECT_EQ(Settings::GetString(""), "empty key");
    EXPECT_EQ(Settings::GetInt("min"), INT32_MIN);
    EXPECT_EQ(Settings::GetFloat("tiny"), 1e-40f);

    testkit::LogCapture log;
    Settings::SetFloat("tiny", 2.f);
    // NaN is refused instead of stored: the call returns false, logs an error and leaves the
    // earlier 2 in place.
    EXPECT_FALSE(Settings::SetFloat("tiny", std::nanf("")));
    EXPECT_EQ(Settings::GetFloat("tiny"), 2.f);
    EXPECT_TRUE(log.Contains(LogType::Error, "NaN"));
}

TEST_F(SettingsTest, HasDeleteAndDeleteAll) {
    Settings::SetInt("a", 1);
    Settings::SetInt("b", 2);
    EXPECT_TRUE(Settings::HasKey("a"));
    // The result tells that the key is gone, not that it was there, which is why the second call
    // succeeds too.
    EXPECT_TRUE(Settings::DeleteKey("a"));
    EXPECT_TRUE(Settings::DeleteKey("a"));  // deleting a missing key is fine
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_TRUE(Settings::HasKey("b"));
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("b"));
}

TEST_F(SettingsTest, AFileStoreReadsBackAfterCloseAndOpen) {
    ASSERT_TRUE(Settings::Open(file));
    EXPECT_EQ(Settings::CurrentPath(), file);
    Settings::SetString("name", "chef");
    Settings::SetInt("level", 12);
    // 0.1f has no exact binary form, so the equality after reopening needs the very same float
    // back, without rounding through text.
    Settings::SetFloat("volume", 0.1f);
    Settings::SetInt("gone", 1);
    Settings::DeleteKey("gone");
    Settings::Close();

    ASSERT_TRUE(Settings::Open(file));
    EXPECT_EQ(Settings::GetString("name"), "chef");
    EXPECT_EQ(Settings::GetInt("level"), 12);
    EXPECT_EQ(Settings::GetFloat("volume"), 0.1f);
    EXPECT_FALSE(Settings::HasKey("gone"));
}

TEST_F(SettingsTest, TheDefaultFileIsOpenedOnFirstUse) {
    // Leaves no store open, so the SetInt below has to open one itself, at settings.db in the
    // persistent data path set by SetUp.
    Settings::Close();
    Settings::SetInt("first", 1);
    EXPECT_EQ(Settings::CurrentPath(), file);
    // Closing and opening by explicit path shows that the value went to that file and not just to
    // memory.
    Settings::Close();
    ASSERT_TRUE(Settings::Open(file));
    EXPECT_EQ(Settings::GetInt("first"), 1);
}

TEST_F(SettingsTest, AValueWrittenByAnotherProcessIsReadBack) {
    // Closed before the fork so that the child does not inherit an open store; each process opens
    // its own.
    Settings::Close();
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The chain stops at the first failure, and the exit code carries the outcome, since a
        // failed gtest assertion in the child would not reach the parent.
        bool ok = Settings::Open(file) && Settings::SetString("from", "child") && Settings::SetInt("n", 42);
        // The child leaves through _exit, which skips the exit handlers, the fixture's teardown
        // and the flushing of stdio buffers copied from the parent.
        Settings::Close();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_TRUE(Settings::Open(file));
    EXPECT_EQ(Settings::GetString("from"), "child");
    EXPECT_EQ(Settings::GetInt("n"), 42);
}

// Runs write(i) for i = 0, 1, ... in a child process on its own store at file and kills it with
// SIGKILL once write(writes - 1) has returned; status is the child's wait status.
void KillWriterAfter(const fs::path& file, int writes, void (*write)(int), int& status) {
    Settings::Close();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::close(pipeFds[0]);
        // An early exit closes the child's write end without a byte sent, so the parent's read
        // returns 0 and its assertion fails.
        if (!Settings::Open(file)) ::_exit(1);
        // The loop goes on after the signal, so the kill can land at any point of a later write.
        // The bound ends a child that nobody kills.
        for (int i = 0; i < 1'000'000; ++i) {
            write(i);
            // With writes at 300 the byte goes out after write(299) has returned, so at least 300
            // writes are finished when the parent wakes.
            if (i + 1 == writes) {
                char ready = 'r';
                if (::write(pipeFds[1], &ready, 1) != 1) ::_exit(1);
            }
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // The parent has to close its own write end first, as just above: while it stayed open, a
    // child that died early would leave the read waiting for ever.
    char ready = 0;
    ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1);  // blocks until the child has written enough
    ::close(pipeFds[0]);
    // SIGKILL cannot be caught, so the child gets no chance to close the store, run destructors or
    // finish a write.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    // Waiting also makes sure the child is gone before the caller opens the same file.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
}

TEST_F(SettingsTest, AWriterKilledMidWriteLeavesOnlyCompleteValues) {
    constexpr int kBeforeKill = 300;
    int status = 0;
    // An ASSERT inside the helper leaves only the helper; this wrapper makes the test stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(KillWriterAfter(file, kBeforeKill, [](int i) {
        Settings::SetString("key" + std::to_string(i), ValueFor(i));
        // Written after the key, so a stored count of n vouches for key0 to key(n-1). The checks
        // below rest on this order.
        Settings::SetInt("count", i + 1);
    }, status));
    // Rules out a child that ended by itself through one of its _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    testkit::LogCapture log;
    ASSERT_TRUE(Settings::Open(file));
    // A store left by a killed writer must open as a normal one, not be reported as corrupt.
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Text();
    int count = Settings::GetInt("count");
    EXPECT_GE(count, kBeforeKill);
    // Every key counted is there in full; the one being written at the kill is whole or absent.
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(Settings::GetString("key" + std::to_string(i)), ValueFor(i)) << i;
    }
    // The kill may fall between the two sets of one step: with count at 300, key300 may be stored
    // while count has not yet become 301.
    if (Settings::HasKey("key" + std::to_string(count))) {
        EXPECT_EQ(Settings::GetString("key" + std::to_string(count)), ValueFor(count));
    }
    // The key after that is written only once count has moved on, so it cannot exist yet.
    EXPECT_FALSE(Settings::HasKey("key" + std::to_string(count + 1)));
}

TEST_F(SettingsTest, AWriterKilledInABatchLeavesEachBatchWholeOrAbsent) {
    constexpr int kBeforeKill = 200;
    int status = 0;
    ASSERT_NO_FATAL_FAILURE(KillWriterAfter(file, kBeforeKill, [](int i) {
        // Lives until the lambda returns, so the three sets of one step are committed together.
        Settings::Batch batch;
        Settings::SetString("a" + std::to_string(i), ValueFor(i));
        {
            Settings::Batch inner;  // nested: joins the outer one
            // The count sits between a and b on purpose: if the end of the inner batch committed,
            // a kill could leave a count that includes an i without its b.
            Settings::SetInt("count", i + 1);
        }
        Settings::SetString("b" + std::to_string(i), ValueFor(i));
    }, status));

    ASSERT_TRUE(Settings::Open(file));
    int count = Settings::GetInt("count");
    EXPECT_GE(count, kBeforeKill - 1);  // the batch that signalled may not have been committed
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(Settings::GetString("a" + std::to_string(i)), ValueFor(i)) << i;
        ASSERT_EQ(Settings::GetString("b" + std::to_string(i)), ValueFor(i)) << i;
    }
    // A count of 250 means that batches 0 to 249 were committed. Batch 250 would have raised it to
    // 251, so neither a250 nor b250 may be there.
    EXPECT_FALSE(Settings::HasKey("a" + std::to_string(count)));
    EXPECT_FALSE(Settings::HasKey("b" + std::to_string(count)));
}

// A full disk (a write refused, or the commit): the whole batch is dropped and Then says so, also
// to a nested batch, once the outermost ends; the store reads as before and takes writes again.
TEST_F(SettingsTest, ABatchThatCannotBeStoredIsDroppedWholeAndSaysSo) {
    ASSERT_TRUE(Settings::Open(file));
    Settings::SetInt("coins", 5);
    std::vector<std::string> heard;
    {
        Settings::Batch outer;
        // Accepted at first, but it has to be undone with the rest: coins reads 5 again below.
        Settings::SetInt("coins", 6);
        {
            Settings::Batch inner;
            Settings::SetInt("diamonds", 60);
            inner.Then([&](bool stored) { heard.push_back(stored ? "inner stored" : "inner dropped"); });
            Settings::SetFullForTest(true);
            EXPECT_FALSE(Settings::SetInt("count", 1));
            // There is room again before the batch ends, so the drop comes from the one refused
            // write and not from a failing commit.
            Settings::SetFullForTest(false);
        }
        EXPECT_TRUE(heard.empty());  // only when the outermost ends
        outer.Then([&](bool stored) { heard.push_back(stored ? "outer stored" : "outer dropped"); });
    }
    // Both callbacks hear the same outcome, in the order they were registered, though the inner
    // batch had ended before the outer one registered its own.
    EXPECT_EQ(heard, (std::vector<std::string>{"inner dropped", "outer dropped"}));
    EXPECT_EQ(Settings::GetInt("coins"), 5);
    EXPECT_FALSE(Settings::HasKey("diamonds"));

    heard.clear();
    {
        Settings::Batch batch;
        Settings::SetInt("coins", 7);
        Settings::SetFullForTest(true);  // the writes went in; the commit finds the disk full
        batch.Then([&](bool stored) { heard.push_back(stored ? "stored" : "dropped"); });
    }
    // Cleared only after the scope above has closed, because the commit that must fail runs at its
    // end.
    Settings::SetFullForTest(false);
    {
        Settings::Batch batch;
        Settings::SetInt("coins", 8);
        batch.Then([&](bool stored) { heard.push_back(stored ? "stored" : "dropped"); });
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"dropped", "stored"}));
    // Opening again shows that the 8 came from the file, so the failed commit before it did not
    // stop later writes from being stored.
    ASSERT_TRUE(Settings::Open(file));
    EXPECT_EQ(Settings::GetInt("coins"), 8);
}

// The store holds the device id and the pay totals: made private, and narrowed when an older
// build left it (or its journals) open to others.
TEST_F(SettingsTest, TheStoreFileAndItsJournalsArePrivate) {
    ::umask(0022);
    const auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    // Mode 0600. Under the umask set above, a file created with the usual 0666 would end up as
    // 0644, so equality shows that the store narrows the mode itself.
    const fs::perms privateFile = fs::perms::owner_read | fs::perms::owner_write;
    ASSERT_TRUE(Settings::Open(file));
    // A write comes first so that the journal files exist when their modes are read.
    Settings::SetInt("level", 9);
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(mode(file.string() + suffix), privateFile) << suffix;
    // Lets go of the file before its modes are widened, so the next Open meets them as found on
    // disk.
    Settings::OpenInMemory();
    for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::exists(file.string() + suffix)) fs::permissions(file.string() + suffix, fs::perms(0644));
    ASSERT_TRUE(Settings::Open(file));
    EXPECT_EQ(Settings::GetInt("level"), 9);
    // A journal need not exist at this point, so just those present are checked.
    for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::exists(file.string() + suffix)) EXPECT_EQ(mode(file.string() + suffix), privateFile) << suffix;
}

// One way to spoil a store file that is closed. The lambdas capture nothing, so they convert to
// the plain function pointer.
struct Damage {
    const char* what;
    void (*apply)(const fs::path& file);
};

// From a file that is no database at all to one that is intact but has a renamed column, which
// shows only when the schema itself is compared.
const Damage kDamages[] = {
    {"garbage bytes", [](const fs::path& f) {
         std::string junk;
         // A fixed formula gives the same junk on every run: 7, 138, 18 and so on.
         for (int i = 0; i < 8192; ++i) junk += char((i * 131 + 7) % 251);
         WriteFile(f, junk);
     }},
    {"pages overwritten", [](const fs::path& f) {
         std::string data = ReadFile(f);
         // The first 4096 bytes stay as they were, so the file still begins like a real store and
         // the damage lies further in.
         for (size_t i = 4096; i < data.size(); ++i) data[i] = char((i * 37) % 256);
         WriteFile(f, data);
     }},
    {"schema text broken", [](const fs::path& f) { Patch(f, "CREATE TABLE", "CREATE TABLX"); }},
    {"schema of another shape", [](const fs::path& f) { Patch(f, "value)", "valux)"); }},
};

TEST_F(SettingsTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        // A new folder for each kind of damage, so that settings.db.corrupt is a free name every
        // time.
        TempDir here;
        fs::path db = here / "settings.db";
        ASSERT_TRUE(Settings::Open(db));
        // About 120 KB of values, which takes the file well past the first 4096 bytes that one of
        // the damages spares.
        for (int i = 0; i < 200; ++i) Settings::SetString("k" + std::to_string(i), ValueFor(i));
        Settings::Close();
        damage.apply(db);
        // Taken after the damage, to check that the file set aside is kept byte for byte.
        const std::string damaged = ReadFile(db);

        testkit::LogCapture log;
        // True, because the result is a working file store at the same path, unlike the memory
        // store that a failed Open leaves.
        EXPECT_TRUE(Settings::Open(db));
        EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(LogType::Error, (here / "settings.db.corrupt").string())) << log.Text();
        EXPECT_EQ(ReadFile(here / "settings.db.corrupt"), damaged);
        EXPECT_FALSE(Settings::HasKey("k0"));
        EXPECT_TRUE(Settings::SetInt("after", 1));
        // Closing and reopening shows that the replacement is a sound file that keeps its values.
        Settings::Close();
        ASSERT_TRUE(Settings::Open(db));
        EXPECT_EQ(Settings::GetInt("after"), 1);
        Settings::Close();
    }
}

TEST_F(SettingsTest, ASecondDamagedFileGetsTheNextFreeName) {
    ASSERT_TRUE(Files::WriteAtomic(file, "not a database, not at all"));
    // A journal left beside the new, empty store would belong to the wrong database, so it has to
    // move along under the matching name.
    ASSERT_TRUE(Files::WriteAtomic(dir / "settings.db-wal", "junk wal"));
    Settings::Open(file);
    Settings::Close();
    EXPECT_TRUE(Files::Exists(dir / "settings.db.corrupt"));
    EXPECT_EQ(ReadFile(dir / "settings.db.corrupt-wal"), "junk wal");

    // The first .corrupt file is still there, so this one must take .corrupt.1 instead of
    // overwriting it.
    ASSERT_TRUE(Files::WriteAtomic(file, "not a database, again"));
    testkit::LogCapture log;
    Settings::Open(file);
    EXPECT_TRUE(log.Contains(LogType::Error, "settings.db.corrupt.1")) << log.Text();
    EXPECT_EQ(ReadFile(dir / "settings.db.corrupt.1"), "not a database, again");
    EXPECT_TRUE(Settings::SetInt("works", 1));
}

TEST_F(SettingsTest, AnUnusableFileLeavesAWorkingMemoryStore) {
    // A regular file as a path component makes the folder impossible to create, even for root,
    // whom mere permissions would not stop.
    ASSERT_TRUE(Files::WriteAtomic(dir / "blocker", "a file where a folder should be"));
    testkit::LogCapture log;
    EXPECT_FALSE(Settings::Open(dir / "blocker/settings.db"));
    EXPECT_TRUE(log.Contains(LogType::Error, "in memory")) << log.Text();
    EXPECT_TRUE(Settings::IsInMemory());
    EXPECT_TRUE(Settings::SetInt("still", 3));
    EXPECT_EQ(Settings::GetInt("still"), 3);
}

// Only a regular file is opened: a FIFO would block the start for ever, a folder or a device is
// no store. Each leaves a memory store and one error, and the start goes on at once.
TEST_F(SettingsTest, ASpecialFileAtTheStorePathLeavesAMemoryStore) {
    ASSERT_EQ(::mkfifo((dir / "fifo.db").c_str(), 0600), 0);
    fs::create_directories(dir / "folder.db");
    fs::create_symlink("/dev/zero", dir / "device.db");
    for (const char* name : {"fifo.db", "folder.db", "device.db"}) {
        SCOPED_TRACE(name);
        // Created anew for each name, so the count of one error applies to that Open alone.
        testkit::LogCapture log;
        EXPECT_FALSE(Settings::Open(dir / name));
        EXPECT_EQ(log.Count(LogType::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(LogType::Error, "not a store file; settings are kept in memory")) << log.Text();
        EXPECT_TRUE(Settings::IsInMemory());
        EXPECT_TRUE(Settings::SetInt("still", 3));
        EXPECT_EQ(Settings::GetInt("still"), 3);
    }
    // The default store path too: first use with a FIFO where the file belongs.
    Settings::Close();
    // The store was closed just above, so the SetInt that follows opens the default path by itself
    // and meets the FIFO.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_TRUE(Settings::SetInt("first", 1));
    EXPECT_TRUE(Settings::IsInMemory());
}

TEST_F(SettingsTest, ARestartKeepsTheStoreAndAFreshInstallEmptiesIt) {
    // Memory twin: the device survives a restart.
    Settings::SetInt("coins", 10);
    // Restart keeps the stored values while ResetAll clears them; neither turns the memory store
    // into a file store.
    ResetRegistry::Restart();
    EXPECT_EQ(Settings::GetInt("coins"), 10);
    ResetRegistry::ResetAll();
    EXPECT_FALSE(Settings::HasKey("coins"));
    EXPECT_TRUE(Settings::IsInMemory());

    // File store: a restart reads the file again; a fresh install empties it.
    ASSERT_TRUE(Settings::Open(file));
    Settings::SetInt("coins", 20);
    ResetRegistry::Restart();
    EXPECT_EQ(Settings::CurrentPath(), file);
    EXPECT_EQ(Settings::GetInt("coins"), 20);
    ResetRegistry::ResetAll();
    EXPECT_FALSE(Settings::HasKey("coins"));
    Settings::Close();
    // Opening again shows that the reset emptied the file as well, not just what was held in
    // memory.
    ASSERT_TRUE(Settings::Open(file));
    EXPECT_FALSE(Settings::HasKey("coins"));
}

}  // namespace
