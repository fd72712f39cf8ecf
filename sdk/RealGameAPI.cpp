/*
 * Sends room requests and messages as static calls on the Java class held by PlayGameAPI. A room
 * request checks for the class, makes a receiver for its listener and passes the receiver's name
 * as the last argument. Leaving and sending go straight through Call and create no receiver.
 * Nothing is returned to the caller, so a call skipped for want of the class goes unreported.
 */
#include "sdk/RealGameAPI.h"

namespace {

template <class... A> void Call(const char* method, const A&... args) {
    if (const engine::JavaClass& java = PlayGameAPI::getJava()) java.CallStatic(method, args...);
}

}  // namespace

void RealGameAPI::startQuickGame(int minOtherPlayer, int maxOtherPlayer, Listener listener) {
    // Call makes the same test, but its arguments are evaluated first: without this return a
    // missing class would still leave a receiver object behind. The other room requests return
    // early for the same reason.
    if (!PlayGameAPI::getJava()) return;
    Call("doQuickGame", minOtherPlayer, maxOtherPlayer,
         PlayGameAPI::RoomReceiver("GoogleGame_Quickgame_Result_", std::move(listener)));
}

void RealGameAPI::startInvite(int minOtherPlayer, int maxOtherPlayer, Listener listener) {
    if (!PlayGameAPI::getJava()) return;
    Call("doInvite", minOtherPlayer, maxOtherPlayer,
         PlayGameAPI::RoomReceiver("GoogleGame_Invite_Result_", std::move(listener)));
}

void RealGameAPI::startSeeInvites(Listener listener) {
    if (!PlayGameAPI::getJava()) return;
    Call("doSeeInvites", PlayGameAPI::RoomReceiver("GoogleGame_SeeInvite_Result_", std::move(listener)));
}

void RealGameAPI::startAcceptInvites(const std::string& invitorId, Listener listener) {
    if (!PlayGameAPI::getJava()) return;
    Call("doAcceptInvites", invitorId, PlayGameAPI::RoomReceiver("GoogleGame_AcceptInvite_Result_", std::move(listener)));
}

void RealGameAPI::startLeaveRoom() { Call("doLeaveRoom"); }

void RealGameAPI::sendMessageToPlayer(const std::string& playerId, const std::string& message) {
    Call("sendMessageToPlayer", playerId, message);
}

// One byte goes as a one-byte array, the form the Java side takes.
void RealGameAPI::sendMessageToPlayer(const std::string& playerId, uint8_t message) {
    // The braces matter: {7} is one byte of value 7, while parentheses would build seven zero
    // bytes.
    Call("sendMessageToPlayer", playerId, std::vector<uint8_t>{message});
}

void RealGameAPI::sendMessageToPlayer(const std::string& playerId, const std::vector<uint8_t>& message) {
    Call("sendMessageToPlayer", playerId, message);
}

void RealGameAPI::sendMessageToRoom(const std::string& message) { Call("sendMessageToRoom", message); }

void RealGameAPI::sendMessageToRoom(uint8_t message) { Call("sendMessageToRoom", std::vector<uint8_t>{message}); }

void RealGameAPI::sendMessageToRoom(const std::vector<uint8_t>& message) { Call("sendMessageToRoom", message); }
