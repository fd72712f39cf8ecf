#pragma once
// SDKCallback: the game's callback object handed to the SDK core at start (KVXSDK::Init), through
// which the Java side's messages (SDKCallbackInf) and queries (SDKGetterInf) reach the game. The
// core keeps the first one for the whole run: KVXSDKCallbackImpl on this game; DefaultSDKCallback
// when the core is started without one, which only logs and answers fixed values.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/GRewardItem.h"

class SDKCallback {
public:
    virtual ~SDKCallback() = default;

    virtual void OnMailCountChanged(int32_t count) = 0;
    virtual void UseUIMode(int32_t modeId) = 0;
    // `items` is absent when the message had no list of entries.
    virtual void OnGotServerData(const std::string& data, const std::optional<std::vector<GRewardItem>>& items) = 0;
    virtual std::string GetUserData() = 0;
    virtual void JumpPage(const std::string& data) = 0;
    virtual int32_t GetMaxScore() = 0;
    virtual int32_t GetGameLevel(bool isMax) = 0;
    virtual void ShowTips(const std::string& tip) = 0;
};

class DefaultSDKCallback : public SDKCallback {
public:
    void OnMailCountChanged(int32_t count) override;
    void UseUIMode(int32_t modeId) override;
    void OnGotServerData(const std::string& data, const std::optional<std::vector<GRewardItem>>& items) override;
    std::string GetUserData() override { return ""; }
    void JumpPage(const std::string& data) override;
    int32_t GetMaxScore() override { return 1; }
    int32_t GetGameLevel(bool) override { return 1; }
    void ShowTips(const std::string& tip) override;
};
