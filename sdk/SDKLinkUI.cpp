/*
 * Receives messages by name and passes them to whoever handles them: rewards and reductions to the
 * SDKCallbackInf receiver, the mail count to the core's callback object, rank results to the
 * stored functions, and orders and permission refusals to KVXSDK. One living instance is
 * remembered in Kept, set by Awake or by a search in Instance. Where a receiver, callback or
 * function is missing, the message is dropped silently.
 */
#include "sdk/SDKLinkUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/core/TypeRegistry.h"
#include "sdk/KVXSDK.h"
#include "sdk/SDKCallback.h"
#include "sdk/SDKCallbackInf.h"
#include "sdk/UPellary.h"

ENGINE_REGISTER(SDKLinkUI, engine::Component) {
    type.Method("giveUserReward", &SDKLinkUI::giveUserReward);
    type.Method("AddItem", &SDKLinkUI::AddItem);
    type.Method("reduceUserItems", &SDKLinkUI::reduceUserItems);
    type.Method("getNeverReadMailNum", &SDKLinkUI::getNeverReadMailNum);
    type.Method("OnUploadRankScoreResultReceiver", &SDKLinkUI::OnUploadRankScoreResultReceiver);
    type.Method("OnGetRankDataResultReceiver", &SDKLinkUI::OnGetRankDataResultReceiver);
    type.Method("RefuseStoragePermission", &SDKLinkUI::RefuseStoragePermission);
    type.Method("KVXMissionOrders", &SDKLinkUI::KVXMissionOrders);
}

namespace {
engine::Ref<SDKLinkUI>& Kept() {
    static engine::Ref<SDKLinkUI> kept;
    return kept;
}
ENGINE_ON_RESET(SDKLinkUI) { Kept().Reset(); }
}  // namespace

// A destroyed instance is forgotten before the search, so a later call can pick up a replacement;
// if the search finds none, null is returned and the next call searches again.
SDKLinkUI* SDKLinkUI::Instance() {
    if (!engine::IsAlive(Kept().get())) {
        Kept().Reset();
        if (SDKLinkUI* found = engine::FindObjectOfType<SDKLinkUI>(); engine::IsAlive(found)) Kept() = found;
    }
    return Kept().get();
}

void SDKLinkUI::Awake() {
    // Messages are addressed by object name, so the object must bear this name whatever it was
    // called before.
    if (gameObject()->name() != kObjectName) gameObject()->SetName(kObjectName);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // The first living instance stays the kept one; a second still gets the name and survives
    // scene loads but does not take its place.
    if (!engine::IsAlive(Kept().get())) Kept() = this;
}

SDKCallbackInf* SDKLinkUI::inf() {
    // While there is no user wrapper or it has no receiver yet, nothing is kept and the next
    // message asks again.
    if (!_inf.get()) {
        if (KVXSDKUSER::User* user = KVXSDK::user()) _inf = user->getInf();
    }
    return _inf.get();
}

void SDKLinkUI::giveUserReward(const std::string& data) {
    if (SDKCallbackInf* receiver = inf()) receiver->giveUserReward(data);
}

void SDKLinkUI::AddItem(const std::string& data) { giveUserReward(data); }

void SDKLinkUI::reduceUserItems(const std::string& value) {
    if (SDKCallbackInf* receiver = inf()) receiver->reduceUserItems(value);
}

void SDKLinkUI::getNeverReadMailNum(const std::string&) {
    KVXSDKUSER::User* user = KVXSDK::user();
    // Without a user wrapper the callback is still told, with a count of 0.
    int32_t count = user ? user->getNeverReadMailNum() : 0;
    if (SDKCallback* callback = KVXSDK::mInf()) callback->OnMailCountChanged(count);
}

void SDKLinkUI::OnUploadRankScoreResultReceiver(const std::string& s) {
    // Calls a copy, so the function may replace or clear uploadRankCB while it runs without
    // destroying itself.
    if (auto cb = uploadRankCB) cb(s);
}

void SDKLinkUI::OnGetRankDataResultReceiver(const std::string& s) {
    if (auto cb = getRanksDataCB) cb(s);
}

void SDKLinkUI::KVXMissionOrders(const std::string& order) {
    engine::Debug::LogError("KVXMissionOrders>>>>" + order);
    if (order.empty()) return;
    KVXSDK::OnKVXMissOrder(order);
}

void SDKLinkUI::RefuseStoragePermission(const std::string&) {
    // The count is logged before the listeners run, so 0 here means nobody was subscribed when the
    // refusal arrived.
    engine::Debug::LogError("RefuseStoragePermission>>>>" + std::to_string(KVXSDK::RefuseStoragePermissionListenerCount()));
    KVXSDK::OnRefuseStoragePermission();
}
