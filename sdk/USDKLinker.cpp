/*
 * Starts the publisher SDK bridge from one scene component and hands that component out to
 * callers. Awake or the first Instance call records the linker in shared state and runs
 * CreateLayout, which finds or makes the UPellary, UJavaInterface, UPayment and UPaymentSDK
 * components and then calls Init. Both entries may reach the same linker, so hasInited lets the
 * build run once. The linker is recorded before the build, so Instance calls made during the start
 * get it back at once.
 */
#include "sdk/USDKLinker.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "sdk/UPellary.h"
#include "sdk/pay/UPayment.h"
#include "sdk/pay/UPaymentConfigManager.h"

ENGINE_REGISTER(USDKLinker, engine::Component) {
    type.Field("appId", &USDKLinker::appId);
    type.Field("testUIDPC", &USDKLinker::testUIDPC);
    type.Field("isGPGame", &USDKLinker::isGPGame);
    type.Field("mIsCTCardPC", &USDKLinker::mIsCTCardPC);
    type.Field("mIsCMUserPC", &USDKLinker::mIsCMUserPC);
    type.Field("mIsCUCardPC", &USDKLinker::mIsCUCardPC);
    type.Field("mIsSpecialUserPC", &USDKLinker::mIsSpecialUserPC);
    type.Field("mNeedShowSmallGiftPushPC", &USDKLinker::mNeedShowSmallGiftPushPC);
    type.Field("useTestPayConfirmPC", &USDKLinker::useTestPayConfirmPC);
    type.Field("mIsMonthlyStatusPC", &USDKLinker::mIsMonthlyStatusPC);
    type.Field("testParamKey", &USDKLinker::testParamKey);
    type.Field("testParamValue", &USDKLinker::testParamValue);
    type.Field("testInternetPC", &USDKLinker::testInternetPC);
    type.Field("chanelId", &USDKLinker::chanelId);
}

namespace {

struct Shared {
    engine::Ref<USDKLinker> instance;
    std::unique_ptr<USDKLinker> fallback;  // on no object; never laid out
};

// Never freed, so the default instance does not outlive the engine at exit.
Shared& S() {
    static Shared* shared = new Shared;
    return *shared;
}

// Drops both, so the next Instance call searches the scenes again. A reference taken earlier to
// the default instance must not be used after this.
ENGINE_ON_RESET(USDKLinker) {
    S().instance.Reset();
    S().fallback.reset();
}

// Looks at direct children only, not deeper, and gives the first match or null.
engine::GameObject* ChildNamed(engine::GameObject* parent, const std::string& name) {
    for (const auto& child : parent->children())
        if (child->name() == name) return child.get();
    return nullptr;
}

}  // namespace

USDKLinker& USDKLinker::Instance() {
    Shared& s = S();
    if (USDKLinker* kept = s.instance.get(); engine::IsAlive(kept)) return *kept;
    if (USDKLinker* found = engine::FindObjectOfType<USDKLinker>(); engine::IsAlive(found)) {
        s.instance = found;
        found->CreateLayout();
        return *found;
    }
    // Once made, the default instance stays until the reset even if a scene linker turns up later,
    // so references to it hold. Later calls then return the scene's linker instead.
    if (!s.fallback) s.fallback = std::make_unique<USDKLinker>();
    return *s.fallback;
}

void USDKLinker::Awake() {
    if (USDKLinker* kept = S().instance.get(); engine::IsAlive(kept) && kept != this) {
        // One bridge per run: a second linker (a boot scene loaded again) starts nothing.
        engine::Debug::LogWarning("USDKLinker: an instance exists already; this one builds nothing");
        return;
    }
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    S().instance = this;
    CreateLayout();
}

void USDKLinker::CreateLayout() {
    // The engine has no edit mode: the application is always playing.
    constexpr bool isPlaying = true;
    engine::Debug::Log(std::string("CreateLayout: ") + (hasInited ? "True" : "False") + ", " +
                       (isPlaying ? "True" : "False"));
    if (hasInited) return;
    if (!gameObject()) {
        engine::Debug::LogError("USDKLinker.CreateLayout: not on a scene object; nothing built");
        return;
    }
    // Set before the building, so a call that comes back here from AddComponent or Init returns at
    // the check above.
    hasInited = true;

    if (UPellary* existing = engine::FindObjectOfType<UPellary>(true)) {
        // An instance set earlier wins over the one found.
        if (!UPellary::Instance()) UPellary::SetInstance(existing);
    } else {
        engine::GameObject* ui = engine::GameObject::Create("SDKLinkUI", transform());
        UPellary::SetInstance(ui->AddComponent<UPellary>());
    }
    engine::GameObject* java = engine::GameObject::Find("JavaInterface");
    // This object's own children are tried only after Find gives null, and a new object is made
    // only when both lookups fail.
    if (!java) java = ChildNamed(gameObject(), "JavaInterface");
    if (!java) java = engine::GameObject::Create("JavaInterface", transform());
    if (!engine::FindObjectOfType<UJavaInterface>(true)) java->AddComponent<UJavaInterface>();
    if (!engine::FindObjectOfType<UPayment>(true)) UPayment::SetInstance(java->AddComponent<UPayment>());
    UPaymentSDK* paySDK = engine::FindObjectOfType<UPaymentSDK>(true);
    if (!paySDK) paySDK = java->AddComponent<UPaymentSDK>();
    // Fills paySDK only when it is empty, and must come before Init, which starts the payment SDK
    // through this field.
    if (UPayment* payment = UPayment::Instance(); payment && !payment->paySDK.get()) payment->paySDK = paySDK;

    if (isPlaying) Init();
}

void USDKLinker::Init() {
    // The payment SDK starts first, and does so even when the UPellary check below ends the
    // method; the pay configuration is then not initialized here.
    if (UPayment* payment = UPayment::Instance(); payment && payment->paySDK.get()) payment->paySDK->initPaymentSDK();
    UPellary* pellary = UPellary::Instance();
    if (!pellary) {
        engine::Debug::LogError("USDKLinker.Init: no UPellary; the SDK bridge is not started");
        return;
    }
    pellary->initSDK();
    USDKUtils::UPaymentConfigManager::Initialize();
}
