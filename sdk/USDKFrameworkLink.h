#pragma once
// USDKFrameworkLink: fills the framework's SDK links (framework/FrameworkLinks.h) with the SDK
// bridge's own calls. Runs from a static initialiser, so every program linking the bridge is
// wired; Fill may be called again to restore the links after a test replaced one.
class USDKFrameworkLink {
public:
    static void Fill();
};
