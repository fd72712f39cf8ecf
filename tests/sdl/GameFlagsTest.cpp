// The game's command line: every bad flag or value is refused with a message and exit code 2,
// before anything runs; the headless run plays a level with the automatic player and says how it
// went.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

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
        {"\"$(printf -- '--x\\n[Error] forged\\033[0m')\"", "unknown flag \"--x\\n[Error] forged\\x1b[0m\""},
        {"--frames \"$(printf '1\\302\\205')\"", "not \"1\\u0085\""},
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
    engine::testkit::TempDir errFolder("kr-headless-err");  // removed however the test ends
    const std::string err = (errFolder / "headless.err").string();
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

// Whether another process holds the data folder's lock (tried, and let go again, here).
bool FolderLockedElsewhere(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Two copies on one data folder: the first holds the folder while it runs and the system lets it
// go when the process dies; a second says why and stops with 1, writing nothing there.
TEST(GameDataFolder, OneCopyOfTheGameAtATime) {
    if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game executable is not built: " << GameBinary();
    const std::string dir = sdltest::TempPath("one-copy");
    std::filesystem::create_directories(dir);

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t first = ::fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        // A developer build, so the engine's lines come to the terminal and not only to the log file.
        ::execl(GameBinary().c_str(), "game", "--headless", "--frames", "100000000", "--data-dir", dir.c_str(), "--set",
                "developer=true", nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    char c = 0;
    EXPECT_EQ(::read(out[0], &c, 1), 1);  // it prints only once it holds the folder
    EXPECT_TRUE(FolderLockedElsewhere(dir));
    ::kill(first, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(first, &status, 0), first);
    ::close(out[0]);
    EXPECT_FALSE(FolderLockedElsewhere(dir));  // a kill leaves no stale lock
    std::filesystem::permissions(dir, std::filesystem::perms(0755));  // a folder of the player's own making
    Ran again = RunGame("--headless --frames 1 --data-dir " + dir);
    EXPECT_EQ(again.code, 0) << again.out;
    EXPECT_NE(again.out.find("others may read the data folder " + dir + " (mode 755)"), std::string::npos) << again.out;
    EXPECT_EQ(std::filesystem::status(dir).permissions() & std::filesystem::perms::all, std::filesystem::perms(0755));

    // This test holds the folder as a first copy would; the second copy finds it taken.
    const std::string empty = sdltest::TempPath("one-copy-empty");
    std::filesystem::create_directories(empty);
    int held = ::open(empty.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    Ran second = RunGame("--headless --frames 5 --data-dir " + empty);
    EXPECT_EQ(second.code, 1) << second.out;
    EXPECT_NE(second.out.find("another copy of the game is using the data folder " + empty), std::string::npos)
        << second.out;
    EXPECT_TRUE(std::filesystem::is_empty(empty));
    ::close(held);
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(empty);
}

namespace fs = std::filesystem;

// The shipped resources as links in a folder of their own, but for the files of `changed`: each
// is left out (an empty text) or written with its text.
std::string ResourcesChanged(const std::string& name, const std::map<std::string, std::string>& changed) {
    const fs::path from = KR_DEFAULT_RESOURCES, to = sdltest::TempPath(name);
    fs::remove_all(to);
    auto under = [&](const std::string& rel) {
        for (const auto& [path, text] : changed)
            if (path.rfind(rel + "/", 0) == 0) return true;
        return false;
    };
    std::function<void(const fs::path&)> mirror = [&](const fs::path& rel) {
        fs::create_directories(to / rel);
        for (const auto& entry : fs::directory_iterator(from / rel)) {
            const fs::path item = rel / entry.path().filename();
            const std::string key = item.generic_string();
            if (changed.count(key)) continue;
            if (under(key)) mirror(item);
            else fs::create_symlink(entry.path(), to / item);
        }
    };
    mirror("");
    for (const auto& [path, text] : changed)
        if (!text.empty()) std::ofstream(to / path) << text;
    return to.string();
}

// A run that cannot do what it was asked exits 1 and says why in one line (a level that does not
// exist is a flag value refused, above).
TEST(GameExitStatus, ARunThatFailsSaysWhyAndExitsWithOne) {
    if (!fs::exists(GameBinary())) GTEST_SKIP() << "the game executable is not built: " << GameBinary();
    const std::string noBoot = ResourcesChanged("no-boot", {{"Scenes/Boot.json", ""}});
    const std::string noKitchen = ResourcesChanged("no-kitchen", {{"UIPrefabs/GameLevel/Kitchen1_1.json", ""}});
    const std::string brokenPanel = ResourcesChanged("broken-panel", {{"UIPrefabs/GameUI.json", "{"}});
    const std::string brokenRoot = ResourcesChanged("broken-root", {{"UIPrefabs/UIScene.json", "["}});
    const std::string data = sdltest::TempPath("exit-data"), picture = sdltest::TempPath("exit.png");
    struct Case {
        std::string args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"--headless --frames 5 --resources " + noBoot, 1, "the boot scene did not load (ran 5 frames, no scene)"},
        {"--offscreen --screenshot " + picture + " --frames 2 --resources " + noBoot, 1, "the boot scene did not load"},
        {"--headless --level 1 --resources " + noKitchen, 1,
         "--level 1: its kitchen UIPrefabs/GameLevel/Kitchen1_1 does not load"},
        {"--offscreen --screenshot " + picture + " --frames 2 --level 1 --resources " + noKitchen, 1,
         "--level 1: its kitchen UIPrefabs/GameLevel/Kitchen1_1 does not load"},
        {"--headless --level 1 --resources " + brokenPanel, 1, "--level 1: the level panel UIPrefabs/GameUI does not open"},
        {"--headless --level 1 --resources " + brokenRoot, 1, "--level 1: the panel root UIPrefabs/UIScene does not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Ran r = RunGame(c.args + " --data-dir " + data);
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    for (const std::string& dir : {noBoot, noKitchen, brokenPanel, brokenRoot, data}) fs::remove_all(dir);
    fs::remove(picture);
}

}  // namespace
