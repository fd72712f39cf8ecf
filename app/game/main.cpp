// The game: a window where there is a display, otherwise a headless run.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/autoplay/LevelRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/java/AccountStandIn.h"
#include "engine/java/AdApiStandIn.h"
#include "engine/java/AnalyticsStandIn.h"
#include "engine/java/ArenaStandIn.h"
#include "engine/java/LogApiStandIn.h"
#include "engine/java/PaymentStandIn.h"
#include "engine/java/PlayGameStandIn.h"
#include "engine/java/PromotionStandIn.h"
#include "engine/sdl/SdlApp.h"
#include "engine/services/AppNotice.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/services/LogFile.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"
#include "framework/UDebugGate.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string resources;
    std::string dataDir;
    long long seed = -1;
    std::string screenshot;
    bool offscreen = false;
    bool android = false;
    int level = -1;  // --level: the level to open (headless: played by the automatic player)
    int stars = 0;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: game [--headless] [--frames N] [--resources DIR] [--data-dir DIR] [--seed N] [--set NAME=VALUE]\n"
                 "            [--screenshot FILE.png] [--offscreen] [--platform editor|android] [--level N [--stars K]]\n"
                 "  without --headless the game opens a window (offscreen when there is no display);\n"
                 "  --headless plays a level (--level, default 1) with the automatic player on a fresh store and\n"
                 "  prints its timeline and result; --stars gives the stars already earned on it (0-3);\n"
                 "  in a window --level N opens that level for you to play, on a fresh store;\n"
                 "  --screenshot runs N frames (--frames, default 1) offscreen and writes the last one;\n"
                 "  --platform android runs the SDK's device side against the stand-in Java side.\n");
}

// A whole number from lo to hi, the whole text of it: "abc", "-5", "12x" and overflows are refused
// with a message naming the flag.
template <class T>
bool WholeNumber(const char* flag, const char* text, T lo, T hi, T& out) {
    std::string_view t = text;
    T value{};
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || value < lo || value > hi) {
        std::fprintf(stderr, "%s takes a whole number from %lld to %lld, not \"%s\"\n", flag, static_cast<long long>(lo),
                     static_cast<long long>(hi), engine::Debug::Escape(text).c_str());
        return false;
    }
    out = value;
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            auto v = next("--frames");
            if (!v || !WholeNumber("--frames", v, 0, 100000000, o.frames)) return false;
        }
        else if (a == "--resources") { auto v = next("--resources"); if (!v) return false; o.resources = v; }
        else if (a == "--data-dir") { auto v = next("--data-dir"); if (!v) return false; o.dataDir = v; }
        else if (a == "--screenshot") { auto v = next("--screenshot"); if (!v) return false; o.screenshot = v; }
        else if (a == "--offscreen") o.offscreen = true;
        else if (a == "--platform") {
            auto v = next("--platform");
            if (!v) return false;
            std::string_view p = v;
            if (p != "editor" && p != "android") { std::fprintf(stderr, "--platform takes editor or android\n"); return false; }
            o.android = p == "android";
        } else if (a == "--seed") {
            auto v = next("--seed");
            if (!v || !WholeNumber("--seed", v, 0LL, std::numeric_limits<long long>::max(), o.seed)) return false;
        }
        else if (a == "--level") {
            auto v = next("--level");
            if (!v || !WholeNumber("--level", v, 1, 100000, o.level)) return false;
        } else if (a == "--stars") {
            auto v = next("--stars");
            if (!v || !WholeNumber("--stars", v, 0, 3, o.stars)) return false;
        }
        else if (a == "--set") {
            auto v = next("--set");
            if (!v || !engine::BuildSettings::ParseArg(v)) { std::fprintf(stderr, "--set takes NAME=VALUE\n"); return false; }
        } else {
            std::fprintf(stderr, "unknown flag \"%s\"\n", engine::Debug::Escape(argv[i]).c_str());
            Usage();
            return false;
        }
    }
    return true;
}

