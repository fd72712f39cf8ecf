#include "sdk/UPellary.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Search.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"
#include "engine/services/WallClock.h"
#include "framework/UDataSupport.h"
#include "sdk/KVXSDK.h"
#include "sdk/SDKCallback.h"
#include "sdk/UCommon.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKManager.h"
#include "sdk/USDKUtils.h"

ENGINE_REGISTER(UPellary, engine::Component) { type.Method("SDKDialogShow", &UPellary::SDKDialogShow); }

namespace {

struct Shared {
    engine::Ref<UPellary> instance;
    SDKEvent<bool> dialogShow;
    SDKEvent<bool, int> dialogShow2;
    SDKEvent<> packageList;
    SDKEvent<const std::string&> serverReward;
    SDKEvent<> init;
    SDKEvent<bool> channelLogin;
    int dialogCount = 0;
    bool inited = false;
};

Shared& S() {
    static Shared shared;
    return shared;
}

ENGINE_ON_RESET(UPellary) { S() = Shared{}; }

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

}  // namespace

UPellary* UPellary::Instance() {
    Shared& s = S();
    if (!engine::IsAlive(s.instance.get())) {
        s.instance.Reset();
        if (UPellary* found = engine::FindObjectOfType<UPellary>(); engine::IsAlive(found)) s.instance = found;
    }
    return s.instance.get();
}

void UPellary::SetInstance(UPellary* pellary) { S().instance = pellary; }

SDKEvent<bool>& UPellary::OnSDKDialogShowEvent() { return S().dialogShow; }
SDKEvent<bool, int>& UPellary::OnSDKDialogShowEvent2() { return S().dialogShow2; }
SDKEvent<>& UPellary::OnGotPackageListData() { return S().packageList; }
SDKEvent<const std::string&>& UPellary::OnGotServerRewardData() { return S().serverReward; }
SDKEvent<>& UPellary::OnInit() { return S().init; }
SDKEvent<bool>& UPellary::OnChannelLoginListener() { return S().channelLogin; }
int UPellary::dialogCount() { return S().dialogCount; }
bool UPellary::isAlreadyInited() { return S().inited; }

int32_t UPellary::appId() const { return USDKLinker::Instance().appId; }
std::string UPellary::chanelId() const { return USDKLinker::Instance().chanelId; }
void UPellary::SetChanelId(const std::string& id) { USDKLinker::Instance().chanelId = id; }
std::string UPellary::testParamKey() const { return USDKLinker::Instance().testParamKey; }
std::string UPellary::testParamValue() const { return USDKLinker::Instance().testParamValue; }
bool UPellary::testInternetPC() const { return USDKLinker::Instance().testInternetPC; }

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
    // The score rank's stored best values, the game-log manager and the request of the package
    // list of server parameters follow here once those services exist.
}

void UPellary::initAPI() {
    USDKUtils::LogOnTestChannel("pelr initAPI enter");
    if (!InEditor()) SetChanelId("");  // the first channel query then takes it from the SDK
    if (packageListListener_ == 0) {
        engine::Ref<UPellary> self(this);
        packageListListener_ = KVXSDK::OnGotPackageListDataEvent().Add([self](const std::string& data) {
            if (UPellary* pellary = self.get()) pellary->onGotPackageListData(data);
        });
    }
    KVXSDK::Init(std::make_shared<DefaultSDKCallback>());
    if (S().init.HasListeners()) S().init.Raise();
    S().inited = true;
    USDKManager::Instance().Initialize();
    // The currency confirmation switch of the server data is turned on here once it exists.
}

void UPellary::SDKDialogShow(const std::string& s) {
    engine::Debug::Log("SDKDialogShow >> " + s);
    const bool shown = s == "1";
    S().dialogCount += shown ? 1 : -1;
    const int count = S().dialogCount;
    if (S().dialogShow2.HasListeners()) S().dialogShow2.Raise(shown, count);
    if (S().dialogShow.HasListeners()) S().dialogShow.Raise(shown);
}

void UPellary::onGotPackageListData(const std::string&) {
    // Reading the server parameters out of the list belongs to the server data service.
}

int UPellary::GetGameLevel(bool isMaxLeve) const {
    UDataSupport* data = UDataSupport::Instance();
    if (!data) {
        engine::Debug::LogWarning("UPellary.GetGameLevel: no game data bridge");
        return isMaxLeve ? 0 : -9999;
    }
    if (isMaxLeve) return data->PassedGameLevel();
    return data->IsGaming() ? data->CurrentGameLevel() : -9999;
}

void UPellary::recordErrorLog(const std::string& msg) { recordedErrors.push_back(msg); }

void UPellary::OnDestroy() {
    if (packageListListener_ != 0) KVXSDK::OnGotPackageListDataEvent().Remove(packageListListener_);
    packageListListener_ = 0;
}
