#pragma once
// ULogPageManager: the stack of open log pages (the screens carrying a ULogPage), whose top names
// the screen a spending happened on. Before any page is shown the top is -1; once the last one is
// hidden it is 0. Changes to the stack are made under a lock.
#include <cstdint>
#include <mutex>
#include <vector>

class ULogPageManager {
public:
    static ULogPageManager& Instance();

    // Appends the id and makes it the top page.
    void Add(int pageId);
    // Removes the first occurrence (nothing when absent); the top becomes the last id, or 0.
    void Remove(int pageId);
    int32_t TopPageId() const;
    // No effect in this build.
    void SetMapId(int) {}
    void Flush() {}
    void SendPageShownLog() {}
    void OnPause(bool) {}

    // 1 when the SDK of the newer generation is in use (0 at start and after a test reset).
    static int32_t isNewSDK;

private:
    mutable std::mutex lock_;
    std::vector<int32_t> pages_;
    int32_t curTopPage_ = -1;
};
