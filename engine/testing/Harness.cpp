#include "engine/testing/Harness.h"

#include <atomic>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Files.h"
#include "engine/services/Resources.h"
#include "engine/services/Settings.h"
#include "KrPaths.h"

namespace engine::testkit {

LogCapture::LogCapture() {
    id_ = Debug::AddListener([this](const std::string& text, const std::string& stack, LogType type) {
        entries.push_back({type, text, stack});
    });
}

LogCapture::~LogCapture() { Debug::RemoveListener(id_); }

bool LogCapture::Contains(LogType type, const std::string& fragment) const {
    for (auto& e : entries)
        if (e.type == type && (e.text.find(fragment) != std::string::npos || e.stack.find(fragment) != std::string::npos))
            return true;
    return false;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (auto& e : entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogType type) const {
    int n = 0;
    for (auto& e : entries) n += e.type == type;
    return n;
}

std::string LogCapture::Text() const {
    std::string out;
    for (auto& e : entries) out += std::string(LogTypeName(e.type)) + ": " + e.text + "\n";
    return out;
}


namespace {

// The data folders the harnesses of this process made. A writer that runs after its harness is
// gone (a static torn down at exit, say) makes its folder again; what is left of them goes when
// the process exits, also when a test ends it early. A forked child (a death test) inherits the
// list but leaves the parent's folders to the parent.
struct MadeFolder {
    pid_t maker;
    std::filesystem::path path;
};

std::vector<MadeFolder>& Made() {
    static std::vector<MadeFolder>* made = [] {
        auto* list = new std::vector<MadeFolder>;  // outlives every static that may write at exit
        std::atexit([] {
            std::error_code ec;
            for (const MadeFolder& f : Made())
                if (f.maker == ::getpid()) std::filesystem::remove_all(f.path, ec);
        });
        return list;
    }();
    return *made;
}

}  // namespace

Harness::Harness(const std::string& resourcesRoot) {
    dataDir_ = dataFolder_.path.string();
    Made().push_back({::getpid(), dataFolder_.path});
    // The new folder before the reset, so that nothing the reset writes goes to a gone one.
    Files::SetPersistentDataPath(dataDir_);
    Engine::Init();
    Debug::SetEcho(false);
    ResetRegistry::ResetAll();
    Settings::OpenInMemory();
    Resources::SetRoot(resourcesRoot.empty() ? std::string(KR_DEFAULT_RESOURCES) : resourcesRoot);
}

Harness::~Harness() {
    ResetRegistry::ResetAll();
}

void Harness::Frame(double step) { Engine::Step(step > 0 ? step : Engine::HeadlessStep()); }
void Harness::Frames(int count, double step) { Engine::StepFrames(count, step); }
bool Harness::Until(const std::function<bool()>& done, int maxFrames, double step) {
    return Engine::StepUntil(done, maxFrames, step);
}

void Harness::Restart() {
    auto root = Resources::Root();
    ResetRegistry::Restart();
    Files::SetPersistentDataPath(dataDir_);
    Resources::SetRoot(root);
}

}  // namespace engine::testkit
