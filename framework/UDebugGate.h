#pragma once
// UDebugGate: whether the developer views may change the game speed: only on the editor
// platform, on test channels or in debug builds. In a release build on a normal channel their
// speed buttons and gestures leave the speed as it is.
class UDebugGate {
public:
    // Stands in for the SDK facade's channel test (USDKUtils::UChannelID::IsTestChannel), which
    // does not exist yet: the build setting "test_channel". Redirect here once it does.
    static bool IsTestChannel();
    // The build setting "debug".
    static bool IsDebugBuild();
    static bool IsEditor();
    static bool CanChangeGameSpeed();
    // Sets the time scale when CanChangeGameSpeed(); otherwise nothing.
    static void SetGameSpeed(float speed);
};
