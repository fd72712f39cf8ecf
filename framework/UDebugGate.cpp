#include "framework/UDebugGate.h"

#include "engine/core/Time.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"

bool UDebugGate::IsTestChannel() { return engine::BuildSettings::GetBool("test_channel", false); }
bool UDebugGate::IsDebugBuild() { return engine::BuildSettings::GetBool("debug", false); }
bool UDebugGate::IsEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }
bool UDebugGate::CanChangeGameSpeed() { return IsEditor() || IsTestChannel() || IsDebugBuild(); }

void UDebugGate::SetGameSpeed(float speed) {
    if (CanChangeGameSpeed()) engine::Time::SetTimeScale(speed);
}
