#pragma once
// The stand-in of the publisher's Play Games class "com.games.playgames.PlayGameAPI". Every call
// is recorded:
//
//   doInit(activity, room receiver, sign-in receiver)
//   doPlayGamesSignManual(receiver), doPlayGamesLogout(receiver)
//   doQuickGame(min, max, receiver), doInvite(min, max, receiver), doSeeInvites(receiver),
//   doAcceptInvites(invitor, receiver), doLeaveRoom()
//   sendMessageToPlayer(player, message), sendMessageToRoom(message)   (text or byte array)
//
// A method given answers (SetAnswers) sends them, as messages in order, each time it is called: an
// "OnResult" answer to its sign-in receiver (doInit's last, the sign calls' only one), any other
// to its room receiver. Without answers nothing answers. Room events can also be sent at any time
// with Send. Installed as the other stand-ins are (engine/java/PaymentStandIn.h).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/java/JavaSide.h"
#include "engine/java/StandInScope.h"

namespace engine {

class PlayGameStandIn {
public:
    static constexpr const char* kClass = "com.games.playgames.PlayGameAPI";
    // (message method, text), e.g. {"OnPeerJoined", R"({"ids":["p2"]})"}.
    using Message = std::pair<std::string, std::string>;

    static void SetAnswers(const std::string& method, std::vector<Message> answers);
    // The room receiver of the newest call that named one ("" when none did).
    static std::string LastRoomReceiver();
    // Sends a room event to the newest room receiver.
    static void Send(const std::string& method, const std::string& text);
    static std::vector<JavaCall> records(std::string_view method = {});

    static void Install();
    static void Uninstall();
    using Scope = StandInScope<PlayGameStandIn>;
    static void Define();
};

}  // namespace engine
