#pragma once
// USDKManager: the channel SDK manager, a scene component on a kept object. Instance is never
// null: the kept one, else the scene's, else a new kept object "SDKManager" carrying a new one.
// scriptDefineSymbol is the build's channel symbol ("" when none, "ios" on iOS builds), set on
// the object.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "sdk/USDKInstance.h"
#include "sdk/USDKUtils.h"

class USDKManager : public engine::Component {
public:
    static USDKManager& Instance();

    // Makes the channel object of scriptDefineSymbol (matched in lower case; anything outside the
    // channel table gives the plain object and channel 默认) and records the channel in
    // USDKUtils::curChannel; on a device it then runs the object's Init. The channel object is made
    // once: a later call logs and keeps it.
    void Initialize();
    // The build symbol of a channel ("Qihoo", "Baidu", ...), "" for any other value.
    static std::string GetChannelSymbol(USDKUtils::UGameChannel channel);

    std::unique_ptr<USDKInstance> sdkInstance;
    std::string scriptDefineSymbol;
    bool lowDevice = false;

protected:
    // A second manager removes itself; the first keeps its object across scene loads.
    void Awake() override;
};
