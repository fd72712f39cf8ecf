/*
 * Ends the game through whichever service can do so, and makes the channel object for a given
 * type. The base class alone does the exit work, which the channel classes inherit unchanged.
 */
#include "sdk/USDKInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/IUser.h"
#include "sdk/KVXSDK.h"
#include "sdk/ULogPageManager.h"
#include "sdk/pay/UPayment.h"

void USDKInstance::ExitGame() {
    // The page logs are flushed first, since the exit calls below may end the process.
    ULogPageManager::Instance().Flush();
    UPayment* payment = UPayment::Instance();
    UPaymentSDK* paySDK = payment ? payment->paySDK.get() : nullptr;
    engine::Debug::LogError(std::string("UPayment.Instance=") + (payment ? payment->gameObject()->name() : "null"));
    engine::Debug::LogError(std::string("UPayment.Instance.paySDK=") + (paySDK ? paySDK->gameObject()->name() : "null"));
    // The payment object has priority and the user service is asked only without it, so just one
    // exit is requested; with neither, the game goes on.
    if (paySDK) {
        paySDK->exitGame();
    } else if (KVXSDK::user()) {
        KVXSDKControl::KVXControl::getUserImpl()->exitGame();
    }
}

std::unique_ptr<USDKInstance> USDKFactory::CreateSDKInstance(USDKType type) {
    switch (type) {
        case USDKType::Qihoo: return std::make_unique<UQihooSDKInstance>();
        case USDKType::Baidu: return std::make_unique<UBaiduSDKInstance>();
        case USDKType::PPS: return std::make_unique<UPPSSDKInstance>();
        case USDKType::AnZhi: return std::make_unique<UAnZhiSDKInstance>();
        case USDKType::Momo: return std::make_unique<UMomoSDKInstance>();
        case USDKType::LeTV: return std::make_unique<ULeTVSdkInstance>();
        // None and values outside the enumeration leave the switch for the plain object below, so
        // the result is never null.
        case USDKType::None: break;
    }
    return std::make_unique<USDKInstance>();
}
