#pragma once
// AdsLinks: what the advert room calls in the rooms above it, which it may not include:
//
//   showTips   TipsUIManager::ShowTips(key), a toast of a localisation key   (screens)
//
// Filled from the screens' static initialiser; wiring, not state, so resets keep it. An empty
// link is reported once per run and then does nothing.
#include <functional>
#include <string>

class AdsLinks {
public:
    struct Links {
        std::function<void(const std::string& key)> showTips;
    };
    static Links& Get();

    static void ShowTips(const std::string& key);

    // Swaps the links for a scope (tests), restoring the previous ones after.
    class Scoped {
    public:
        explicit Scoped(Links links) : saved_(Get()) { Get() = std::move(links); }
        ~Scoped() { Get() = std::move(saved_); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Links saved_;
    };
};
