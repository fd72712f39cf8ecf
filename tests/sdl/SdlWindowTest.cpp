// The window build's loop: letterboxing, screenshots, quitting on a close event, and the game
// executable under a virtual X display.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/sdl/SdlApp.h"
#include "engine/services/AppNotice.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "sdl/SdlTestSupport.h"
#include "KrPaths.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers must not see.
#include <X11/Xlib.h>

extern char** environ;

namespace {

using engine::SdlApp;
using engine::SdlWindow;

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override { sdltest::UseHeadlessDrivers(); }
    engine::testkit::Harness h;
};

TEST_F(SdlWindowTest, ReferencePictureIsLetterboxedUnlessTheWindowKeepsItsShape) {
    struct Case { int w, h; bool letterbox; engine::Rect viewport; };
    const Case cases[] = {
        {540, 960, true, {0, 0, 540, 960}},      // the default: exact fit
        {640, 960, true, {50, 0, 540, 960}},     // wider: bars left and right
        {540, 1200, true, {0, 120, 540, 960}},   // taller: bars top and bottom
        {720, 960, false, {0, 0, 720, 960}},     // 3:4 at its own shape
        {480, 960, false, {0, 0, 480, 960}},     // 1:2
    };
    for (const auto& c : cases) {
        SdlWindow window;
        SdlWindow::Options o;
        o.width = c.w;
        o.height = c.h;
        o.letterbox = c.letterbox;
        ASSERT_TRUE(window.Open(o));
        EXPECT_TRUE(window.IsOffscreen());
        EXPECT_EQ(window.Viewport(), c.viewport) << c.w << "x" << c.h;
    }
}

TEST_F(SdlWindowTest, ScreenshotRunWritesTheLastFrameAndStops) {
    std::string path = sdltest::TempPath("empty.png");
    SdlApp app;
    SdlApp::Options o;
    o.frames = 3;
    o.screenshot = path;
    o.fixedStep = engine::Engine::HeadlessStep();
    o.realClock = false;
    ASSERT_TRUE(app.Start(o));
    EXPECT_EQ(engine::Device::ScreenWidth(), 540);
    EXPECT_EQ(engine::Device::ScreenHeight(), 960);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.framesRun(), 3);
    EXPECT_EQ(engine::Time::FrameCount(), 3u);
    SDL_Surface* shot = sdltest::LoadRgba(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    auto p = sdltest::At(shot, 270, 480);
    EXPECT_EQ(p.r + p.g + p.b, 0);  // nothing drawn: the cleared frame
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

TEST_F(SdlWindowTest, UnwritableScreenshotIsReported) {
    SdlApp app;
    SdlApp::Options o;
    o.frames = 1;
    o.screenshot = "/nonexistent-dir/shot.png";
    o.realClock = false;
    ASSERT_TRUE(app.Start(o));
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "/nonexistent-dir/shot.png"));
}

TEST_F(SdlWindowTest, CloseEventQuits) {
    SdlApp app;
    SdlApp::Options o;
    o.realClock = false;
    o.fixedStep = engine::Engine::HeadlessStep();
    ASSERT_TRUE(app.Start(o));
    EXPECT_TRUE(app.RunFrame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app.RunFrame());
    EXPECT_TRUE(engine::Device::QuitRequested());
    EXPECT_EQ(app.framesRun(), 1);  // the frame that saw the event did not step
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.framesRun(), 1);
}

// Focus loss and minimising pause the game, focus and restoring resume it, the loop's end quits.
TEST_F(SdlWindowTest, WindowEventsRaiseTheApplicationNotices) {
    SdlApp app;
    SdlApp::Options o;
    o.realClock = false;
    o.fixedStep = engine::Engine::HeadlessStep();
    o.frames = 2;
    ASSERT_TRUE(app.Start(o));
    std::vector<engine::AppNotice::Kind> heard;
    engine::AppNotice::Listen([&](engine::AppNotice::Kind k) { heard.push_back(k); });
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        app.HandleEvent(e);
    };
    using K = engine::AppNotice::Kind;
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second notice
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(heard, (std::vector<K>{K::Pause, K::Resume, K::Pause, K::Resume}));
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(heard.back(), K::Quit);
}

// --- The game executable under Xvfb -------------------------------------------------------------
// The parent test re-runs this binary under xvfb-run; the child starts the game, waits for its
// window to be mapped and sends it the window manager's close request (WM_DELETE_WINDOW). Xlib is
// opened at run time so the test needs no link against it.

