#pragma once
// KVXSDKUSER::IUser: the account SDK of one platform (User_GP on a device, User_Editor inside the
// editor), chosen once by KVXSDKControl::KVXControl::getUserImpl and reached through the wrapper
// KVXSDKUSER::User. Sections: the nickname reply; the platform operations; the shared parsers.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "data/DynamicCharge.h"

class SDKCallbackInf;

namespace KVXSDKUSER {

// The answer of a nickname request: accepted, and the service's reply text.
using NicknameAction = std::function<void(bool, const std::string&)>;
// The limited-time offer, or null when none could be read.
using DynamicChargeAction = std::function<void(std::shared_ptr<const DynamicCharge>)>;

class IUser {
public:
    virtual ~IUser() = default;

    // Set by the wrapper right before each nickname request; a later request replaces it and
    // nothing clears it, so a late reply reaches the latest caller.
    NicknameAction mUpdateNicknameCallback;

    // ---- platform operations
    // Starts the platform's account SDK with the receiver component on "JavaCallback11".
    virtual void doInit(SDKCallbackInf* inf) = 0;
    virtual std::string getNickName() = 0;
    virtual std::string getChannelId() = 0;
    // Sends a nickname change; the reply reaches updateUserInfoResultCallback (or never comes).
    virtual void updateUserInfo(const std::string& nickname, const std::string& phone) = 0;
    virtual std::string getUid() = 0;
    // Asks for the offer; see the implementations for when `callback` is called.
    virtual void getDynamicChargeConfig(DynamicChargeAction callback) = 0;

    // ---- shared parsers
    // The nickname reply: nothing without a pending callback; an empty reply is (true, ""); a
    // reply that is no JSON object ends the request without an answer; otherwise "status" read as
    // text ("-1" when missing) and then as an integer (-1 when it is none): 1 accepts, anything
    // else refuses.
    void updateUserInfoResultCallback(const std::string& data);
    // The offer's JSON text ({"data": {"countdown", "current_time", "icon", "kac_pic": [{"skuId",
    // "img_url", "gift_content"}, ...]}}) as the game data's offer, products in array order; null
    // for anything missing or unreadable (logged "parse error:" + the reason, then "null"), and for
    // an empty "kac_pic". "countdown" is the end time; "current_time" is read and checked but the
    // game data keeps no field for it. Rewards map by type, see ToDataRewards.
    static std::shared_ptr<DynamicCharge> parseDynamicChargeInfo(const std::string& data);
    // Logs that `method` has no body on this platform.
    void printNotImpl(const std::string& method) const;
};

}  // namespace KVXSDKUSER
