#pragma once
// KVXSDKControl::KVXControl: the platform the SDK core runs for. Every service gets an editor
// implementation inside the editor and a device implementation elsewhere, chosen once on first use;
// the services themselves keep that choice next to their interfaces as they are built.
#include <cstdint>
#include <functional>
#include <memory>

namespace KVXSDKPUSH {
class IPush;
}

namespace KVXSDKUSER {
class IUser;
}

namespace KVXSDKPAY {
class IPayment;
}

namespace KVXSDKLOG {
class ILog;
}

namespace KVXSDKANALY {
class IAnaly;
}

namespace KVXSDKControl {

enum class UPlatType : int32_t { GP = 0, IOS = 1, CN = 2 };

class KVXControl {
public:
    // The store platform of this build: GP on every platform.
    static constexpr UPlatType mPlat = UPlatType::GP;
    // "GP", "IOS" or "CN".
    static const char* PlatName();

    // ---- promotion and push platform
    // The editor and device implementations, registered by the advert room from a static
    // initialiser; wiring, kept across resets.
    struct PushFactories {
        std::function<std::unique_ptr<KVXSDKPUSH::IPush>()> editor;
        std::function<std::unique_ptr<KVXSDKPUSH::IPush>()> device;
    };
    static PushFactories& RegisteredPushFactories();
    // The platform's implementation, chosen on first use (the editor one when the engine runs as
    // the editor, else the device one) and kept until the next reset; null when the advert room
    // registered none for this platform.
    static KVXSDKPUSH::IPush* getPushImpl();

    // ---- account (user) platform
    // User_Editor when the engine runs as the editor, else User_GP; chosen on first use and kept
    // until the next reset.
    static KVXSDKUSER::IUser* getUserImpl();
    // Replaces the chosen implementation (a scripted platform in tests; null chooses anew).
    static void SetUserImpl(std::unique_ptr<KVXSDKUSER::IUser> user);

    // ---- store and log platforms: the editor's inside the editor, else the device's (Payment_GP,
    // Log_GP); chosen on first use and kept until the next reset.
    static KVXSDKPAY::IPayment* getPayImpl();
    static KVXSDKLOG::ILog* getLogImpl();

    // ---- analytics platform: Analy_Editor inside the editor, else Analy_GP; chosen on first use
    // and kept until the next reset.
    static KVXSDKANALY::IAnaly* getAnalyImpl();
};

}  // namespace KVXSDKControl
