/*
 * Keeps the state behind the room service, the event signals and the cached Java class, in one
 * Events object that a reset replaces as a whole. The receiver helpers create a named object for a
 * listener or callback and return the name that Java is to answer to. Init uses them for the
 * global listener and the silent sign-in, and the room requests in RealGameAPI build on getJava
 * and RoomReceiver. Receivers are created before the Java call, so that an answer finds its object
 * in place.
 */
#include "sdk/PlayGameAPI.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/java/GamePlayer.h"
#include "engine/java/JavaSide.h"
#include "sdk/OnPlayGameSDKCallback.h"
#include "sdk/RequestReceivers.h"

namespace {

struct Events {
    engine::Signal<const SDKMessage&> noLogin, inRoomError, roomCreated, roomConnecting, connectedToRoom,
        roomConnected, joinedRoom, leftRoom, disconnectedFromRoom, message, error, invitationReceived,
        invitationRemoved;
    engine::Signal<const PlayGameAPI::Ids&> peerJoined, peersConnected, peerLeft, peersDisconnected;
    engine::Signal<> gameStart;
    engine::Signal<const std::optional<PlayGameUserInfo>&> getPlayerId;
    // Remembers that the lookup was tried, separately from its result; otherwise a missing class
    // would be searched for and logged again on every request.
    bool looked = false;
    engine::JavaClass java;
};

// A function-local static is built on first use, so the signals can be reached even while other
// source files are still initialising their statics.
Events& E() {
    static Events events;
    return events;
}

// Assigning a fresh value drops the subscribers and sets looked back to false, so the next getJava
// searches again. The object keeps its address, so references to its signals stay valid, but
// subscribers have to register anew.
ENGINE_ON_RESET(PlayGameAPI) { E() = Events{}; }

}  // namespace

// The first use below becomes GameDelegate::OnNoLoginDelegate(), returning E().noLogin. Type must
// match the field's signal exactly, or the returned reference does not bind.
#define PLAY_GAME_EVENT(Owner, Name, Type, field) \
    engine::Signal<Type>& PlayGameAPI::Owner::Name() { return E().field; }
PLAY_GAME_EVENT(GameDelegate, OnNoLoginDelegate, const SDKMessage&, noLogin)
PLAY_GAME_EVENT(GameDelegate, OnInRoomErrorDelegate, const SDKMessage&, inRoomError)
PLAY_GAME_EVENT(GameDelegate, OnRoomCreatedDelegate, const SDKMessage&, roomCreated)
PLAY_GAME_EVENT(GameDelegate, OnPeerJoinedDelegate, const PlayGameAPI::Ids&, peerJoined)
PLAY_GAME_EVENT(GameDelegate, OnRoomConnectingDelegate, const SDKMessage&, roomConnecting)
PLAY_GAME_EVENT(GameDelegate, OnConnectedToRoomDelegate, const SDKMessage&, connectedToRoom)
PLAY_GAME_EVENT(GameDelegate, OnPeersConnectedDelegate, const PlayGameAPI::Ids&, peersConnected)
PLAY_GAME_EVENT(GameDelegate, OnRoomConnectedDelegate, const SDKMessage&, roomConnected)
PLAY_GAME_EVENT(GameDelegate, OnPeerLeftDelegate, const PlayGameAPI::Ids&, peerLeft)
PLAY_GAME_EVENT(GameDelegate, OnPeersDisconnectedDelegate, const PlayGameAPI::Ids&, peersDisconnected)
PLAY_GAME_EVENT(GameDelegate, OnJoinedRoomDelegate, const SDKMessage&, joinedRoom)
PLAY_GAME_EVENT(GameDelegate, OnLeftRoomDelegate, const SDKMessage&, leftRoom)
PLAY_GAME_EVENT(GameDelegate, OnDisconnectedFromRoomDelegate, const SDKMessage&, disconnectedFromRoom)
PLAY_GAME_EVENT(GameDelegate, OnMessageDelegate, const SDKMessage&, message)
PLAY_GAME_EVENT(GameDelegate, OnErrorDelegate, const SDKMessage&, error)
PLAY_GAME_EVENT(GlobalDelegate, OnInvitationReceivedDelegate, const SDKMessage&, invitationReceived)
PLAY_GAME_EVENT(GlobalDelegate, OnInvitationRemovedDelegate, const SDKMessage&, invitationRemoved)
PLAY_GAME_EVENT(GlobalDelegate, OnGetPlayerIdDelegate, const std::optional<PlayGameUserInfo>&, getPlayerId)
#undef PLAY_GAME_EVENT

engine::Signal<>& PlayGameAPI::GameDelegate::OnGameStartDelegate() { return E().gameStart; }

const engine::JavaClass& PlayGameAPI::getJava() {
    Events& e = E();
    if (!e.looked) {
        e.looked = true;
        // When the class is absent e.java keeps its default empty value, which is what callers
        // test before sending.
        if (engine::JavaSide::HasClass(kJavaClass)) e.java = engine::JavaClass::Find(kJavaClass);
        else engine::Debug::LogWarning(std::string("PlayGameAPI: no ") + kJavaClass + "; the room service is off");
    }
    return e.java;
}

// Does not check for the Java class, so callers do that first; otherwise an object that survives
// scene loads would wait for an answer that cannot come.
std::string PlayGameAPI::RoomReceiver(const std::string& prefix, std::shared_ptr<IRoomListener> listener) {
    if (!listener) return "";
    std::string name = RequestName(prefix);
    OnPlayGameSDKCallback::Create(name)->mListener = std::move(listener);
    return name;
}

std::string PlayGameAPI::MessageReceiver(const std::string& prefix, std::function<void(const SDKMessage&)> callback) {
    if (!callback) return "";
    std::string name = RequestName(prefix);
    // The lambda holds its own copy of the callback, because the reply comes after this function
    // has returned. This receiver removes itself after one reply, unlike a room receiver, which
    // stays for many events.
    OnStringResult::Create(name, [callback](const std::string& reply) { callback(SDKMessage::Parse(reply)); });
    return name;
}

void PlayGameAPI::Init(std::shared_ptr<IGlobalListener> listener,
                       std::function<void(const SDKMessage&)> slientLoginCallback) {
    const engine::JavaClass& java = getJava();
    // Leaves before any receiver is made, so that nothing is left waiting when the service is off.
    if (!java) return;
    std::string rooms;
    if (listener) {
        rooms = RequestName("GoogleGame_Init_Result_");
        OnPlayGameSDKCallback::Create(rooms)->mGlobalListener = std::move(listener);
    }
    std::string silent = MessageReceiver("GoogleGame_SignSlient_Result_", std::move(slientLoginCallback));
    // Stays empty when the player class is not found; doInit is called with it all the same.
    engine::JavaObject activity;
    if (engine::JavaClass player = engine::JavaClass::Find(engine::GamePlayer::kClass))
        activity = player.CallStatic<engine::JavaObject>("currentActivity");
    java.CallStatic("doInit", activity, rooms, silent);
}
