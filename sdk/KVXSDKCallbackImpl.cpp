/*
 * Passes the SDK core's callbacks on to the game's singletons and keeps no state of its own.
 * Instances are looked up at each call, so the callbacks may arrive before those objects exist: a
 * query then answers an empty text or 0, and a notification is dropped.
 */
#include "sdk/KVXSDKCallbackImpl.h"

#include "engine/core/Log.h"
#include "framework/UDataSupport.h"
#include "framework/UPanelManager.h"
#include "sdk/UPellary.h"
#include "sdk/URank.h"

void KVXSDKCallbackImpl::OnMailCountChanged(int32_t) {
    if (UPellary* pellary = UPellary::Instance()) pellary->GetNeverReadMailNum();
}

void KVXSDKCallbackImpl::OnGotServerData(const std::string& data, const std::optional<std::vector<GRewardItem>>&) {
    if (UPellary* pellary = UPellary::Instance()) {
        pellary->giveUserReward(data);
    } else {
        // Nothing is queued for a later grant, so the log keeps the reward's text when the
        // component is absent.
        engine::Debug::LogWarning("OnGotServerData: no SDK bridge component; reward not granted: " + data);
    }
}

std::string KVXSDKCallbackImpl::GetUserData() {
    UDataSupport* data = UDataSupport::Instance();
    return data ? data->GetPakcageData() : std::string();
}

int32_t KVXSDKCallbackImpl::GetMaxScore() { return URank::highestDistance(); }

int32_t KVXSDKCallbackImpl::GetGameLevel(bool isMax) {
    UDataSupport* data = UDataSupport::Instance();
    if (!data) return 0;
    return isMax ? data->PassedGameLevel() : data->CurrentGameLevel();
}

void KVXSDKCallbackImpl::ShowTips(const std::string& tip) {
    if (UPanelManager* panels = UPanelManager::Instance()) panels->ShowTips(tip);
}
