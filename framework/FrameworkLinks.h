#pragma once
// FrameworkLinks: what the framework calls in the rooms above it, which it may not include:
//
//   pellaryPresent   UPellary::Instance() is not null                (publisher SDK bridge)
//   pellaryAppId     UPellary::appId (the SDK link settings' app id)
//   recordErrorLog   UPellary::recordErrorLog(msg) on the live facade
//   isTestChannel    USDKUtils::UChannelID::IsTestChannel
//   isNewSDK         ULogPageManager::isNewSDK
//   sendPageLog      USDKUtils::ULogSender::SendPageLog(isPage, from, to, mark)
//   sceneRate        GameCommonLogicMgr::GetSceneRate() as its number  (game data)
//
// Each room fills its links from a static initialiser (sdk/USDKFrameworkLink.cpp,
// data/GameCommonLogicMgr.cpp), so every program that links the room is wired before main. The
// links are wiring, not state: resets keep them. An empty link answers as a program without that
// room would: no SDK facade, app id 0, no test channel, the old SDK, sends dropped, and the screen
// shape 0 (neither 2:1 nor 4:3).
#include <cstdint>
#include <functional>
#include <string>

class FrameworkLinks {
public:
    struct Links {
        std::function<bool()> pellaryPresent;
        std::function<int32_t()> pellaryAppId;
        std::function<void(const std::string& msg)> recordErrorLog;
        std::function<bool()> isTestChannel;
        std::function<int32_t()> isNewSDK;
        std::function<void(bool isPage, const std::string& from, const std::string& to, const std::string& mark)>
            sendPageLog;
        std::function<int32_t()> sceneRate;
    };

    // The links themselves, for the rooms that fill them.
    static Links& Get();

    // The calls, each with the fallback of an empty link.
    static bool PellaryPresent();
    static int32_t PellaryAppId();
    static void RecordErrorLog(const std::string& msg);
    static bool IsTestChannel();
    static int32_t IsNewSDK();
    static void SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark);
    // 0 Normal, 1 Scene21 (2:1 screens), 2 Scene43 (4:3 screens).
    static int32_t SceneRate();
};
