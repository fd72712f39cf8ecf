#pragma once
// KVXSDKUSER::User_Editor: the account SDK inside the editor. It answers at once from fixed values;
// a nickname change goes to the editor's test hook, whose reply is handled as a device reply.
#include <functional>
#include <map>
#include <string>

#include "sdk/IUser.h"

namespace KVXSDKUSER {

class User_Editor : public IUser {
public:
    using Fields = std::map<std::string, std::string>;
    using HookReply = std::function<void(const std::string&)>;
    using Hook = std::function<void(const std::string& tag, const std::string& platform, const Fields& fields,
                                    HookReply reply)>;

    // The editor's stand-in for the account service (a test or editor tool sets it; cleared by the
    // process reset). Without one, every request is answered "" at once.
    static Hook& TestHook();
    static void invokeTestHook(const std::string& tag, const std::string& platform, const Fields& fields,
                               HookReply reply);

    void doInit(SDKCallbackInf* inf) override;
    std::string getNickName() override { return "pc"; }
    std::string getChannelId() override { return "9999999"; }
    // The hook's tag "updateUser" with "nickname" and, when not empty, "phone".
    void updateUserInfo(const std::string& nickname, const std::string& phone) override;
    std::string getUid() override { return "123456789"; }
    // Answers null at once when `callback` is present.
    void getDynamicChargeConfig(DynamicChargeAction callback) override;
};

}  // namespace KVXSDKUSER
