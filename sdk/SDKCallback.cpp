/*
 * Writes each message it receives to the log as a tag followed by the value, and touches no game
 * state. ShowTips uses the error log, the others the plain one, and OnGotServerData leaves its
 * item list out.
 */
#include "sdk/SDKCallback.h"

#include "engine/core/Log.h"

void DefaultSDKCallback::OnMailCountChanged(int32_t count) {
    engine::Debug::Log("OnMailCountChanged:" + std::to_string(count));
}

void DefaultSDKCallback::UseUIMode(int32_t modeId) { engine::Debug::Log("UseUIMode:" + std::to_string(modeId)); }

void DefaultSDKCallback::OnGotServerData(const std::string& data, const std::optional<std::vector<GRewardItem>>&) {
    engine::Debug::Log("OnGotServerData:" + data);
}

void DefaultSDKCallback::JumpPage(const std::string& data) { engine::Debug::Log("JumpPage:" + data); }

void DefaultSDKCallback::ShowTips(const std::string& tip) { engine::Debug::LogError("ShowTips:" + tip); }
