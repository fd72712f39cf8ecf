// The game's command line: every bad flag or value is refused with a message and exit code 2,
// before anything runs; the headless run plays a level with the automatic player and says how it
// went.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SdlTestSupport.h"
#include "engine/testing/TempDir.h"

namespace {

using sdltest::GameBinary;
using sdltest::Ran;
using sdltest::RunGame;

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
        {"--level 0", "--level takes a whole number from 1"},
        {"--level abc", "--level takes a whole number"},
        {"--level", "--level needs a value"},
        {"--stars 4", "--stars takes a whole number from 0 to 3"},
        {"--level 1 --stars -1", "--stars takes a whole number"},
        {"--level 99999", "--level 99999: there is no such level"},
    };
    engine::testkit::TempDir data("kr-flags");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Ran r = RunGame("--data-dir '" + data.path.string() + "' --headless " + c.args);
        const std::string& out = r.out;
        ASSERT_NE(r.code, -1) << out;
        EXPECT_EQ(r.code, 2) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(out.find("game: ran"), std::string::npos) << "nothing may run: " << out;
    }
}

// The headless run, as scripts/play makes it without a display: level 1, and the same level named.
// A player's build prints the timeline and the result line and nothing else; the engine's lines go
// to the log file of the data folder, which keeps the run before's as well. A developer build shows
// them on the terminal too.
TEST(GameHeadless, PlaysLevelOneAndWinsPrintingOnlyTheRunnersLines) {
    if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game executable is not built: " << GameBinary();
    engine::testkit::TempDir data("kr-headless");
    const std::string err = sdltest::TempPath("headless.err");
    auto run = [&](const std::string& args) {
        Ran r = sdltest::RunCommand(GameBinary() + " " + args + " --data-dir '" + data.path.string() + "' 2>'" + err + "'");
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        return std::pair{r, text.str()};
    };
    for (const char* args : {"--headless --level 1 --seed 1", "--headless"}) {
        SCOPED_TRACE(args);
        auto [r, stderrText] = run(args);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("game: level 1 seed 1: won, stars 1, score "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("customer 1 comes to seat"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(" s after the level opened\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(" s played\n"), std::string::npos) << r.out;
        EXPECT_EQ(stderrText, "");
        EXPECT_EQ(r.out.find("[Log]"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("[Error]"), std::string::npos) << r.out;
        const std::string log = sdltest::LogFileIn(data.path.string());
        EXPECT_NE(log.find("[Log] "), std::string::npos) << "the engine's lines are in the log file";
    }
    EXPECT_TRUE(std::filesystem::exists(data.path / "game-prev.log")) << "the run before's log is kept";
    auto [r, stderrText] = run("--headless --level 1 --seed 1 --set developer=true");
    EXPECT_NE(stderrText.find("[Log] "), std::string::npos) << "a developer build shows the engine's lines";
}

}  // namespace
