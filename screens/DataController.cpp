/*
 * Sets up what the whole run needs and supplies the payment question. Awake makes the object
 * outlast scene changes, and Start hands ConfirmPay to the SDK bridge as a plain function.
 * ConfirmPay is static and uses no member, so it does not depend on the instance.
 */
#include "screens/DataController.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "framework/UConstants.h"
#include "framework/ULanguageManager.h"
#include "kit/ConfirmUI.h"
#include "screens/LogCheck.h"
#include "sdk/SDKSupport.h"

// The static reference is cleared on a reset so that it does not carry over to the next start.
ENGINE_ON_RESET(DataController) { DataController::instance.Reset(); }

void DataController::Awake() {
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    engine::Input::SetMultiTouchEnabled(false);
}

// Start runs after every boot object's Awake, so the SDK bridge knows the channel that decides a
// developer build when the log gesture is made.
void DataController::Start() {
    SDKSupport::initSDK(&DataController::ConfirmPay);
    LogCheck::Create();
}

void DataController::ConfirmPay(int itemId, int count, int chargeId, float moeny, const std::string& message,
                                std::function<void(bool)> callback) {
    (void)count;
    (void)chargeId;
    (void)moeny;
    // Any item other than the diamond is treated as coins, both in the cancel label and in the
    // last argument of the dialog.
    const bool diamond = itemId == UConstants::DIAMOND_ID;
    const std::string cancel = ULanguageManager::GetString("Free") + ULanguageManager::GetString(diamond ? "diamond" : "coin");
    ConfirmUI::Show(ULanguageManager::GetString("Hint"), message, "", ULanguageManager::GetString("OK"), cancel,
                    [callback = std::move(callback)](bool isOk) {
                        // The callback is moved into the handler because the answer can come after
                        // ConfirmPay has returned. An empty one is skipped and the dialog still
                        // hides.
                        if (callback) callback(isOk);
                        ConfirmUI::Hide();
                    },
                    false, false, -1000, diamond ? 1 : 2);
}

ENGINE_REGISTER(DataController, engine::Component) {}
