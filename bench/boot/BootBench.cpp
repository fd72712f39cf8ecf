// boot_bench: the time and memory from a fresh process to the title screen, booting as the game
// does (headless, a fresh data folder, so a first start). Each run is a child process; the parent
// takes its wall time and peak memory (wait4) and prints each run and the median of the runs.
//
//   build/bench/boot_bench [runs]        (5 by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Files.h"
#include "screens/LoginUI.h"

namespace {

// The child: boot until the title screen is up, then leave. 0 when the title came.
int BootToTitle(const std::string& dataDir) {
    engine::Engine::Init();
    engine::Files::SetPersistentDataPath(dataDir);
    engine::SceneManager::LoadScene(0);
    for (int frame = 0; frame < 64 * 30; ++frame) {
        engine::Engine::StepFrames(1);
        LoginUI* title = engine::FindObjectOfType<LoginUI>();
        if (title && title->gameObject()->activeInHierarchy()) {
            std::fflush(stdout);
            std::_Exit(0);  // the measure ends at the title; nothing is torn down
        }
    }
    return 1;
}

struct Run {
    double ms;
    long peakKb;
};

bool Measure(const char* self, Run& out) {
    char pattern[] = "/tmp/kr-bootbench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(self, self, "--child", dir, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    const pid_t done = wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    std::filesystem::remove_all(dir);
    if (done != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    out.ms = std::chrono::duration<double, std::milli>(end - start).count();
    out.peakKb = usage.ru_maxrss;
    return true;
}

template <class T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "--child") {
        // quiet: the engine's log goes nowhere in the measure
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        return BootToTitle(argv[2]);
    }
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> ms;
    std::vector<long> kb;
    for (int i = 0; i < runs; ++i) {
        Run r{};
        if (!Measure("/proc/self/exe", r)) {
            std::fprintf(stderr, "boot_bench: run %d did not reach the title\n", i + 1);
            return 1;
        }
        std::printf("run %d: %.1f ms, peak %.1f MB\n", i + 1, r.ms, r.peakKb / 1024.0);
        ms.push_back(r.ms);
        kb.push_back(r.peakKb);
    }
    std::printf("boot to title, median of %d: %.1f ms, peak %.1f MB (goal <= 100 ms, <= 64 MB)\n", runs, Median(ms),
                Median(kb) / 1024.0);
    return 0;
}
