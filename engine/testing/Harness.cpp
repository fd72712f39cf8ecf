#include "engine/testing/Harness.h"

#include <atomic>
#include <unistd.h>

#include <filesystem>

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


Harness::Harness(const std::string& resourcesRoot) {
    Engine::Init();
    Debug::SetEcho(false);
    ResetRegistry::ResetAll();
    dataDir_ = dataFolder_.path.string();
    Files::SetPersistentDataPath(dataDir_);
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
