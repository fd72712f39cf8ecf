// screen_shots DIR [NAME...]: a PNG of every screen of the gallery (or of the named ones) in DIR,
// named by screen and shape; one line per picture on stdout. Exits with 1 when a screen could not
// be reached or written, 2 on bad arguments.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "app/gallery/Gallery.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).starts_with("-")) {
        std::fprintf(stderr, "usage: screen_shots DIR [NAME...]\n  writes DIR/NAME.png for every screen (or the named ones)\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "screen_shots: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 2;
    }
    std::set<std::string> wanted(argv + 2, argv + argc);
    for (const std::string& name : wanted)
        if (!gallery::FindScreen(name)) {
            std::fprintf(stderr, "screen_shots: no screen named \"%s\"\n", name.c_str());
            return 2;
        }
    int failed = 0, written = 0;
    for (const gallery::Screen& screen : gallery::Screens()) {
        if (!wanted.empty() && !wanted.count(screen.name)) continue;
        for (gallery::Shape shape : screen.shapes) {
            gallery::Visit visit(screen, shape);
            const std::string file = (dir / visit.fileName()).string();
            if (!visit.reached()) {
                std::fprintf(stderr, "screen_shots: %s not reached:\n%s", visit.fileName().c_str(),
                             visit.harness().log.Text().c_str());
                ++failed;
                continue;
            }
            if (!gallery::Painter::Save(visit.picture(), file)) {
                ++failed;
                continue;
            }
            std::printf("%s\n", file.c_str());
            std::fflush(stdout);
            ++written;
        }
    }
    std::printf("screen_shots: %d pictures in %s%s\n", written, dir.c_str(), failed ? ", some screens failed" : "");
    return failed ? 1 : 0;
}