struct Xlib {
    void* lib = dlopen("libX11.so.6", RTLD_NOW);
    template <class F> F Get(const char* name) { return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr; }
    decltype(&XOpenDisplay) OpenDisplay = Get<decltype(&XOpenDisplay)>("XOpenDisplay");
    decltype(&XCloseDisplay) CloseDisplay = Get<decltype(&XCloseDisplay)>("XCloseDisplay");
    decltype(&XSelectInput) SelectInput = Get<decltype(&XSelectInput)>("XSelectInput");
    decltype(&XPending) Pending = Get<decltype(&XPending)>("XPending");
    decltype(&XNextEvent) NextEvent = Get<decltype(&XNextEvent)>("XNextEvent");
    decltype(&XFetchName) FetchName = Get<decltype(&XFetchName)>("XFetchName");
    decltype(&XFree) Free = Get<decltype(&XFree)>("XFree");
    decltype(&XInternAtom) InternAtom = Get<decltype(&XInternAtom)>("XInternAtom");
    decltype(&XSendEvent) SendEvent = Get<decltype(&XSendEvent)>("XSendEvent");
    decltype(&XFlush) Flush = Get<decltype(&XFlush)>("XFlush");
    decltype(&XSetErrorHandler) SetErrorHandler = Get<decltype(&XSetErrorHandler)>("XSetErrorHandler");
    bool ok() const {
        return OpenDisplay && CloseDisplay && SelectInput && Pending && NextEvent && FetchName && Free && InternAtom &&
               SendEvent && Flush && SetErrorHandler;
    }
    ~Xlib() { if (lib) dlclose(lib); }
};

using sdltest::GameBinary;

TEST(SdlGameWindow, ClosesUnderXvfbChild) {
    if (!std::getenv("KR_XCLOSE_CHILD")) GTEST_SKIP() << "runs under xvfb-run, started by OpensUnderXvfbAndQuitsOnClose";
    Xlib x;
    ASSERT_TRUE(x.ok()) << "libX11 not loadable";
    Display* d = x.OpenDisplay(nullptr);
    ASSERT_NE(d, nullptr) << "no X display";
    // A window may be gone by the time the request reaches it (SDL can re-create its window):
    // such errors are expected, and Xlib's default handler would end the process.
    x.SetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root = DefaultRootWindow(d);
    x.SelectInput(d, root, SubstructureNotifyMask);
    x.Flush(d);

    std::string out = sdltest::TempPath("game-x.log");
    std::string data = sdltest::TempPath("game-x-data");
    std::filesystem::create_directories(data);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    std::string bin = GameBinary();
    // A frame bound so a lost close request cannot keep the game running for ever.
    std::vector<std::string> args = {bin, "--frames", "3000", "--data-dir", data};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    unsetenv("SDL_VIDEODRIVER");  // the child game must use the X display
    // Its sound is not under test: with a sound server's client library installed, the real driver
    // would leave the client's runtime folder in the temporary folder.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A sanitizer build of the game: ignore the system libraries' leaks listed in lsan.supp. A full
    // unwind lets the suppressions see libraries behind a driver that is unloaded before the check.
    std::string lsan = std::getenv("LSAN_OPTIONS") ? std::getenv("LSAN_OPTIONS") : "";
    lsan += std::string(lsan.empty() ? "" : ":") + "suppressions=" + KR_TEST_FIXTURES +
            "/sdl/lsan.supp:fast_unwind_on_malloc=0";
    setenv("LSAN_OPTIONS", lsan.c_str(), 1);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);

    bool sent = false;
    int status = 0;
    bool exited = false;
    for (int i = 0; i < 240 && !exited; ++i) {
        pollfd pfd{ConnectionNumber(d), POLLIN, 0};
        ::poll(&pfd, 1, 250);
        while (x.Pending(d)) {
            XEvent e;
            x.NextEvent(d, &e);
            if (e.type != MapNotify) continue;
            char* name = nullptr;
            x.FetchName(d, e.xmap.window, &name);
            bool ours = name && std::string(name) == "Kitchen Rush";
            if (name) x.Free(name);
            if (!ours) continue;
            XEvent close{};
            close.xclient.type = ClientMessage;
            close.xclient.window = e.xmap.window;
            close.xclient.message_type = x.InternAtom(d, "WM_PROTOCOLS", False);
            close.xclient.format = 32;
            close.xclient.data.l[0] = long(x.InternAtom(d, "WM_DELETE_WINDOW", False));
            close.xclient.data.l[1] = CurrentTime;
            x.SendEvent(d, e.xmap.window, False, NoEventMask, &close);
            x.Flush(d);
            sent = true;
        }
        exited = waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!exited) exited = waitpid(pid, &status, 0) == pid;
    x.CloseDisplay(d);

    std::ifstream in(out);
    std::stringstream log;
    log << in.rdbuf() << sdltest::LogFileIn(data);  // a player's build logs to its data folder
    EXPECT_TRUE(sent) << "the game's window never appeared\n" << log.str();
    ASSERT_TRUE(exited);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log.str();
    EXPECT_NE(log.str().find("on x11"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("quit requested"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("ran 3000 frames"), std::string::npos) << log.str();
    std::filesystem::remove(out);
    std::filesystem::remove_all(data);
}

TEST(SdlGameWindow, OpensUnderXvfbAndQuitsOnClose) {
    if (std::getenv("KR_XCLOSE_CHILD")) GTEST_SKIP();
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run not installed (CloseEventQuits covers the close event offscreen)";
    if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game executable is not built: " << GameBinary();
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string cmd = "xvfb-run -a env KR_XCLOSE_CHILD=1 '" + self +
                      "' --gtest_filter=SdlGameWindow.ClosesUnderXvfbChild --gtest_brief=1 2>&1";
    sdltest::Ran r = sdltest::RunCommand(cmd);
    const std::string& text = r.out;
    EXPECT_EQ(r.code, 0) << text;
    EXPECT_EQ(text.find("SKIPPED"), std::string::npos) << text;
}

}  // namespace
