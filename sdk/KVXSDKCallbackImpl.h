#pragma once
// KVXSDKCallbackImpl: the game's callback object, handed to the SDK core by the bridge's start.
// Mail changes re-read the unread count, server rewards go to the bridge component's granting,
// the queries answer from the game data, the best distance and the highest passed level, tips
// show as toasts. Main thread only (the query proxy reads it through its snapshot).
#include "sdk/SDKCallback.h"

class KVXSDKCallbackImpl : public SDKCallback {
public:
    // `count` is not used: the count is read again from the account SDK.
    void OnMailCountChanged(int32_t count) override;
    void UseUIMode(int32_t) override {}
    // `items` is not used: the bridge component grants from the text.
    void OnGotServerData(const std::string& data, const std::optional<std::vector<GRewardItem>>& items) override;
    std::string GetUserData() override;
    void JumpPage(const std::string&) override {}
    int32_t GetMaxScore() override;
    int32_t GetGameLevel(bool isMax) override;
    void ShowTips(const std::string& tip) override;
};
