#pragma once
// RealGameAPI: real-time rooms of the Play Games service (sdk/PlayGameAPI.h). Each room request
// makes a receiver (OnPlayGameSDKCallback) for its listener; the room's events come there.
// Messages go to one player or the whole room as a text, one byte (sent as a one-byte array) or a
// byte array.
// Without the Java class nothing is sent and nothing answers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/PlayGameAPI.h"

class RealGameAPI {
public:
    using Listener = std::shared_ptr<PlayGameAPI::IRoomListener>;

    // "doQuickGame"(min, max, receiver "GoogleGame_Quickgame_Result_" + ticks).
    static void startQuickGame(int minOtherPlayer, int maxOtherPlayer, Listener listener);
    // "doInvite"(min, max, receiver "GoogleGame_Invite_Result_" + ticks).
    static void startInvite(int minOtherPlayer, int maxOtherPlayer, Listener listener);
    // "doSeeInvites"(receiver "GoogleGame_SeeInvite_Result_" + ticks).
    static void startSeeInvites(Listener listener);
    // "doAcceptInvites"(invitorId, receiver "GoogleGame_AcceptInvite_Result_" + ticks).
    static void startAcceptInvites(const std::string& invitorId, Listener listener);
    // "doLeaveRoom"().
    static void startLeaveRoom();

    // "sendMessageToPlayer"(playerId, message).
    static void sendMessageToPlayer(const std::string& playerId, const std::string& message);
    static void sendMessageToPlayer(const std::string& playerId, uint8_t message);
    static void sendMessageToPlayer(const std::string& playerId, const std::vector<uint8_t>& message);
    // "sendMessageToRoom"(message).
    static void sendMessageToRoom(const std::string& message);
    static void sendMessageToRoom(uint8_t message);
    static void sendMessageToRoom(const std::vector<uint8_t>& message);
};
