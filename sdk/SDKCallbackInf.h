#pragma once
// SDKCallbackInf: the receiver component on the kept object "JavaCallback11", to which the account
// SDK sends its messages; each writes "SDKCallbackInf " + its tag and the text to the error log
// (PrintLog) and hands the message to the core's callback object, when there is one.
//
// Malformed texts never stop the game: a count or mode that is no integer is logged and dropped,
// a reduction that is not "itemId_count" is logged and dropped.
#include <string>

#include "engine/core/Component.h"

class SDKCallback;

class SDKCallbackInf : public engine::Component {
public:
    static constexpr const char* kObjectName = "JavaCallback11";

    // The core's callback object (KVXSDK::mInf), set when the account SDK starts; owned by the core.
    SDKCallback* callback = nullptr;

    // ---- messages
    void onMailCountChanged(const std::string& s);
    // {"status", "data": ["typeId_itemId_count", ...]}: status "0" gives nothing; without a "data"
    // list the callback hears the text with no list, otherwise with the entries in order.
    void giveUserReward(const std::string& data);
    // "itemId_count": the callback hears the text with one item of type 消耗物品.
    void reduceUserItems(const std::string& s);
    // {"method", "param"}: only logged.
    void commonMethod(const std::string& json);
    // The package list of server parameters, handed to the SDK core.
    void onGotPackListData(const std::string& data);
    // A redeem result: empty, no object or status "0" shows "Invalid Code"; else giveUserReward.
    void onGotCDKey(const std::string& data);
    void jumpPage(const std::string& s);
    void UseUIMode(const std::string& s);

    static void PrintLog(const std::string& tag, const std::string& text);

protected:
    void Awake() override;
    // Keeps the answers of the synchronous query proxy fresh (SDKGetterInf).
    void Update() override;
};
