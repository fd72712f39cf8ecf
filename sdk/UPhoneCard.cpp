/*
 * Passes each card question to the store-call object held by the payment component, looked up anew
 * each time, and answers false when either is absent.
 */
#include "sdk/UPhoneCard.h"

#include "sdk/pay/UPayment.h"

namespace USDKUtils {
namespace {
const UPaymentSDK* StoreCalls() {
    UPayment* payment = UPayment::Instance();
    return payment ? payment->paySDK.get() : nullptr;
}
}  // namespace

bool UPhoneCard::IsCTCard() { return StoreCalls() && StoreCalls()->IsCTCard(); }
bool UPhoneCard::IsCMCard() { return StoreCalls() && StoreCalls()->IsCMCard(); }
bool UPhoneCard::IsCUCard() { return StoreCalls() && StoreCalls()->IsCUCard(); }

}  // namespace USDKUtils
