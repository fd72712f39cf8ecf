/*
 * Tracks the open log pages in one lazily made manager. Add and Remove update the list and the
 * cached top under the same lock, so TopPageId never sees one without the other.
 */
#include "sdk/ULogPageManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/ResetRegistry.h"

int32_t ULogPageManager::isNewSDK = 0;

namespace {
std::unique_ptr<ULogPageManager>& Held() {
    static std::unique_ptr<ULogPageManager> held;
    return held;
}
}  // namespace

ENGINE_ON_RESET(ULogPageManager) {
    ULogPageManager::isNewSDK = 0;
    // Destroys the manager, so a reference from Instance must not be kept across a reset.
    Held().reset();
}

ULogPageManager& ULogPageManager::Instance() {
    if (!Held()) Held() = std::make_unique<ULogPageManager>();
    return *Held();
}

void ULogPageManager::Add(int pageId) {
    std::lock_guard guard(lock_);
    pages_.push_back(pageId);
    curTopPage_ = pageId;
}

void ULogPageManager::Remove(int pageId) {
    std::lock_guard guard(lock_);
    if (auto it = std::find(pages_.begin(), pages_.end(), pageId); it != pages_.end()) pages_.erase(it);
    // After Add(3), Add(5), Remove(3) the top stays 5; Remove(5) then gives 0.
    curTopPage_ = pages_.empty() ? 0 : pages_.back();
}

int32_t ULogPageManager::TopPageId() const {
    std::lock_guard guard(lock_);
    return curTopPage_;
}
