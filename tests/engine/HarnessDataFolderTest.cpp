// A harness's data folder is gone once its process ends, even when something wrote to the data
// path after the harness itself was torn down (which makes the folder again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/testing/Harness.h"

namespace {

namespace fs = std::filesystem;
using engine::testkit::Harness;
using engine::testkit::TempDir;

// Points TMPDIR at a folder of the test's own while it lives.
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const fs::path& dir) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", dir.c_str(), 1);
    }
    ~ScopedTmpDir() { old_ ? ::setenv("TMPDIR", old_->c_str(), 1) : ::unsetenv("TMPDIR"); }

private:
    std::optional<std::string> old_;
};

TEST(HarnessDataFolderDeathTest, NothingIsLeftWhenTheDataPathIsWrittenAfterTheHarness) {
    TempDir scratch("kr-harness-scratch");
    ScopedTmpDir tmp(scratch.path);
    struct Case {
        const char* what;
        void (*after)();
    } cases[] = {
        {"nothing written after it", [] {}},
        {"the device id read after it", [] { engine::Device::DeviceId(); }},
        {"the folder made again and a file left in it",
         [] { engine::Files::WriteAtomic(engine::Files::PersistentDataPath() / "late", "late"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                { Harness h; }
                c.after();
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_TRUE(fs::is_empty(scratch.path));
        std::error_code ec;
        for (const auto& left : fs::directory_iterator(scratch.path, ec)) fs::remove_all(left.path(), ec);
    }
}

}  // namespace
