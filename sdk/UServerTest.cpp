/*
 * Posts a test form to a server from inside the editor and passes the reply on. Awake keeps the
 * component for Instance; getFromServer_ starts the getFromServer routine, which builds the
 * address and form, waits for the request and then calls back. Outside the editor Awake keeps
 * nothing and the routine ends before it sends.
 */
#include "sdk/UServerTest.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"
#include "sdk/SDKHosts.h"
#include "sdk/UChannelID.h"
#include "sdk/USDKLinker.h"
#include "sdk/UUser.h"

ENGINE_REGISTER(UServerTest, engine::Component) { type.Field("mSDKType", &UServerTest::mSDKType); }

namespace {

engine::Ref<UServerTest>& Kept() {
    static engine::Ref<UServerTest> kept;
    return kept;
}
ENGINE_ON_RESET(UServerTest) { Kept().Reset(); }

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

}  // namespace

UServerTest* UServerTest::Instance() {
    if (UServerTest* kept = Kept().get()) return kept;
    if (InEditor())
        engine::Debug::LogError("你可以在场景中挂载UServerTest脚本，用来在PC上测试服务器的一些访问请求,手机无效");
    return nullptr;
}

void UServerTest::Awake() {
    if (!InEditor()) return;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // An earlier instance is not checked for, so the last one to wake is the one kept.
    Kept() = this;
}

void UServerTest::getFromServer_(const std::string& url, const Fields* datas, Reply callback) {
    StartCoroutine(getFromServer(url, datas ? *datas : Fields{}, std::move(callback)));
}

// The parameters are values because the routine's frame must own them across the wait; references
// could dangle once the caller has returned.
engine::Routine UServerTest::getFromServer(std::string url, Fields datas, Reply callback) {
    if (!InEditor() || !callback) co_return;
    // mSDKType 1 gives TestServer(1) + url, while 4 or -1 posts to url as passed.
    if (mSDKType >= 0 && mSDKType <= 3) url = SDKHosts::TestServer(mSDKType) + url;
    engine::Debug::Log("url=" + engine::WebRequest::LoggableAddress(url));
    std::vector<std::pair<std::string, std::string>> form = {
        {"channel_id", USDKUtils::UChannelID::Current()},
        {"app_id", std::to_string(USDKLinker::Instance().appId)},
        {"guid", USDKUtils::UUser::UID()},
        {"uid", USDKUtils::UUser::UID()},
        {"versionCode", engine::Device::AppVersion()},
        {"unlock", "1"},
    };
    // Appended, not merged: a caller's own "uid" becomes a second entry after the one above.
    for (const auto& field : datas) form.push_back(field);
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Post(url, engine::WebRequest::FormBody(form));
    engine::WaitUntil done([request] { return request->isDone(); });
    co_await done;
    callback(request->bytes());
}
