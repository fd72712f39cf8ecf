// The data folder and whole-file helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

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

}  // namespace
