/*
 * Starts the offer systems from server settings, falling back on the component's registered
 * fields. GetUserBaseABScore asks for the dynamic gift, then seeds the player score, then passes
 * the forced levels and three section texts to GiftPushManager. Bad score text is logged and does
 * not stop the later steps.
 */
#include "economy/ServerSupUI.h"

#include <array>
#include <optional>

#include "data/ServerDataManager.h"
#include "data/UDataFormat.h"
#include "data/UserJudgeManager.h"
#include "economy/GiftPushManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(ServerSupUI, engine::Component) {
    type.Field("isPayUser", &ServerSupUI::isPayUser);
    type.Field("isVideoVersion", &ServerSupUI::isVideoVersion);
    type.Field("userBaseScore", &ServerSupUI::userBaseScore);
    type.Field("bounceLevelID", &ServerSupUI::bounceLevelID);
    type.Field("userScoreSection", &ServerSupUI::userScoreSection);
    type.Field("bounceAllProSection", &ServerSupUI::bounceAllProSection);
    type.Field("userBounceChargeSec", &ServerSupUI::userBounceChargeSec);
}

// Keeps the object across scene loads, and with it the default values.
void ServerSupUI::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

void ServerSupUI::GetUserBaseABScore() {
    if (ServerDataManager* server = ServerDataManager::Instance()) server->GetServerDynamicGift();

    std::string scoreText = ServerDataManager::ServerBounceScore(userBaseScore);
    // The default "20_15" parses to 20 and 15, passed to InitUser in that order.
    auto score = UDataFormat::TryIntPair(scoreText, '_');
    if (!score) {
        engine::Debug::LogError("ServerSupUI: userGiftBounce is not two numbers, the default is used: " + scoreText);
        score = UDataFormat::TryIntPair(userBaseScore, '_');
    }
    if (score) {
        UserJudgeManager::Instance().InitUser(isPayUser, (*score)[0], (*score)[1]);
    } else {
        engine::Debug::LogError("ServerSupUI: userBaseScore is not two numbers: " + userBaseScore);
        // Without a valid pair InitUser is not called, but the paying flag is still handed over.
        UserJudgeManager::Instance().isPayUser = isPayUser;
    }

    GiftPushManager& push = GiftPushManager::Instance();
    push.GetMastBounceLevel(ServerDataManager::ServerBounceLevel(bounceLevelID));
    // The first argument selects the setting and the second is its default, so each index must
    // stay paired with its own field.
    push.ParseBaseData(ServerDataManager::GetServerPushData(0, userScoreSection),
                       ServerDataManager::GetServerPushData(1, bounceAllProSection),
                       ServerDataManager::GetServerPushData(2, userBounceChargeSec));
}
