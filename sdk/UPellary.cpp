/*
 * Starts the publisher SDK for the game and turns what it sends back into shared settings, events
 * and callbacks. The start runs in a fixed order: subscribe to the package list, start the SDK
 * core, announce the start, then bring up rank and logging and set up the wait for the package
 * list. Events, the dialog count and the started flag live in one process-wide block, while
 * pending callbacks belong to the component. A package list is checked first, then stored in the
 * server data, then announced to listeners and to the one waiting caller. In the editor, test
 * settings and simulated replies feed the same handlers that device messages use.
 */
#include "sdk/UPellary.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Search.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"
#include "engine/services/WallClock.h"
#include "framework/UDataSupport.h"
#include "framework/UPlayerUtils.h"
#include "framework/UUILogCollect.h"
#include "sdk/KVXSDK.h"
#include "sdk/KVXSDKCallbackImpl.h"
#include "sdk/URank.h"
#include "sdk/SDKCallback.h"
#include "sdk/UChannelID.h"
#include "sdk/UCommon.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKManager.h"
#include "sdk/USDKUtils.h"
#include "sdk/TestHelper.h"
#include "sdk/UServerData.h"

// The strings are the names by which these methods are registered, so renaming a method must leave
// its string as it is. The package-list handler is absent because its data arrives through a
// KVXSDK event instead.
ENGINE_REGISTER(UPellary, engine::Component) {
    type.Method("SDKDialogShow", &UPellary::SDKDialogShow);
    type.Method("giveUserReward", &UPellary::giveUserReward);
    type.Method("addUserItem", &UPellary::addUserItem);
    type.Method("AddItem", &UPellary::AddItem);
    type.Method("reduceUserItems", &UPellary::reduceUserItems);
    type.Method("onGotInitLog", &UPellary::onGotInitLog);
    type.Method("OnCheckHeartResult", &UPellary::OnCheckHeartResult);
    // mail, rank, archive, channel logins and discounts
    type.Method("OnGetMailResult", &UPellary::OnGetMailResult);
    type.Method("OnDelMailResultCallback", &UPellary::OnDelMailResultCallback);
    type.Method("OnGotRankInfo", &UPellary::OnGotRankInfo);
    type.Method("OnGameArchiveResult", &UPellary::OnGameArchiveResult);
    type.Method("LeShiLoginStatus", &UPellary::LeShiLoginStatus);
    type.Method("LoginQHSuccess", &UPellary::LoginQHSuccess);
    type.Method("LoginAZSuccess", &UPellary::LoginAZSuccess);
    type.Method("discount", &UPellary::discount);
}

namespace {

// Kept in one struct so that a reset clears the kept instance, the listeners, the count and the
// flag together; a new process-wide value belongs here too, or it would survive the reset.
struct Shared {
    engine::Ref<UPellary> instance;
    engine::Signal<bool> dialogShow;
    engine::Signal<bool, int> dialogShow2;
    engine::Signal<> packageList;
    engine::Signal<const std::string&> serverReward;
    engine::Signal<> init;
    engine::Signal<bool> channelLogin;
    int dialogCount = 0;
    bool inited = false;
};

// Built on first use, so code running during static initialisation can already subscribe to an
// event.
Shared& S() {
    static Shared shared;
    return shared;
}

// Assigns new contents to the same object, so signal references handed out earlier stay valid, but
// the listeners added through them are gone.
ENGINE_ON_RESET(UPellary) { S() = Shared{}; }

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

}  // namespace

UPellary* UPellary::Instance() {
    Shared& s = S();
    if (!engine::IsAlive(s.instance.get())) {
        // Cleared before the search, so that a failed search returns null and not the dead
        // component. The next call then searches again.
        s.instance.Reset();
        if (UPellary* found = engine::FindObjectOfType<UPellary>(); engine::IsAlive(found)) s.instance = found;
    }
    return s.instance.get();
}

bool UPellary::IsForceValidateUIChannel() {
    using USDKUtils::UChannelID;
    return UChannelID::IsOppo() || UChannelID::Is4399() || UChannelID::IsHuawei() || UChannelID::IsVIVO();
}

void UPellary::SetInstance(UPellary* pellary) { S().instance = pellary; }

