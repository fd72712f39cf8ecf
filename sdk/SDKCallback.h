#pragma once
// SDKCallback: the game's callback object handed to the SDK core at start (KVXSDK::Init). The
// core keeps the first one for the whole run. The callbacks the publisher's answers reach are
// added here as the services that send them are built; DefaultSDKCallback is the object the core
// keeps when the game hands it none, and answers nothing.
class SDKCallback {
public:
    virtual ~SDKCallback() = default;
};

class DefaultSDKCallback : public SDKCallback {};
