#pragma once
// UDebugGate: whether developer aids open (the speed controls of the developer views, the level's
// developer win). Only in a developer build: a test channel, or the build setting "developer"
// (debug builds set it). The desktop game runs as the editor platform and players use it, so the
// editor platform alone opens nothing. Elsewhere the speed buttons and gestures leave the speed as
// it is.
class UDebugGate {
public:
    // The SDK bridge's channel test (USDKUtils::UChannelID::IsTestChannel, through FrameworkLinks).
    static bool IsTestChannel();
    // The build setting "developer".
    static bool IsDebugBuild();
    static bool IsEditor();
    // A test channel or a developer build.
    static bool IsDeveloperBuild();
    static bool CanChangeGameSpeed() { return IsDeveloperBuild(); }
    // Sets the time scale when CanChangeGameSpeed(); otherwise nothing.
    static void SetGameSpeed(float speed);
};
