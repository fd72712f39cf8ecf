#pragma once
// SDKLinkUI: the long-lived receiver of the account SDK's messages to "SDKLinkUI" that are not the
// bridge component's own. On a device the SDK start makes an object "SDKLinkUI" with it, after
// the bridge component's object of the same name: a message to that name reaches the first object
// that takes its method, so the bridge component's messages (rewards, reductions, dialogs, result
// receivers) go there and the ones below come here.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SDKCallbackInf;

class SDKLinkUI : public engine::Component {
public:
    static constexpr const char* kObjectName = "SDKLinkUI";

    // The kept instance, else the scene's SDKLinkUI (then kept); null when there is none.
    static SDKLinkUI* Instance();

    // The receiver of "JavaCallback11" (the user wrapper's), taken on first use and kept.
    SDKCallbackInf* inf();

    // ---- messages
    void giveUserReward(const std::string& data);
    void AddItem(const std::string& data);
    void reduceUserItems(const std::string& value);
    // Reads the unread-mail count and reports it to the core's callback object; `s` is ignored.
    void getNeverReadMailNum(const std::string& s);
    void OnUploadRankScoreResultReceiver(const std::string& s);
    void OnGetRankDataResultReceiver(const std::string& s);
    // Store orders the device could not deliver: to the core's order listeners, or kept for them.
    void KVXMissionOrders(const std::string& order);
    // The player refused the storage permission: the core's listeners hear it now, or the first
    // one to subscribe later does.
    void RefuseStoragePermission(const std::string& s);

    // Set by the account SDK's rank requests; kept for later messages.
    std::function<void(const std::string&)> uploadRankCB;
    std::function<void(const std::string&)> getRanksDataCB;

protected:
    void Awake() override;

private:
    engine::Ref<SDKCallbackInf> _inf;
};
