// The data folder and whole-file helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ServicesTestSupport.h"
#include "engine/services/Files.h"
#include "engine/testing/Harness.h"

using namespace engine;
using servicestest::TempDir;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::string out;
    EXPECT_TRUE(Files::ReadAll(path, out)) << path;
    return out;
}

// Sets an environment variable for the scope of one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { Files::SetPersistentDataPath({}); }
    TempDir dir;
};

TEST_F(FilesTest, WriteAtomicReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    fs::path file = dir / "save.json";
    ASSERT_TRUE(Files::WriteAtomic(file, std::string(10000, 'a')));
    ASSERT_TRUE(Files::WriteAtomic(file, "short"));
    EXPECT_EQ(Read(file), "short");

    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path)) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, WriteAtomicAndAppendCreateMissingFolders) {
    ASSERT_TRUE(Files::WriteAtomic(dir / "a/b/c.txt", "x"));
    EXPECT_EQ(Read(dir / "a/b/c.txt"), "x");

    fs::path log = dir / "logs/run.log";
    ASSERT_TRUE(Files::Append(log, "one\n"));
    ASSERT_TRUE(Files::Append(log, std::string("two\0\n", 5)));
    EXPECT_EQ(Read(log), std::string("one\ntwo\0\n", 9));
}

TEST_F(FilesTest, FailuresLogAnErrorAndReturnFalse) {
    testkit::LogCapture log;
    std::string out = "stale";
    EXPECT_FALSE(Files::ReadAll(dir / "missing.txt", out));
    EXPECT_EQ(out, "");
    // A file stands where a folder is needed.
    ASSERT_TRUE(Files::WriteAtomic(dir / "plain", "x"));
    EXPECT_FALSE(Files::WriteAtomic(dir / "plain/inside.txt", "y"));
    EXPECT_FALSE(Files::MakeDir(dir / "plain/sub"));
    EXPECT_EQ(log.Count(LogType::Error), 3) << log.Text();
}

TEST_F(FilesTest, MakeDirExistsAndRemove) {
    fs::path deep = dir / "x/y/z";
    EXPECT_TRUE(Files::MakeDir(deep));
    EXPECT_TRUE(Files::MakeDir(deep));  // already there
    EXPECT_TRUE(Files::Exists(deep));
    EXPECT_TRUE(Files::Remove(deep));
    EXPECT_FALSE(Files::Exists(deep));
    EXPECT_TRUE(Files::Remove(deep));  // already gone
}