engine::Signal<bool>& UPellary::OnSDKDialogShowEvent() { return S().dialogShow; }
engine::Signal<bool, int>& UPellary::OnSDKDialogShowEvent2() { return S().dialogShow2; }
engine::Signal<>& UPellary::OnGotPackageListData() { return S().packageList; }
engine::Signal<const std::string&>& UPellary::OnGotServerRewardData() { return S().serverReward; }
engine::Signal<>& UPellary::OnInit() { return S().init; }
engine::Signal<bool>& UPellary::OnChannelLoginListener() { return S().channelLogin; }
int UPellary::dialogCount() { return S().dialogCount; }
bool UPellary::isAlreadyInited() { return S().inited; }

// These settings are read from USDKLinker on each call and never cached here, so a change there
// shows at once.
int32_t UPellary::appId() const { return USDKLinker::Instance().appId; }
std::string UPellary::chanelId() const { return USDKLinker::Instance().chanelId; }
void UPellary::SetChanelId(const std::string& id) { USDKLinker::Instance().chanelId = id; }
std::string UPellary::testParamKey() const { return USDKLinker::Instance().testParamKey; }
std::string UPellary::testParamValue() const { return USDKLinker::Instance().testParamValue; }
bool UPellary::testInternetPC() const { return USDKLinker::Instance().testInternetPC; }

// Compares the current size on each call, so the answer follows a rotation; a square screen counts
// as portrait.
bool UPellary::isLandscape() const { return engine::Device::ScreenWidth() > engine::Device::ScreenHeight(); }

bool UPellary::IsHaveInternet() const {
    if (InEditor()) return testInternetPC();
    return engine::Device::NetworkReachability() != engine::NetworkReachability::NotReachable;
}

const ULanguageInf& UPellary::getLangugae() { return USDKUtils::UCommon::tips(); }
void UPellary::setLanguageInf(ULanguageInf* inf) { USDKUtils::UCommon::setLanguageInf(inf); }

void UPellary::initSDK() {
    engine::Debug::LogError(std::string("UPellary.initSDK isGPGame:") +
                            (USDKLinker::Instance().isGPGame ? "True" : "False"));
    if (InEditor()) startTime = engine::WallClock::Now();
    initAPI();
    URank::Initialize();
    logSender = std::make_unique<ULogManager>();
    logSender->Initialize();
    // With an empty callback this drops any reply kept before the start. In the editor it also
    // begins the delayed request for the list; on a device it does nothing more.
    getPackageListData(nullptr);
}

void UPellary::initAPI() {
    USDKUtils::LogOnTestChannel("pelr initAPI enter");
    if (!InEditor()) SetChanelId("");  // the first channel query then takes it from the SDK
    // Zero means not subscribed. The check keeps a second initAPI from adding another listener,
    // which would handle each list twice. Subscribing comes before KVXSDK::Init so that a list
    // raised while the SDK starts is not lost.
    if (packageListListener_ == 0) {
        // The listener holds a Ref, not `this`, because the event belongs to KVXSDK and can
        // outlast the component; a list arriving after that is dropped.
        engine::Ref<UPellary> self(this);
        packageListListener_ = KVXSDK::OnGotPackageListDataEvent().AddListener([self](const std::string& data) {
            if (UPellary* pellary = self.get()) pellary->onGotPackageListData(data);
        });
    }
    KVXSDK::Init(std::make_shared<KVXSDKCallbackImpl>());
    // On the first start these listeners run while isAlreadyInited() still reads false and before
    // USDKManager is initialised below. The event is not replayed, so a late subscriber has to
    // check the flag.
    if (S().init.ListenerCount() > 0) S().init.Invoke();
    S().inited = true;
    USDKManager::Instance().Initialize();
    USDKUtils::UServerData::isNeedCurrencyConfirm = true;  // the package list may turn it off again
}

void UPellary::SDKDialogShow(const std::string& s) {
    engine::Debug::Log("SDKDialogShow >> " + s);
    const bool shown = s == "1";
    // Updated before either event, so a listener that reads dialogCount() sees the new value. The
    // messages "1", "1", "0" take it from 0 to 1, 2 and back to 1.
    S().dialogCount += shown ? 1 : -1;
    const int count = S().dialogCount;
    if (S().dialogShow2.ListenerCount() > 0) S().dialogShow2.Invoke(shown, count);
    if (S().dialogShow.ListenerCount() > 0) S().dialogShow.Invoke(shown);
}

