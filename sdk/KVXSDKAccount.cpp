// KVXSDK's account pages and services: forwards to the user wrapper.
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Resources.h"
#include "sdk/KVXSDK.h"

namespace {

// Fetched again on each call instead of being kept, because the start and SetInitialised can put
// another wrapper in place or leave none.
KVXSDKUSER::User* User() { return KVXSDK::user(); }

}  // namespace

void KVXSDK::showComplaintDialog() {
    if (auto* user = User()) user->showActivityDialog();
}

void KVXSDK::jumpToGP() {
    if (auto* user = User()) user->jumpToGP();
}

bool KVXSDK::getActivityPage() { return User() && User()->getActivityPage(); }

void KVXSDK::showGoogleReviewPage() {
    if (auto* user = User()) user->showGoogleReviewPage();
}

void KVXSDK::SetParamJson(int32_t score, int32_t chargeToday, int32_t chargeTotal, int32_t levelMax,
                          const std::string& itemStr) {
    if (auto* user = User()) user->SetParamJson(score, chargeToday, chargeTotal, levelMax, itemStr);
}

std::string KVXSDK::getLanguage() { return User() ? User()->getLanguage() : std::string(); }

void KVXSDK::showToast(const std::string& message) {
    // Logged ahead of the guard, so a toast asked for before the start still leaves its text in
    // the log.
    engine::Debug::LogError("ShowToast: " + message + ", " + (User() ? "User" : "null"));
    if (auto* user = User()) user->showToast(message);
}

void KVXSDK::showTestToast(const std::string& message) {
    if (auto* user = User()) user->showTestToast(message);
}

void KVXSDK::requestPermission(const std::string& name) {
    if (auto* user = User()) user->requestPermission(name);
}

void KVXSDK::checkObbStoragePermission(const std::string& testRes, const std::string& tips) {
    // Holds its own copy of the name, since the listener below outlives this call, and tests the
    // resource again each time it runs.
    auto missing = [testRes] { return !engine::Resources::Exists(testRes); };
    // This check only logs; the listener is registered whatever it finds.
    if (engine::Device::Platform() == engine::RuntimePlatform::Editor && missing()) {
        engine::Debug::LogError("资源加载失败， 请确认checkObbStoragePermission接口传的testRes资源存在[" + testRes + "]");
    }
    // If a refusal has already arrived, the listener runs inside this call, so the dialog can open
    // before the method returns.
    AddOnRefuseStoragePermissionEvent([missing, tips] {
        engine::Debug::Log("OnRefuseStoragePermissionEvent...");
        if (!missing()) return;
        // The wrapper is looked up when the refusal comes, so one made after this registration
        // still shows the dialog.
        if (auto* user = User()) user->showTipsDialog(tips);
    });
}
