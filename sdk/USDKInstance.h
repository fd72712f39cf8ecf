#pragma once
// The channel SDK layer: USDKInstance, the base of the channel objects, its six channel classes
// (every override is empty on this build) and USDKFactory, which makes one by USDKType.
#include <cstdint>
#include <memory>

enum class USDKType : int32_t { None = 0, Qihoo = 1, Baidu = 2, PPS = 3, AnZhi = 4, Momo = 5, LeTV = 6 };

class USDKInstance {
public:
    virtual ~USDKInstance() = default;

    virtual void Init() {}
    virtual void Login() {}
    virtual void SwitchAccount() {}
    // The exit of the game's exit dialog: flushes the page logs and asks the user service to end
    // the game, once those services exist; logs the payment objects.
    virtual void ExitGame();
    virtual void OnGamePause() {}

    // No channel class has a Java class handle on this build; setting one does nothing.
    const void* mJavaClass() const { return nullptr; }
    void SetJavaClass(const void*) {}

    // The class's own type, for callers and tests that need to tell the channel objects apart.
    virtual USDKType Type() const { return USDKType::None; }
};

class UQihooSDKInstance : public USDKInstance {
public:
    void Init() override {}
    void Login() override {}
    USDKType Type() const override { return USDKType::Qihoo; }
};

class UBaiduSDKInstance : public USDKInstance {
public:
    void Init() override {}
    void OnGamePause() override {}
    USDKType Type() const override { return USDKType::Baidu; }
};

class UPPSSDKInstance : public USDKInstance {
public:
    void Login() override {}
    USDKType Type() const override { return USDKType::PPS; }
};

class UAnZhiSDKInstance : public USDKInstance {
public:
    void Init() override {}
    void Login() override {}
    USDKType Type() const override { return USDKType::AnZhi; }
};

class UMomoSDKInstance : public USDKInstance {
public:
    void Init() override {}
    void Login() override {}
    USDKType Type() const override { return USDKType::Momo; }
};

class ULeTVSdkInstance : public USDKInstance {
public:
    void Init() override {}
    void Login() override {}
    void SwitchAccount() override {}
    USDKType Type() const override { return USDKType::LeTV; }
};

class USDKFactory {
public:
    // A new channel object of the class type names; None and values outside the enumeration give
    // a plain USDKInstance.
    static std::unique_ptr<USDKInstance> CreateSDKInstance(USDKType type);
};