namespace {

// A package-list value read as an integer: a JSON integer, or a text holding one.
std::optional<int32_t> IntOf(const nlohmann::json& value) {
    // Both steps can fail, and either failure gives nullopt. Each caller picks its own fallback:
    // "appLog" becomes 0, while "channelIcon" keeps its earlier setting.
    std::optional<std::string> text = USDKUtils::UServerData::ValueText(value);
    return text ? USDKUtils::UServerData::ToInt(*text) : std::nullopt;
}

}  // namespace

void UPellary::onGotPackageListData(const std::string& data) {
    using USDKUtils::UServerData;
    // The lambda confines the early returns: each `return` inside ends only the reading of the
    // list, and the notifications after it still run for a rejected one.
    [&] {
        if (data.empty()) {
            USDKUtils::LogOnTestChannel("服务器下发数据为空，检查appId或者网络是否正确");
            return;
        }
        USDKUtils::LogOnTestChannel("onGotPackageListData:" + data);
        nlohmann::json list;
        std::string error;
        if (!engine::TryParseJson(data, list, error) || !list.is_object()) {
            engine::Debug::LogWarning("onGotPackageListData: the package list is not a JSON object" +
                                      (error.empty() ? std::string() : " (" + error + ")") + "; nothing is taken");
            return;
        }
        if (!list.contains("status")) {
            engine::Debug::LogWarning("onGotPackageListData: the package list has no \"status\"; nothing is taken");
            return;
        }
        // A status that is no integer does not stop the list: it is taken with a warning.
        if (std::optional<int32_t> status = IntOf(list["status"])) {
            // Both 1 and "1" pass, while 0 and "0" stop here. Nothing has been stored up to this
            // point, so a refused list leaves the values of the previous one whole.
            if (*status < 1) {
                engine::Debug::Log("onGotPackageListData: status " + std::to_string(*status) + "; the list is ignored");
                return;
            }
        } else {
            engine::Debug::LogWarning("onGotPackageListData: \"status\" " + list["status"].dump() +
                                      " is not an integer; the list is taken");
        }
        // Stored before "param" is looked at, so a list without usable parameters still replaces
        // the raw text while the single parameters keep their earlier values.
        UServerData::serverControlData() = data;
        if (!list.contains("param")) return;
        if (!list["param"].is_object()) {
            engine::Debug::LogWarning("onGotPackageListData: \"param\" is not an object; no parameter is taken");
            return;
        }
        nlohmann::json param = list["param"];
        for (const auto& [name, value] : param.items()) {
            if (name.empty()) continue;
            std::optional<std::string> text = UServerData::ValueText(value);
            if (!text) {
                engine::Debug::LogWarning("onGotPackageListData: parameter \"" + name + "\" is null; not stored");
                continue;
            }
            // Merges into what is there: a parameter that is null in this list, or missing from
            // it, keeps the value an earlier list gave it.
            UServerData::serverDynamicData()[name] = *text;
            USDKUtils::LogOnTestChannel(name + "==>" + *text);
        }
        // The editor's one extra parameter counts for the special keys only.
        if (InEditor() && !testParamKey().empty()) param[testParamKey()] = testParamValue();

        // Presence alone decides which key is used. With "showConfigDialog" set to "abc" and
        // "isShowCostConfirm" set to 0, the second is not tried and the confirmation stays as it
        // was.
        const char* confirmKey = param.contains("showConfigDialog")    ? "showConfigDialog"
                                 : param.contains("isShowCostConfirm") ? "isShowCostConfirm"
                                                                       : nullptr;
        if (confirmKey) {
            if (std::optional<int32_t> confirm = IntOf(param[confirmKey])) {
                UServerData::isNeedCurrencyConfirm = *confirm >= 1;
            } else {
                engine::Debug::LogWarning(std::string("onGotPackageListData: \"") + confirmKey +
                                          "\" is not an integer; the currency confirmation stays " +
                                          (UServerData::isNeedCurrencyConfirm ? "on" : "off"));
            }
        }
        // A value that is present but unreadable is saved as 0; a missing key leaves the saved one
        // alone.
        if (param.contains("appLog")) UPlayerUtils::Save("appLog", IntOf(param["appLog"]).value_or(0));
        if (param.contains("channelIcon")) {
            if (std::optional<int32_t> icon = IntOf(param["channelIcon"])) UServerData::isOpenChannelIcon = *icon > 0;
        }
        if (param.contains("datetimes")) {
            engine::DateTime parsed;
            std::optional<std::string> text = UServerData::ValueText(param["datetimes"]);
            // Parsed into a local first, so a failed parse cannot leave a partial date. An
            // unreadable value replaces the earlier time with MinValue, whereas a missing key
            // leaves it untouched.
            startTime = text && engine::DateTime::Parse(*text, parsed) ? parsed : engine::DateTime::MinValue();
        }
    }();

    // Raised after storing, so listeners read the new parameters. It also fires for an empty or
    // refused list, so the event alone does not prove that anything changed.
    if (S().packageList.ListenerCount() > 0) S().packageList.Invoke();
    if (packageListReply_) {
        // Moved out and cleared before the call, so that a reply which calls getPackageListData
        // again keeps its new callback. The explicit null is needed because a moved-from
        // std::function has an unspecified state. The caller gets the raw text, even when the list
        // was refused.
        auto reply = std::move(packageListReply_);
        packageListReply_ = nullptr;
        reply(data);
    }
    // Comes last, after this list's parameters are stored and the listeners have run; without a
    // collector nothing is set.
    if (UUILogCollect* collector = UUILogCollect::Instance())
        collector->NeedSendToServer = UServerData::GetServerParamB("logCollect", true);
}