TEST_F(FilesTest, PersistentDataPathIsSetOrFollowsTheEnvironmentAndIsCreated) {
    Files::SetPersistentDataPath(dir / "custom/data");
    EXPECT_EQ(Files::PersistentDataPath(), dir / "custom/data");
    EXPECT_TRUE(fs::is_directory(dir / "custom/data"));

    Files::SetPersistentDataPath({});
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(Files::PersistentDataPath(), dir / "xdg/kitchen-rush");
        EXPECT_TRUE(fs::is_directory(dir / "xdg/kitchen-rush"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", dir.path.c_str());
        EXPECT_EQ(Files::PersistentDataPath(), dir / ".local/share/kitchen-rush");
    }
}

// What killed writers leave is removed at start; this run's and live writers' files stay, and so
// does anything not named like a writer's temporary file.
TEST_F(FilesTest, StaleTemporaryFilesOfDeadWritersAreRemovedAtStart) {
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    fs::path data = dir / "data";
    auto put = [](const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "half";
    };
    const std::string d = std::to_string(dead), me = std::to_string(::getpid());
    const fs::path stale[] = {data / ("settings.db.tmp." + d + ".3"), data / "configs" / ("ads.json.tmp." + d + ".0")};
    const fs::path kept[] = {data / ("mine.json.tmp." + me + ".1"), data / ("init.json.tmp.1.0"),  // pid 1 lives
                             data / "notes.tmp.txt", data / ("odd.tmp." + d), data / ("odd.tmp.x" + d + ".1")};
    for (auto& p : stale) put(p);
    for (auto& p : kept) put(p);

    Files::SetPersistentDataPath(data);
    EXPECT_EQ(Files::PersistentDataPath(), data);  // the first use in a run sweeps the folder
    for (auto& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_EQ(Files::RemoveStaleTemporaries(data), 0);
}

TEST_F(FilesTest, ANewDataFolderAndItsFilesArePrivate) {
    ::umask(0022);
    fs::path data = dir / "fresh/data";
    Files::SetPersistentDataPath(data);
    ASSERT_EQ(Files::PersistentDataPath(), data);
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_TRUE(Files::WriteAtomic(data / "save.json", "{}"));
    ASSERT_TRUE(Files::Append(data / "log.txt", "x"));
    for (const char* name : {"save.json", "log.txt"})
        EXPECT_EQ(fs::status(data / name).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << name;

    // Neither XDG_DATA_HOME nor HOME: a folder of this user's own, not a shared name.
    Files::SetPersistentDataPath({});
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    ScopedEnv tmp("TMPDIR", dir.path.c_str());
    fs::path fallback = Files::PersistentDataPath();
    EXPECT_EQ(fallback, dir / ("kitchen-rush-" + std::to_string(::getuid())));
    EXPECT_EQ(fs::status(fallback).permissions() & fs::perms::all, fs::perms::owner_all);
}

// What a data folder may hold instead of a file (a FIFO, a link to /dev/zero, a folder) or a file
// past the reader's cap is logged and read as absent, at once, and is not appended to: nothing
// blocks or reads without end.
TEST_F(FilesTest, OnlyRegularFilesWithinTheCapAreRead) {
    testkit::LogCapture log;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_directory(dir / "folder");
    std::ofstream(dir / "big") << std::string(5000, 'x');
    for (const char* name : {"fifo", "zero", "folder"}) {
        std::string out = "stale";
        EXPECT_FALSE(Files::ReadAll(dir / name, out)) << name;
        EXPECT_TRUE(out.empty()) << name;
    }
    std::string out;
    EXPECT_FALSE(Files::ReadAll(dir / "big", out, 4096));
    EXPECT_TRUE(Files::ReadAll(dir / "big", out, 5000));
    EXPECT_EQ(out.size(), 5000u);
    EXPECT_FALSE(Files::Append(dir / "fifo", "x"));  // no reader: refused, not waited for
    EXPECT_FALSE(Files::Append(dir / "zero", "x"));
    EXPECT_EQ(log.Count(LogType::Error), 6) << log.Text();
    EXPECT_TRUE(log.Contains(LogType::Error, "fifo is not read: it is no regular file"));
    EXPECT_TRUE(log.Contains(LogType::Error, "big is not read: it holds more than 4096 bytes"));
}

// Folders the game makes are private; a data folder that exists keeps its mode (it may be a home
// or temporary folder); the game's own files in it are narrowed to the owner, a link is left alone.
TEST_F(FilesTest, FoldersTheGameMakesArePrivateAndTheGamesFilesAreNarrowed) {
    ::umask(0022);
    const auto mode = [](const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::all; };
    ASSERT_TRUE(Files::MakeDir(dir / "a/b/configs"));
    for (const char* made : {"a", "a/b", "a/b/configs"}) EXPECT_EQ(mode(dir / made), fs::perms::owner_all) << made;

    const fs::path open = dir / "open";
    fs::create_directory(open);
    fs::permissions(open, fs::perms(0755));
    Files::SetPersistentDataPath(open);
    EXPECT_EQ(Files::PersistentDataPath(), open);
    EXPECT_EQ(mode(open), fs::perms(0755));

    std::ofstream(open / "device-id") << "id";
    std::ofstream(open / "other") << "x";
    for (const char* name : {"device-id", "other"}) fs::permissions(open / name, fs::perms(0644));
    fs::create_symlink(open / "other", open / "link");
    Files::KeepPrivate(open / "device-id");
    Files::KeepPrivate(open / "link");
    Files::KeepPrivate(open / "missing");
    EXPECT_EQ(mode(open / "device-id"), fs::perms(0600));
    EXPECT_EQ(mode(open / "other"), fs::perms(0644));
}

}  // namespace
