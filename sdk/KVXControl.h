#pragma once
// KVXSDKControl::KVXControl: the platform the SDK core runs for. Every service gets an editor
// implementation inside the editor and a device implementation elsewhere, chosen once on first use;
// the services themselves keep that choice next to their interfaces as they are built.
#include <cstdint>

namespace KVXSDKControl {

enum class UPlatType : int32_t { GP = 0, IOS = 1, CN = 2 };

class KVXControl {
public:
    // The store platform of this build: GP on every platform.
    static constexpr UPlatType mPlat = UPlatType::GP;
};

}  // namespace KVXSDKControl
