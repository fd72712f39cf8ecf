/*
 * Forwards payment requests to the platform's store, after the checks that do not depend on which
 * store it is. A charge given by index is looked up first and then takes the same path as a charge
 * given by item, so both meet the country check. Questions about a single charge point are asked
 * as lists of one, and the answer is searched for that index.
 */
#include "sdk/pay/Payment.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/UNumberText.h"
#include "sdk/KVXControl.h"
#include "sdk/KVXSDK.h"

namespace KVXSDKPAY {
namespace {
// Fetched anew on each call and dereferenced at once, so the chooser must have a store to give.
IPayment& Impl() { return *KVXSDKControl::KVXControl::getPayImpl(); }

}  // namespace

void Payment::Init() { Impl().doInit(); }

void Payment::DoCharge(int chargeId, bool isBuyItem, int itemIdFor, int consumePath, BoolAction _callback) {
    auto item = U3DPayConfig::GetPayItem(chargeId);
    if (!item) {
        engine::Debug::LogError("DoCharge: charge point " + std::to_string(chargeId) +
                                " is not in the charge-point configuration; the purchase fails");
        if (_callback) _callback(false);
        return;
    }
    engine::Debug::Log(std::string(ChargeTypeName(item->mType)) + ", " + item->chargeName + ", " +
                       UNumberText::FormatFloat(item->chargeAmount) + ", " + item->chargeDesc);
    DoCharge(*item, isBuyItem, itemIdFor, consumePath, std::move(_callback));
}

void Payment::DoCharge(const GP_ChargeItem& item, bool isBuyItem, int itemIdFor, int consumePath, BoolAction _callback) {
    // canDoCharge is consulted only while the country check is switched on; with it off, the
    // purchase goes straight to the store.
    if (KVXSDK::checkChargeCountryBySDK && !KVXSDK::canDoCharge()) {
        engine::Debug::Log("不能触发计费");
        if (_callback) _callback(false);
        return;
    }
    Impl().DoCharge(item, isBuyItem, itemIdFor, consumePath, std::move(_callback));
}

void Payment::CheckMonthValidate(int chargeId, BoolAction _callback) {
    CheckMulMonthValidate({chargeId}, [chargeId, _callback](const std::vector<int>* ids) {
        if (!_callback) return;
        // For charge 7, an answer of 3 and 7 gives true; an answer of 3 alone, or no list at all,
        // gives false.
        _callback(ids && std::find(ids->begin(), ids->end(), chargeId) != ids->end());
    });
}

void Payment::CheckMulMonthValidate(const std::vector<int>& chargeIds, IdsAction _callback) {
    Impl().CheckMulMonthValidate(chargeIds, std::move(_callback));
}

std::string Payment::GetChargeDetailImmediate(const std::string& cid) { return Impl().GetChargeDetailImmediate(cid); }

void Payment::GetChargesDetail(const std::vector<int>& chargeIds, DetailsAction callback) {
    Impl().GetChargesDetail(chargeIds, std::move(callback));
}

void Payment::GetChargeDetail(int chargeId, std::function<void(const SkuDetails*)> callback) {
    if (!callback) return;
    GetChargesDetail({chargeId}, [chargeId, callback](const std::map<int, SkuDetails>* details) {
        const SkuDetails* found = nullptr;
        if (details) {
            auto it = details->find(chargeId);
            // This points into the store's map, so a callback that needs the detail after it
            // returns must copy it.
            if (it != details->end()) found = &it->second;
        }
        callback(found);
    });
}

void Payment::upgardeChargeTo(int newCid, int oldCid, int itemIdFor, int consumePath, BoolAction _callback) {
    Impl().upgardeChargeTo(newCid, oldCid, itemIdFor, consumePath, std::move(_callback));
}

}  // namespace KVXSDKPAY
