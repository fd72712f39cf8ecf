#pragma once
// UServerTest: an editor tool that posts requests straight to the publisher's test servers and
// hands back the reply text. It exists only when placed in an editor scene; it is never made by
// the game, and outside the editor it does nothing.
//
// The base address put in front of a relative path comes from the SDK type (the servers are build
// settings, see SDKHosts); a type outside the four leaves the address as given. The form carries
// "channel_id", "app_id", "guid" and "uid" (the user id), "versionCode", "unlock" 1, then the
// caller's fields in their order.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

enum class SDKType : int32_t { 安卓 = 0, 国内IOS = 1, 海外IOS = 2, GP = 3 };

class UServerTest : public engine::Component {
public:
    using Fields = std::map<std::string, std::string>;
    using Reply = std::function<void(const std::string&)>;

    // The kept instance; inside the editor, without one, a hint to place it in the scene and null.
    static UServerTest* Instance();

    // Starts the request; `callback` hears the reply text (what arrived, maybe "", on a failure).
    void getFromServer_(const std::string& url, const Fields* datas, Reply callback);
    // The request's routine, not started.
    engine::Routine getFromServer(std::string url, Fields datas, Reply callback);

    int32_t mSDKType = static_cast<int32_t>(SDKType::安卓);

protected:
    void Awake() override;
};