// One copy of the game per data folder: the first takes an advisory lock on the folder itself
// (made if missing, nothing read or written in it first) and holds it while it runs; the system
// lets it go when the process ends, however it ends. False, with why printed, when another copy
// holds it or it cannot be taken.
bool LockDataFolder() {
    const std::filesystem::path dir = engine::Files::PersistentDataFolder();
    const std::string shown = engine::Debug::Escape(dir.string());
    if (!engine::Files::MakeDir(dir)) {
        std::fprintf(stderr, "game: the data folder %s cannot be made\n", shown.c_str());
        return false;
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // kept open: it holds the lock
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0 && errno == EWOULDBLOCK)
            std::fprintf(stderr, "game: another copy of the game is using the data folder %s; this one stops\n",
                         shown.c_str());
        else
            std::fprintf(stderr, "game: the data folder %s cannot be locked: %s\n", shown.c_str(), std::strerror(errno));
        return false;
    }
    // A folder that was there keeps its mode (--data-dir may name a home or temporary folder).
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)) != 0)
        engine::Debug::LogWarning("game: others may read the data folder " + dir.string() + " (mode " +
                                  std::to_string((st.st_mode >> 6) & 7) + std::to_string((st.st_mode >> 3) & 7) +
                                  std::to_string(st.st_mode & 7) + ")");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return 2;
    if (!o.dataDir.empty()) engine::Files::SetPersistentDataPath(o.dataDir);
    // A level on a fresh store (never the player's), set up as for a player arriving at it:
    // headless, the automatic player plays it (--headless alone plays level 1; with --frames and
    // no --level the boot scene runs instead); in a window a person does. Only a run on the
    // player's own store takes the data folder.
    const bool playLevel = o.headless && o.screenshot.empty() && (o.level > 0 || o.frames < 0);
    const bool memoryStore = playLevel || o.level > 0;
    if (!memoryStore && !LockDataFolder()) return 1;
    engine::Engine::Init();
    if (!o.resources.empty()) engine::Resources::SetRoot(o.resources);
    if (o.seed >= 0) engine::Random::InitState(static_cast<uint64_t>(o.seed));
    // A player's game keeps the engine's log in its data folder (this run's and the one before);
    // the terminal shows it only in a developer build. What the runner prints stays on stdout.
    struct LogGoesToFile {
        LogGoesToFile() {
            if (!UDebugGate::IsDeveloperBuild() && engine::LogFile::Open(engine::Files::PersistentDataPath()))
                engine::Debug::SetEcho(false);
        }
        ~LogGoesToFile() { engine::LogFile::Close(); }
    } logFile;
    if (o.android) {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        engine::AccountStandIn::Install();  // the publisher's account SDK as a device would have it
        engine::PaymentStandIn::Install();  // its store
        engine::LogApiStandIn::Install();   // and its log service
        engine::AnalyticsStandIn::Install();  // its analytics, arena and Play Games services
        engine::ArenaStandIn::Install();
        engine::PlayGameStandIn::Install();
        engine::AdApiStandIn::Install();      // its adverts and promotion
        engine::PromotionStandIn::Install();
    }

    if (memoryStore) engine::Settings::OpenInMemory();
    if (playLevel) {
        autoplay::RunOptions run;
        run.level = o.level > 0 ? o.level : 1;
        run.seed = o.seed >= 0 ? uint64_t(o.seed) : 1;
        run.stars = o.stars;
        autoplay::RunResult r = autoplay::RunLevel(run);
        engine::Engine::Shutdown();
        if (!r.refused.empty()) {
            std::fprintf(stderr, "--level %d: %s\n", run.level, r.refused.c_str());
            return r.ExitCode();
        }
        std::fputs(r.timeline.c_str(), stdout);
        std::printf("game: %s\n", r.Line().c_str());
        return r.ExitCode();
    }
    // The boot scene that never loaded leaves no scene (index -1) however long the run; a run
    // ended by its player (the window closed) before a scene came is none.
    auto bootFailed = [&](int frames) {
        if (o.level > 0 || engine::Device::QuitRequested() || engine::SceneManager::ActiveSceneIndex() >= 0)
            return false;
        std::fprintf(stderr, "game: the boot scene did not load (ran %d frames, no scene)\n", frames);
        return true;
    };

    auto runHeadless = [&] {
        engine::SceneManager::LoadScene(0);
        int frames = o.frames >= 0 ? o.frames : 600;
        // The game may end itself (the exit dialog's sure): the run stops there, with code 0.
        int ran = 0;
        while (ran < frames && !engine::Device::QuitRequested()) {
            engine::Engine::StepFrames(1);
            ++ran;
        }
        frames = ran;
        engine::AppNotice::Raise(engine::AppNotice::Kind::Quit);  // as the window's loop does at its end
        engine::Debug::Log("game: ran " + std::to_string(frames) + " frames, scene " +
                           std::to_string(engine::SceneManager::ActiveSceneIndex()));
        const bool failed = bootFailed(frames);
        engine::Engine::Shutdown();
        return failed ? 1 : 0;
    };
    // A screenshot needs the renderer, so it always takes the window path (offscreen, fixed frames).
    if (o.headless && o.screenshot.empty()) return runHeadless();

    engine::SdlApp::Options app;
    app.window.offscreen = o.offscreen || !o.screenshot.empty();
    app.frames = o.frames;
    app.screenshot = o.screenshot;
    if (!o.screenshot.empty()) {
        if (app.frames <= 0) app.frames = 1;
        app.fixedStep = engine::Engine::HeadlessStep();  // the same N frames give the same picture
        app.audio = false;
    }
    engine::SdlApp window;
    if (!window.Start(app)) {
        if (!o.screenshot.empty()) return 1;
        engine::Debug::LogWarning("game: no window could be opened; running headless");
        return runHeadless();
    }
    if (o.level > 0) {
        if (std::string why = autoplay::OpenLevel(o.level, o.stars); !why.empty()) {
            window.Stop();
            engine::Engine::Shutdown();
            std::fprintf(stderr, "--level %d: %s\n", o.level, why.c_str());
            return why == autoplay::kNoSuchLevel ? 2 : 1;
        }
    } else {
        engine::SceneManager::LoadScene(0);
    }
    int rc = window.Run();
    engine::Debug::Log("game: ran " + std::to_string(window.framesRun()) + " frames in the window, scene " +
                       std::to_string(engine::SceneManager::ActiveSceneIndex()));
    if (bootFailed(window.framesRun()) && rc == 0) rc = 1;
    engine::Engine::Shutdown();
    window.Stop();
    return rc;
}
