// The application's pause and quit notice: dropped repeats, listeners forgotten during a notice,
// a listener that throws, and a restart forgetting everyone.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/AppNotice.h"
#include "engine/testing/Harness.h"

namespace {

using engine::AppNotice;
using K = AppNotice::Kind;

// Raises pause, resume and quit on the static AppNotice and checks what its listeners hear. Raise
// returns true for a change and false for a repeat, which reaches nobody; a Resume without a Pause
// counts as a repeat. Listeners are told in the order they were added, and the Harness supplies
// the log and the restart that clears them.
TEST(AppNoticeTest, RepeatsAreDroppedAndQuitComesOnce) {
    engine::testkit::Harness h;
    std::vector<K> heard;
    AppNotice::Listen([&](K k) { heard.push_back(k); });
    EXPECT_FALSE(AppNotice::Raise(K::Resume)) << "not paused";
    EXPECT_TRUE(AppNotice::Raise(K::Pause));
    EXPECT_FALSE(AppNotice::Raise(K::Pause));
    EXPECT_TRUE(AppNotice::Paused());
    EXPECT_TRUE(AppNotice::Raise(K::Resume));
    EXPECT_TRUE(AppNotice::Raise(K::Quit));
    EXPECT_FALSE(AppNotice::Raise(K::Quit));
    EXPECT_EQ(heard, (std::vector<K>{K::Pause, K::Resume, K::Quit}));
}

TEST(AppNoticeTest, ListenersForgottenOrThrowingDoNotStopTheOthers) {
    engine::testkit::Harness h;
    std::vector<std::string> heard;
    // Captured by reference, as the id exists only once the second listener is added; it is filled
    // in before Raise runs the first one.
    int second = 0;
    AppNotice::Listen([&](K) {
        heard.push_back("first");
        AppNotice::Forget(second);  // forgotten before its turn: not told
    });
    second = AppNotice::Listen([&](K) { heard.push_back("second"); });
    AppNotice::Listen([](K) { throw std::runtime_error("listener broke"); });
    int fourth = AppNotice::Listen([&](K) { heard.push_back("fourth"); });
    AppNotice::Raise(K::Pause);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "fourth"}));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Exception, "listener broke"));

    AppNotice::Forget(fourth);
    heard.clear();
    // The throwing listener is still registered but records nothing, so only "first" is heard.
    AppNotice::Raise(K::Resume);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});

    h.Restart();
    heard.clear();
    EXPECT_FALSE(AppNotice::Paused());
    AppNotice::Raise(K::Pause);
    EXPECT_TRUE(heard.empty()) << "a restart forgets the old run's listeners";
}

}  // namespace
