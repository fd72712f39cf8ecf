// The game's command line: every bad flag or value is refused with a message and exit code 2,
// before anything runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace {

std::string GameBinary() { return std::string(KR_BINARY_DIR) + "/app/game"; }

TEST(GameFlags, BadFlagsAndValuesExitWithTwoAndSayWhy) {
    if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game executable is not built: " << GameBinary();
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--frames abc", "--frames takes a whole number from 0"},
        {"--frames -5", "--frames takes a whole number from 0"},
        {"--frames 12x", "not \"12x\""},
        {"--frames ''", "--frames takes a whole number"},
        {"--frames 99999999999999999999", "--frames takes a whole number"},
        {"--seed -1", "--seed takes a whole number from 0"},
        {"--seed 1.5", "--seed takes a whole number"},
        {"--frames", "--frames needs a value"},
        {"--platform ios", "--platform takes editor or android"},
        {"--set nothing", "--set takes NAME=VALUE"},
        {"--bogus", "unknown flag \"--bogus\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string cmd = GameBinary() + " --headless " + c.args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
        int status = pclose(p);
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), 2) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(out.find("game: ran"), std::string::npos) << "nothing may run: " << out;
    }
}

}  // namespace
