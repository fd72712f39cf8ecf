/*
 * Answers each question afresh from the channel, build setting or platform, and lets only the
 * first two unlock a change of time scale.
 */
#include "framework/UDebugGate.h"

#include "engine/core/Time.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "framework/FrameworkLinks.h"

bool UDebugGate::IsTestChannel() { return FrameworkLinks::IsTestChannel(); }
// A missing setting counts as false.
bool UDebugGate::IsDebugBuild() { return engine::BuildSettings::GetBool("developer", false); }
bool UDebugGate::IsEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }
bool UDebugGate::IsDeveloperBuild() { return IsTestChannel() || IsDebugBuild(); }

void UDebugGate::SetGameSpeed(float speed) {
    if (CanChangeGameSpeed()) engine::Time::SetTimeScale(speed);
}
