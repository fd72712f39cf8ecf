#pragma once
// DataLinks: what the game data calls in the rooms above it, which it may not include:
//
//   payConfigItem        USDKUtils::UPay::GetPayConfigItem, copied into a DataPayItem  (SDK bridge)
//   chargeItem           USDKUtils::UPay::GetCharge, copied into a DataChargeItem
//   pay                  USDKUtils::UPay::Buy / Upgrade / QuickUpgrade
//   topChargePageId      USDKUtils::UCommon::TopChargePageId
//   serverParamI/S       USDKUtils::UServerData::GetServerParamI / GetServerParamS
//   dynamicChargeConfig  KVXSDK::getDynamicChargeConfig
//   sdkCurLevel/MaxLevel SDKSupport::instance curLevel / maxLevel (none without the component)
//   sdkSetLevels         writes SDKSupport::instance curLevel and maxLevel (nothing without it)
//   iosBuild             USDKManager::Instance().scriptDefineSymbol == "ios"
//   gpGame               USDKLinker::Instance().isGPGame
//   nickName             USDKUtils::UUser::NickName
//   autoBuildInit        AutoBuildDataManager::Instance().Init()            (idle restaurant)
//   autoRankReadLoaclName, autoRankParseReward   AutoRankDataManager's start-up steps
//
// Each room fills its links from a static initialiser (sdk/USDKDataLink.cpp, idle/AutoDataLink.cpp),
// so every program that links the room is wired before main. The links are wiring, not state:
// resets keep them; a test that replaces one puts it back (Scoped). An empty link answers as a
// program without that room would: no price entry, purchases refused, server parameters at their
// defaults, no offer, no SDK component, not an iOS or Google Play build, no nickname, idle steps
// left out. The calls that lose a feature report an empty link once per run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/DataPayItem.h"
#include "data/DynamicCharge.h"
#include "framework/RoomLink.h"

class DataLinks {
public:
    enum class PayKind { Buy, Upgrade, QuickUpgrade };
    // The facade's answer: result code (1 success), its message and its two numbers.
    using PayAnswer = std::function<void(int code, const std::string& message, int value1, int value2)>;
    using DynamicChargeAnswer = std::function<void(std::shared_ptr<const DynamicCharge>)>;

    struct Links {
        std::function<std::shared_ptr<const DataPayItem>(int itemId, int count, UDealPayReason reason, bool forceMath)>
            payConfigItem;
        std::function<std::shared_ptr<const DataChargeItem>(int chargeId)> chargeItem;
        // entry may be null (the facade looks it up); the answer comes exactly once.
        std::function<void(PayKind kind, std::shared_ptr<const DataPayItem> entry, int itemId, int countOrLevel,
                           int pageId, PayAnswer answer)>
            pay;
        std::function<int32_t()> topChargePageId;
        std::function<int32_t(const std::string& key, int32_t defaultValue)> serverParamI;
        std::function<std::string(const std::string& key, const std::string& defaultValue)> serverParamS;
        std::function<void(DynamicChargeAnswer answer)> dynamicChargeConfig;
        std::function<std::optional<int32_t>()> sdkCurLevel;
        std::function<std::optional<int32_t>()> sdkMaxLevel;
        std::function<void(int32_t curLevel, int32_t maxLevel)> sdkSetLevels;
        std::function<bool()> iosBuild;
        std::function<bool()> gpGame;
        std::function<std::string()> nickName;
        std::function<void()> autoBuildInit;
        std::function<void()> autoRankReadLoaclName;
        std::function<void()> autoRankParseReward;
    };

    // The links themselves, for the rooms that fill them.
    static Links& Get();

    // Keeps a copy of every link and puts it back when it goes (tests that replace a link).
    using Scoped = ScopedLinks<DataLinks>;

    // The calls, each with the fallback of an empty link.
    static std::shared_ptr<const DataPayItem> PayConfigItem(int itemId, int count, UDealPayReason reason,
                                                            bool forceMath);
    static std::shared_ptr<const DataChargeItem> ChargeItem(int chargeId);
    // Without the facade the answer is a refusal (code 0), given at once.
    static void Pay(PayKind kind, std::shared_ptr<const DataPayItem> entry, int itemId, int countOrLevel, int pageId,
                    PayAnswer answer);
    static int32_t TopChargePageId();
    static int32_t ServerParamI(const std::string& key, int32_t defaultValue);
    static std::string ServerParamS(const std::string& key, const std::string& defaultValue);
    // Without the SDK the answer never comes (as with an SDK that is not initialised).
    static void DynamicChargeConfig(DynamicChargeAnswer answer);
    static std::optional<int32_t> SdkCurLevel();
    static std::optional<int32_t> SdkMaxLevel();
    static void SdkSetLevels(int32_t curLevel, int32_t maxLevel);
    static bool IosBuild();
    static bool GpGame();
    static std::string NickName();
    // Runs an idle start-up step; an empty link is reported once and the step left out.
    static void AutoBuildInit();
    static void AutoRankReadLoaclName();
    static void AutoRankParseReward();

private:
    // Logs "<name> 未连接" once per run for an empty link; true when the link is set.
    static bool Check(bool linked, const char* name);
};
