#include "sdk/USDKInstance.h"

#include "engine/core/Log.h"

void USDKInstance::ExitGame() {
    // The page-log stack is flushed here once the page logs keep one; the payment objects and the
    // user service's exit join with the payment and user services.
    engine::Debug::LogError("UPayment.Instance=");
    engine::Debug::LogError("UPayment.Instance.paySDK=");
}

std::unique_ptr<USDKInstance> USDKFactory::CreateSDKInstance(USDKType type) {
    switch (type) {
        case USDKType::Qihoo: return std::make_unique<UQihooSDKInstance>();
        case USDKType::Baidu: return std::make_unique<UBaiduSDKInstance>();
        case USDKType::PPS: return std::make_unique<UPPSSDKInstance>();
        case USDKType::AnZhi: return std::make_unique<UAnZhiSDKInstance>();
        case USDKType::Momo: return std::make_unique<UMomoSDKInstance>();
        case USDKType::LeTV: return std::make_unique<ULeTVSdkInstance>();
        case USDKType::None: break;
    }
    return std::make_unique<USDKInstance>();
}
