// Signal: a listener that changes the signal's listeners while it runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace {

using engine::Signal;

struct ChangeCase {
    const char* what;
    // Adds the listeners; each appends its letter to the log, and may change the signal.
    std::function<void(Signal<>&, std::string&)> wire;
    std::string afterOne, afterTwo;  // the log after one Invoke, then after a second
};

class SignalChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// The listeners listed when an Invoke starts all run in it; a change holds from the next Invoke.
TEST_P(SignalChangeTest, TakesEffectFromTheNextInvoke) {
    const ChangeCase& c = GetParam();
    Signal<> signal;
    std::string log;
    c.wire(signal, log);
    signal.Invoke();
    EXPECT_EQ(log, c.afterOne) << c.what;
    signal.Invoke();
    EXPECT_EQ(log, c.afterTwo) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalChangeTest,
    ::testing::Values(
        ChangeCase{"the only listener removes itself",
                   [](Signal<>& s, std::string& log) {
                       auto id = std::make_shared<int>(0);
                       // The captured string outlives the removal: the running copy still reads it.
                       *id = s.AddListener([&s, &log, id, tag = std::string(40, 'a')] {
                           s.RemoveListener(*id);
                           log += tag.substr(0, 1);
                       });
                   },
                   "a", "a"},
        ChangeCase{"the only listener adds another",
                   [](Signal<>& s, std::string& log) {
                       s.AddListener([&s, &log] {
                           log += 'a';
                           s.AddListener([&log] { log += 'b'; });
                       });
                   },
                   "a", "aab"},
        ChangeCase{"the first of two removes them all",
                   [](Signal<>& s, std::string& log) {
                       s.AddListener([&s, &log] {
                           log += 'a';
                           s.RemoveAllListeners();
                       });
                       s.AddListener([&log] { log += 'b'; });
                   },
                   "ab", "ab"},
        ChangeCase{"no listener", [](Signal<>&, std::string&) {}, "", ""}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
