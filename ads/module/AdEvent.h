#pragma once
// AdEvent<Args...>: a multicast event of the advert module. Adding and removing handlers is safe
// from any thread; Raise (main thread) calls a snapshot of the handlers in the order they were
// added. A handler that throws is logged as an exception and the handlers after it still run.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace ads {

template <class... Args>
class AdEvent {
public:
    using Fn = std::function<void(Args...)>;

    constexpr explicit AdEvent(const char* name) : name_(name) {}

    int Add(Fn fn) {
        std::lock_guard lock(mutex_);
        int id = nextId_++;
        handlers_.emplace_back(id, std::move(fn));
        return id;
    }
    void Remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    int Count() const {
        std::lock_guard lock(mutex_);
        return int(handlers_.size());
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

    void Raise(Args... args) const {
        std::vector<std::pair<int, Fn>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (auto& [id, fn] : snapshot) {
            try {
                if (fn) fn(args...);
            } catch (const std::exception& e) {
                engine::Debug::LogException(std::string(name_) + " handler: " + e.what());
            } catch (...) {
                engine::Debug::LogException(std::string(name_) + " handler: unknown exception");
            }
        }
    }

private:
    const char* name_;
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Fn>> handlers_;
    int nextId_ = 1;
};

}  // namespace ads
