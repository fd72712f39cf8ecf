// Named build settings: name=value arguments and typed reads with fallbacks.
#include <gtest/gtest.h>

#include "engine/services/BuildSettings.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Checks how BuildSettings takes name=value arguments and reads them back as text, int or bool,
// with a fallback for what is missing or does not parse. The settings are static and shared by the
// whole process, so the fixture clears them before and after each test.
class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { BuildSettings::Clear(); }
    void TearDown() override { BuildSettings::Clear(); }
};

TEST_F(BuildSettingsTest, ArgumentsAreSplitAtTheFirstEquals) {
    EXPECT_TRUE(BuildSettings::ParseArg("channel=google"));
    EXPECT_TRUE(BuildSettings::ParseArg("url=http://a/b?x=1"));
    // An empty value still counts as set, so Get returns it and not the fallback.
    EXPECT_TRUE(BuildSettings::ParseArg("empty="));
    EXPECT_EQ(BuildSettings::Get("channel"), "google");
    EXPECT_EQ(BuildSettings::Get("url"), "http://a/b?x=1");
    EXPECT_TRUE(BuildSettings::Has("empty"));
    EXPECT_EQ(BuildSettings::Get("empty", "fb"), "");
    EXPECT_EQ(BuildSettings::Get("missing", "fb"), "fb");

    testkit::LogCapture log;
    // An argument without an equals sign or without a name is refused, with one error each.
    EXPECT_FALSE(BuildSettings::ParseArg("noequals"));
    EXPECT_FALSE(BuildSettings::ParseArg("=value"));
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(BuildSettingsTest, TypedReadsFallBackOnTextOfAnotherType) {
    struct Case {
        const char* value;
        int asInt;     // fallback 7
        int asBool;    // fallback true: 1 = true, 0 = false
    };
    // As the fallback is true, only the rows expecting 0 prove that a bool was read from the text.
    // "12abc" is refused whole, not read as 12, and 99999999999 does not fit an int.
    const Case cases[] = {
        {"42", 42, 1},   {"-3", -3, 1},  {"+5", 5, 1},   {"0", 0, 0},      {"1", 1, 1},
        {"true", 7, 1},  {"OFF", 7, 0},  {"no", 7, 0},   {"12abc", 7, 1},  {"", 7, 1},
        {"99999999999", 7, 1},
    };
    for (const Case& c : cases) {
        BuildSettings::Set("v", c.value);
        EXPECT_EQ(BuildSettings::GetInt("v", 7), c.asInt) << c.value;
        EXPECT_EQ(BuildSettings::GetBool("v", true), c.asBool == 1) << c.value;
    }
    EXPECT_EQ(BuildSettings::GetInt("missing", 7), 7);
    EXPECT_FALSE(BuildSettings::GetBool("missing"));
}

}  // namespace
