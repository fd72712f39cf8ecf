// The game run as the device (`--platform android`) against the installed stand-in Java classes:
// the advert module gets its configuration and loads its pools, and no Java call misses its class
// or method.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SdlTestSupport.h"
#include "engine/testing/TempDir.h"

namespace {

using sdltest::GameBinary;

TEST(AndroidRun, TheStandInsAnswerTheDeviceSide) {
    if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game executable is not built: " << GameBinary();
    engine::testkit::TempDir data("kr-android-run");
    sdltest::Ran r = sdltest::RunGame("--headless --platform android --frames 240 --data-dir '" + data.path.string() + "'");
    // A player's build: the engine's lines are in the log file of the data folder.
    const std::string out = r.out + sdltest::LogFileIn(data.path.string());
    ASSERT_NE(r.code, -1) << out;
    EXPECT_EQ(r.code, 0) << out;
    EXPECT_NE(out.find("开始加载广告池: Video"), std::string::npos) << "no advert configuration arrived";
    EXPECT_EQ(out.find("Java bridge:"), std::string::npos) << out;
    EXPECT_NE(out.find("game: ran 240 frames"), std::string::npos) << out;
}

}  // namespace
