#include "engine/java/JavaProxy.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

JavaProxy::JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}

void JavaProxy::Answer(std::string method, JavaMethod answer) {
    JavaMethod old;  // freed after the lock is let go: what it captured may call this proxy as it goes
    std::lock_guard lock(mutex_);
    old = std::exchange(answers_[std::move(method)], std::move(answer));
}

bool JavaProxy::Answers(std::string_view method) const {
    std::lock_guard lock(mutex_);
    return answers_.find(method) != answers_.end();
}

std::string JavaProxy::Where(std::string_view method) const {
    return "proxy " + interfaceName_ + "." + std::string(method);
}

JavaValue JavaProxy::Dispatch(std::string_view method, std::vector<JavaValue> args, std::string& error) const {
    JavaMethod answer;
    {
        std::lock_guard lock(mutex_);
        if (auto it = answers_.find(method); it != answers_.end()) answer = it->second;
    }
    if (!answer) {
        error = Where(method) + " has no answer";
        Debug::LogError("Java bridge: " + error + "; Java gets the default");
        return {};
    }
    // The lock is not held here: the answer may run for long or call into the bridge again.
    return javadetail::RunGuarded(answer, JavaArgs(std::move(args), Where(method)), error);
}

}  // namespace engine
