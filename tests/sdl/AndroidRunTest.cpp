// The game run as the device (`--platform android`) against the installed stand-in Java classes:
// the advert module gets its configuration and loads its pools, and no Java call misses its class
// or method.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "engine/testing/TempDir.h"

namespace {

std::string GameBinary() { return std::string(KR_BINARY_DIR) + "/app/game"; }

TEST(AndroidRun, TheStandInsAnswerTheDeviceSide) {
    if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game executable is not built: " << GameBinary();
    engine::testkit::TempDir data("kr-android-run");
    std::string cmd = GameBinary() + " --headless --platform android --frames 240 --data-dir '" + data.path.string() +
                      "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("开始加载广告池: Video"), std::string::npos) << "no advert configuration arrived";
    EXPECT_EQ(out.find("Java bridge:"), std::string::npos) << out;
    EXPECT_NE(out.find("game: ran 240 frames"), std::string::npos) << out;
}

}  // namespace
