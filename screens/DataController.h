#pragma once
// DataController: the kept controller of the boot scene. It lives for the whole run, turns
// multi-touch off and, on its first frame, hands the SDK bridge the dialog that asks the player to
// confirm a payment in coins or diamonds (ConfirmPay) and, in a developer build, makes the kept
// log gesture object (LogCheck).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DataController : public engine::Component {
public:
    static inline engine::Ref<DataController> instance;

    // The confirmation dialog: ConfirmUI with the message, OK, and the free-currency label; its
    // answer goes to callback, then the dialog hides. count, chargeId and moeny are not used.
    static void ConfirmPay(int itemId, int count, int chargeId, float moeny, const std::string& message,
                           std::function<void(bool)> callback);

protected:
    void Awake() override;
    void Start() override;
};