void UPellary::getPackageListData(std::function<void(const std::string&)> callback) {
    packageListReply_ = std::move(callback);
    if (!InEditor()) return;
    engine::Debug::Log("延迟2秒获取参数，等待项目组调用UCommonModule.TestHelper.setTestConfig");
    // The component may be gone by the time the wait ends or the reply arrives, so both lambdas
    // carry a Ref and the last one checks it. Two calls within the wait start two requests, but
    // only the later callback is kept: the first reply answers it, and the second merely raises
    // the event.
    engine::Ref<UPellary> self(this);
    StartCoroutine(waitForSeconds(2, [self] {
        engine::Debug::Log("开始调用获取控制参数逻辑");
        UCommonModule::TestHelper::invoke("getPacksList", "GP", nullptr, [self](const std::string& reply) {
            if (UPellary* live = self.get()) live->onGotPackageListData(reply);
        });
    }));
}

int UPellary::GetGameLevel(bool isMaxLeve) const {
    UDataSupport* data = UDataSupport::Instance();
    if (!data) {
        engine::Debug::LogWarning("UPellary.GetGameLevel: no game data bridge");
        return isMaxLeve ? 0 : -9999;
    }
    // Answered before the IsGaming check, because the highest passed level is available with no
    // level running. A caller asking for the current level must test for -9999 before using the
    // number.
    if (isMaxLeve) return data->PassedGameLevel();
    return data->IsGaming() ? data->CurrentGameLevel() : -9999;
}

void UPellary::initLogFlag(std::function<void(const std::string&)> callback) {
    // Stored before the editor branch, since there the answer comes at once and the callback runs
    // inside this call.
    logFlagCallback_ = std::move(callback);
    if (InEditor()) onGotInitLog(R"({"status":1,"data":[1,1,1,1,1,1,1]})");
}

void UPellary::onGotInitLog(const std::string& data) {
    // Unlike the package-list reply, this callback stays in place after use, so each further
    // message calls it again until initLogFlag replaces it.
    if (logFlagCallback_) logFlagCallback_(data);
}

void UPellary::recordErrorLog(const std::string& msg) { recordedErrors.push_back(msg); }

void UPellary::OnDestroy() {
    // The event outlives the component, so the subscription has to be taken back here. Setting the
    // id to zero afterwards prevents a second removal and lets initAPI subscribe again. The
    // process-wide state is left alone, so a later component still finds the started flag set.
    if (packageListListener_ != 0) KVXSDK::OnGotPackageListDataEvent().RemoveListener(packageListListener_);
    packageListListener_ = 0;
}
