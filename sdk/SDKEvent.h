#pragma once
// SDKEvent<Args...>: a list of listeners of one SDK bridge event. Add returns an id that Remove
// takes (a std::function cannot be compared, so removal goes by id). Raise calls a copy of the
// list, so a listener may add or remove listeners, itself included, while it runs.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class SDKEvent {
public:
    using Listener = std::function<void(Args...)>;

    // An empty listener is not kept; its id is 0, which Remove ignores.
    int Add(Listener listener) {
        if (!listener) return 0;
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    // False when no listener has that id.
    bool Remove(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->first == id) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }
    bool HasListeners() const { return !listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }
    void Raise(Args... args) const {
        auto copy = listeners_;
        for (auto& entry : copy) entry.second(args...);
    }
    void Clear() { listeners_.clear(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};
