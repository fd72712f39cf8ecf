#pragma once
// USDKLinker: the owner of the publisher SDK bridge, a scene component on a kept object of the
// boot scene. When it is made it keeps its object across scene loads, becomes the instance and
// builds the bridge objects under its object ("SDKLinkUI" with UPellary, unless the scene has a
// UPellary already, and "JavaInterface"), then starts the bridge: UPellary::initSDK, which starts
// the SDK core (KVXSDK::Init) and the channel layer (USDKManager::Initialize). All of it runs
// inside the creation, before it returns.
//
// Instance is never null: the kept instance; else the scene's USDKLinker, which is kept and laid
// out; else, when the loaded scenes hold none (tests, tools), a process-wide default instance
// with the default field values that builds and starts nothing.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class USDKLinker : public engine::Component {
public:
    static USDKLinker& Instance();

    // Builds the bridge objects and starts the bridge, once per kept object.
    void CreateLayout();
    // The start calls: the store-call layer, the bridge (UPellary::initSDK), the pay configuration.
    void Init();

    // ---- settings of the scene object
    int32_t appId = 0;
    std::string testUIDPC;
    bool isGPGame = false;
    // Editor substitutes for answers only a device gives.
    bool mIsCTCardPC = false;
    bool mIsCMUserPC = false;
    bool mIsCUCardPC = false;
    bool mIsSpecialUserPC = false;
    bool mNeedShowSmallGiftPushPC = false;
    bool useTestPayConfirmPC = false;
    bool mIsMonthlyStatusPC = false;
    std::string testParamKey;
    std::string testParamValue;
    bool testInternetPC = true;
    // The distribution channel id; emptied at start on a device.
    std::string chanelId;

    // Set once the bridge objects are built.
    bool hasInited = false;

protected:
    void Awake() override;
};
