#pragma once
// ServerSupUI: the start-up step that reads the offer settings from the server, with this
// component's own values (set on its object) as defaults, and hands them over: the player score's
// start values to UserJudgeManager, the forced-offer levels and score sections to GiftPushManager.
// A component of a kept object, found, never made.
#include <string>

#include "framework/USingletonMono.h"

class ServerSupUI : public USingletonMono<ServerSupUI> {
public:
    bool isPayUser = false;       // the player counts as paying
    bool isVideoVersion = false;  // the video-only build: no paid offers
    std::string userBaseScore = "20_15";  // start score _ video-player threshold
    std::string bounceLevelID = "6";
    std::string userScoreSection = "0_20,21_40,41_60,61_80,81_100";
    std::string bounceAllProSection = "10_30,20_40,30_50,40_60,50_70";
    std::string userBounceChargeSec = "0_10,10_20,20_40,40_60,60_80";

    // Asks for the server's limited-time offer, seeds the player score from "userGiftBounce" and
    // hands the offer settings over. A score text that is not two ints joined by '_' is logged and
    // this component's own value used (when that is malformed too, the score is left unseeded).
    void GetUserBaseABScore();

protected:
    void Awake() override;
};
