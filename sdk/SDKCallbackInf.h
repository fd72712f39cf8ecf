#pragma once
// SDKCallbackInf: the receiver component on the kept object "JavaCallback11", to which the account
// SDK sends its messages. For now it only holds the core's callback object; its messages come with
// the services that send them.
#include "engine/core/Component.h"

class SDKCallback;

class SDKCallbackInf : public engine::Component {
public:
    static constexpr const char* kObjectName = "JavaCallback11";

    // The core's callback object (KVXSDK::mInf), set when the account SDK starts; owned by the core.
    SDKCallback* callback = nullptr;

protected:
    void Awake() override;
};
