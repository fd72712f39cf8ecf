// The game's command line: every bad flag or value is refused with a message and exit code 2,
// before anything runs; the headless run plays a level with the automatic player and says how it
// went.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SdlTestSupport.h"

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Ran r = RunGame(std::string("--headless ") + c.args);
        const std::string& out = r.out;
        ASSERT_NE(r.code, -1) << out;
        EXPECT_EQ(r.code, 2) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(out.find("game: ran"), std::string::npos) << "nothing may run: " << out;
    }
}

// The headless run, as scripts/play makes it without a display: level 1, and the same level named.
TEST(GameHeadless, PlaysLevelOneAndWins) {
    if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game executable is not built: " << GameBinary();
    for (const char* args : {"--headless --level 1 --seed 1", "--headless"}) {
        SCOPED_TRACE(args);
        Ran r = RunGame(args);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("game: level 1 seed 1: won, stars 1, score "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("customer 1 comes to seat"), std::string::npos) << r.out;
    }
}

}  // namespace
