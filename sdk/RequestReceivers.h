#pragma once
// Per-request receivers: the Java side answers an asynchronous request with one message
// (object name, "OnResult", text). The bridge makes a small receiver object per request, hands its
// name to Java, and the receiver passes the answer to the requester's action and removes itself.
//
//   OnStringResult         text answer; the account services and the advert readiness queries
//   UTools_StringCallback  text answer; the arena
//   OnShareResult          share answer: "1" is true, anything else false
//
// Each receiver's object survives scene loads. Names carrying ticks (RequestName) keep concurrent
// requests apart. A receiver answers at most once: a second message that reaches it before the
// end-of-frame removal is dropped with a warning. An absent action is logged, not called.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

// prefix + the clock's ticks (100 ns since 0001-01-01), never the same twice in a run.
std::string RequestName(const std::string& prefix);

// A text receiver's removal after its answer: on an object whose name contains "SDKLinkUI" only
// the component goes, otherwise the whole object.
class StringReceiver : public engine::Component {
public:
    static constexpr const char* METHOD = "OnResult";

    std::function<void(const std::string&)> callback;
    bool autoDestroy = true;

    void OnResult(std::string data);

protected:
    void Awake() override;

private:
    bool answered_ = false;
};

class OnStringResult : public StringReceiver {
public:
    // A new object named tag + "_Result_Callback_" + ticks with a receiver for `callback` (which
    // is not checked); returns the object's name for the Java side.
    static std::string createCallback(const std::string& tag, std::function<void(const std::string&)> callback);
    // A new object named `name` with a receiver for `callback`.
    static OnStringResult* Create(const std::string& name, std::function<void(const std::string&)> callback);
};

class UTools_StringCallback : public StringReceiver {
public:
    // As OnStringResult::createCallback; without a callback it returns "" and creates nothing.
    static std::string newInstance(const std::string& tag, std::function<void(const std::string&)> callback);
};

class InterfaceCallbackCreator {
public:
    // The same as UTools_StringCallback::newInstance.
    static std::string createCallback(const std::string& tag, std::function<void(const std::string&)> callback);
};

class OnShareResult : public engine::Component {
public:
    std::function<void(bool)> callback;

    // A new object named `name` with a share receiver.
    static OnShareResult* Create(const std::string& name, std::function<void(bool)> callback);

    // The answer read as an integer (0 when it is not one); the action gets value == 1.
    void OnResult(std::string data);

protected:
    void Awake() override;

private:
    bool answered_ = false;
};
