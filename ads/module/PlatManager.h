#pragma once
// PlatManager: the advert platform in use, chosen on first use: PlatEmpty in the editor
// (engine::Device::Platform() is Editor), PlatGP on a device. The same object afterwards, until
// the Process reset.
#include "ads/module/IPlat.h"

namespace ads {

class PlatManager {
public:
    static IPlat& CurrentPlat();
};

}  // namespace ads
