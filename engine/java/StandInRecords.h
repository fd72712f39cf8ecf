#pragma once
// StandInRecords: what a stand-in Java class was asked, kept by the stand-in itself (the Java
// side's call log is shared and bounded): each call's method and arguments, in call order, until
// Clear (the stand-ins clear theirs at the process reset). Any thread.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaSide.h"

namespace engine {

class StandInRecords {
public:
    explicit StandInRecords(std::string className) : className_(std::move(className)) {}

    void Add(std::string method, const JavaArgs& args) {
        JavaCall call;
        call.className = className_;
        call.method = std::move(method);
        call.args = args.values();
        call.found = true;
        std::lock_guard guard(lock_);
        calls_.push_back(std::move(call));
    }
    // Every call, or those of one method.
    std::vector<JavaCall> All(std::string_view method = {}) const {
        std::lock_guard guard(lock_);
        if (method.empty()) return calls_;
        std::vector<JavaCall> some;
        for (const JavaCall& call : calls_)
            if (call.method == method) some.push_back(call);
        return some;
    }
    void Clear() {
        std::lock_guard guard(lock_);
        calls_.clear();
    }

private:
    mutable std::mutex lock_;
    std::vector<JavaCall> calls_;
    std::string className_;
};

}  // namespace engine
