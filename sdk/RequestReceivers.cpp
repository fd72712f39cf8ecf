/*
 * Creates one-shot receivers for answers from the Java side. A factory makes an object, stores the
 * requester's action on its component and returns the component or the object's name; a later
 * "OnResult" message runs the action and then removes the receiver. Text answers share
 * StringReceiver, while OnShareResult turns its text into a bool. In both, answered_ covers the
 * time between the answer and the deferred destruction.
 */
#include "sdk/RequestReceivers.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/WallClock.h"

// OnResult is registered on the base alone; the two derived text receivers below name it as their
// parent and add no methods.
ENGINE_REGISTER(StringReceiver, engine::Component) { type.Method("OnResult", &StringReceiver::OnResult); }
ENGINE_REGISTER(OnStringResult, StringReceiver) {}
ENGINE_REGISTER(UTools_StringCallback, StringReceiver) {}
ENGINE_REGISTER(OnShareResult, engine::Component) { type.Method("OnResult", &OnShareResult::OnResult); }

namespace {

// With the tag "Pay" and ticks 638 the object is named "Pay_Result_Callback_638".
constexpr const char* kResultInfix = "_Result_Callback_";

template <class T> T* MakeReceiver(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

std::string RequestName(const std::string& prefix) {
    return prefix + std::to_string(engine::WallClock::UniqueTicks());
}

void StringReceiver::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

void StringReceiver::OnResult(std::string data) {
    const std::string& name = gameObject()->name();
    if (answered_) {
        // Another request's receiver on the same object (the bridge object holds one per
        // request) gets it; with none left the answer is dropped.
        for (StringReceiver* other : gameObject()->GetComponents<StringReceiver>()) {
            // If A has answered and B and C are waiting, a second message to A goes to B. Answers
            // are thus matched by component order, not by request. B has not answered yet, so it
            // handles the text itself and the forwarding stops there.
            if (!other->answered_) {
                other->OnResult(std::move(data));
                return;
            }
        }
        engine::Debug::LogWarning("OnResult: \"" + name + "\" has answered already; dropped \"" + data + "\"");
        return;
    }
    // Set before the action runs, so a message that arrives while the action is running cannot
    // start it a second time.
    answered_ = true;
    if (callback) {
        callback(data);
    } else {
        engine::Debug::LogWarning("OnResult: \"" + name + "\" has no action for \"" + data + "\"");
    }
    // A receiver kept alive this way is still used up: answered_ is not cleared, so it does not
    // run its action again.
    if (!autoDestroy) return;
    if (name.find("SDKLinkUI") != std::string::npos) {
        engine::Object::Destroy(this);  // the long-lived bridge object stays
    } else {
        engine::Object::Destroy(gameObject());
    }
}

OnStringResult* OnStringResult::Create(const std::string& name, std::function<void(const std::string&)> callback) {
    auto* receiver = MakeReceiver<OnStringResult>(name);
    // The action is attached after the component exists, so the name must not go to Java until the
    // factory has returned.
    receiver->callback = std::move(callback);
    return receiver;
}

std::string OnStringResult::createCallback(const std::string& tag, std::function<void(const std::string&)> callback) {
    std::string name = RequestName(tag + kResultInfix);
    Create(name, std::move(callback));
    return name;
}

std::string UTools_StringCallback::newInstance(const std::string& tag,
                                               std::function<void(const std::string&)> callback) {
    if (!callback) return "";
    std::string name = RequestName(tag + kResultInfix);
    MakeReceiver<UTools_StringCallback>(name)->callback = std::move(callback);
    return name;
}

std::string InterfaceCallbackCreator::createCallback(const std::string& tag,
                                                     std::function<void(const std::string&)> callback) {
    return UTools_StringCallback::newInstance(tag, std::move(callback));
}

OnShareResult* OnShareResult::Create(const std::string& name, std::function<void(bool)> callback) {
    auto* receiver = MakeReceiver<OnShareResult>(name);
    receiver->callback = std::move(callback);
    return receiver;
}

void OnShareResult::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

void OnShareResult::OnResult(std::string data) {
    if (answered_) {
        engine::Debug::LogWarning("OnShareResult: answered already; dropped \"" + data + "\"");
        return;
    }
    answered_ = true;
    int value = 0;
    auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), value);
    // Parsing stops at the first character that does not fit, so the end must be checked too:
    // "1abc" yields 1 but leaves text over and is read as 0. An empty text, " 1" and "+1" fail as
    // well.
    if (error != std::errc() || end != data.data() + data.size()) {
        engine::Debug::LogWarning("OnShareResult: \"" + data + "\" is not a number, read as 0");
        value = 0;
    }
    if (callback) callback(value == 1);
    // Takes the whole object whatever its name, so a share receiver needs an object of its own and
    // must not sit on a shared one.
    engine::Object::Destroy(gameObject());
}
