// Every channel test against the whole table of the publisher's channel ids: each id makes exactly
// its own tests true (and the operator test for the operators' ids).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "sdk/UChannelID.h"

namespace {

using USDKUtils::UChannelID;

// Makes each id the current channel, runs every channel test against it and compares the result
// with the names listed for that id. Tests that are not listed must answer false, so one row
// checks both directions. The tests take no argument and read the current id when called, so
// SetCurrent has to come before the inner loop.
TEST(ChannelTestsTest, EachIdMakesExactlyItsOwnTestsTrue) {
    engine::testkit::Harness h;
    const std::vector<std::pair<std::string, std::function<bool()>>> tests = {
        {"Test", UChannelID::IsTestChannel}, {"Qihoo", UChannelID::IsQihoo},   {"Baidu", UChannelID::IsBaidu},
        {"Oppo", UChannelID::IsOppo},        {"CM", UChannelID::IsCM},         {"CMMM", UChannelID::IsCMMM},
        {"CU", UChannelID::IsCU},            {"CT", UChannelID::IsCT},         {"4399", UChannelID::Is4399},
        {"Huawei", UChannelID::IsHuawei},    {"VIVO", UChannelID::IsVIVO},     {"PPS", UChannelID::IsPPS},
        {"AliOS", UChannelID::IsAliOS},      {"Operators", UChannelID::IsOperators},
    };
    struct Case {
        const char* id;
        std::set<std::string> trueTests;
    };
    // For 1000000 the tests CM and Operators must be true and the other twelve false; an empty set
    // demands false from all fourteen.
    const Case cases[] = {
        {"9999999", {"Test"}},           {"8000010", {"Test"}},           {"0000843", {"Qihoo"}},
        {"0001214", {"Baidu"}},          {"0002150", {"Baidu"}},          {"0000700", {"Baidu"}},
        {"0002275", {"Oppo"}},           {"0001142", {"Oppo"}},           {"1000000", {"CM", "Operators"}},
        {"0001582", {"CMMM", "Operators"}}, {"2000000", {"CU", "Operators"}}, {"3000000", {"CT", "Operators"}},
        {"0002160", {"CT", "Operators"}}, {"0001062", {"4399"}},           {"0000699", {"Huawei"}},
        {"0002427", {"VIVO"}},           {"0002195", {"PPS"}},            {"0002196", {"PPS"}},
        {"0002197", {"PPS"}},            {"0002341", {"PPS"}},            {"0002343", {"PPS"}},
        {"0002490", {"AliOS"}},          {"0000000", {}},                 {"000699", {}},  // exact text only
        {"0000699 ", {}},
    };
    for (const Case& c : cases) {
        UChannelID::SetCurrent(c.id);
        // A set holds a name at most once, so comparing the count with 1 turns membership into the
        // expected answer. The id and the test's name are printed because one loop covers every
        // pair.
        for (const auto& [name, test] : tests) EXPECT_EQ(test(), c.trueTests.count(name) == 1) << c.id << " " << name;
    }
}

}  // namespace
