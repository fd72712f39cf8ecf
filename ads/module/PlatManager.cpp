/*
 * Keeps the platform object in one static unique_ptr, built by the first CurrentPlat() call and
 * emptied on reset; callers should ask again after a reset, because a reference taken before it no
 * longer holds.
 */
#include "ads/module/PlatManager.h"

#include <memory>

#include "ads/module/PlatEmpty.h"
#include "ads/module/PlatGP.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"

namespace ads {
namespace {

std::unique_ptr<IPlat>& _impl() {
    static std::unique_ptr<IPlat> impl;
    return impl;
}

}  // namespace

IPlat& PlatManager::CurrentPlat() {
    auto& impl = _impl();
    if (!impl) {
        if (engine::Device::Platform() == engine::RuntimePlatform::Editor) impl = std::make_unique<PlatEmpty>();
        else impl = std::make_unique<PlatGP>();
    }
    return *impl;
}

ENGINE_ON_RESET(AdsPlatManager) { _impl().reset(); }

}  // namespace ads
