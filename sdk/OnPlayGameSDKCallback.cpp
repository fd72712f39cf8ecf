/*
 * Turns text messages from the Java side into typed room and global events. A message reaches a
 * method by its registered name, its text is parsed into an SDKMessage, a list of player ids or a
 * user info, and the result goes first to the static PlayGameAPI signal and then to this
 * receiver's own listener. Room events use mListener and global events mGlobalListener; either may
 * be null, and then just the signal fires. The creator has to set the listener before the object's
 * name is handed to Java.
 */
#include "sdk/OnPlayGameSDKCallback.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

// These strings are the names messages are addressed to, so renaming one without changing the
// sender cuts that event off.
ENGINE_REGISTER(OnPlayGameSDKCallback, engine::Component) {
    type.Method("OnNoLogin", &OnPlayGameSDKCallback::OnNoLogin);
    type.Method("OnInRoomError", &OnPlayGameSDKCallback::OnInRoomError);
    type.Method("OnRoomCreated", &OnPlayGameSDKCallback::OnRoomCreated);
    type.Method("OnPeerJoined", &OnPlayGameSDKCallback::OnPeerJoined);
    type.Method("OnRoomConnecting", &OnPlayGameSDKCallback::OnRoomConnecting);
    type.Method("OnConnectedToRoom", &OnPlayGameSDKCallback::OnConnectedToRoom);
    type.Method("OnPeersConnected", &OnPlayGameSDKCallback::OnPeersConnected);
    type.Method("OnRoomConnected", &OnPlayGameSDKCallback::OnRoomConnected);
    type.Method("OnGameStart", &OnPlayGameSDKCallback::OnGameStart);
    type.Method("OnLeftRoom", &OnPlayGameSDKCallback::OnLeftRoom);
    type.Method("OnDisconnectedFromRoom", &OnPlayGameSDKCallback::OnDisconnectedFromRoom);
    type.Method("OnPeerLeft", &OnPlayGameSDKCallback::OnPeerLeft);
    type.Method("OnPeersDisconnected", &OnPlayGameSDKCallback::OnPeersDisconnected);
    type.Method("OnJoinedRoom", &OnPlayGameSDKCallback::OnJoinedRoom);
    type.Method("OnError", &OnPlayGameSDKCallback::OnError);
    type.Method("OnMessage", &OnPlayGameSDKCallback::OnMessage);
    type.Method("OnGetPlayerId", &OnPlayGameSDKCallback::OnGetPlayerId);
    type.Method("OnInvitationReceived", &OnPlayGameSDKCallback::OnInvitationReceived);
    type.Method("OnInvitationRemoved", &OnPlayGameSDKCallback::OnInvitationRemoved);
}

using Delegates = PlayGameAPI::GameDelegate;
using Globals = PlayGameAPI::GlobalDelegate;
using Room = PlayGameAPI::IRoomListener;
using Global = PlayGameAPI::IGlobalListener;

// The receiver comes back with both listeners empty; RoomReceiver and Init in PlayGameAPI each
// fill in the one they need.
OnPlayGameSDKCallback* OnPlayGameSDKCallback::Create(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<OnPlayGameSDKCallback>();
}

// A room can outlast the scene that asked for it. Without this a scene load would destroy the
// object and later messages would have no receiver.
void OnPlayGameSDKCallback::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

PlayGameAPI::Ids OnPlayGameSDKCallback::ReadIds(const SDKMessage& message) {
    PlayGameAPI::Ids ids;
    // The member is itself a text holding JSON, so it needs a second parse. A list ["a",7] gives
    // just "a", with a warning for the 7.
    std::string text = message.tryGet("ids", "");
    if (text.empty()) return ids;
    nlohmann::json list = engine::ParseJson(text, "OnPlayGameSDKCallback ids");
    if (!list.is_array()) {
        // A discarded value is the JSON library's mark for a text that failed to parse, so this
        // warning is kept for valid JSON of another kind, such as an object.
        if (!list.is_discarded()) engine::Debug::LogWarning("OnPlayGameSDKCallback: \"ids\" is no list; no players");
        return ids;
    }
    for (const nlohmann::json& id : list) {
        if (id.is_string()) ids.push_back(id.get<std::string>());
        else engine::Debug::LogWarning("OnPlayGameSDKCallback: a player id " + engine::JsonForLog(id) + " is no text; skipped");
    }
    return ids;
}

namespace {

// One message event: the delegate, then the listener when there is one.
template <class L, class Arg>
void Raise(engine::Signal<const Arg&>& event, const Arg& arg, const std::shared_ptr<L>& listener,
           void (L::*operation)(const Arg&)) {
    // Both calls see the same temporary, which dies when the calling statement ends; a handler
    // that needs the data later must copy it.
    event.Invoke(arg);
    if (listener) (listener.get()->*operation)(arg);
}

}  // namespace

// One name is used three ways: ROOM_MESSAGE(OnError) defines the method OnError, raises
// OnErrorDelegate and calls IRoomListener::OnError. A new event therefore needs the same name in
// all three places, plus its registration above.
#define ROOM_MESSAGE(Name)                                                                              \
    void OnPlayGameSDKCallback::Name(std::string text) {                                                \
        Raise(Delegates::Name##Delegate(), SDKMessage::Parse(text), mListener, &Room::Name);            \
    }
// The payload here is the id list alone; the rest of the message is not passed on. Delegate and
// listener operation must both take Ids or the expansion does not compile.
#define PEER_MESSAGE(Name)                                                                              \
    void OnPlayGameSDKCallback::Name(std::string text) {                                                \
        Raise(Delegates::Name##Delegate(), ReadIds(SDKMessage::Parse(text)), mListener, &Room::Name);   \
    }
#define GLOBAL_MESSAGE(Name)                                                                            \
    void OnPlayGameSDKCallback::Name(std::string text) {                                                \
        Raise(Globals::Name##Delegate(), SDKMessage::Parse(text), mGlobalListener, &Global::Name);      \
    }
ROOM_MESSAGE(OnNoLogin)
ROOM_MESSAGE(OnInRoomError)
ROOM_MESSAGE(OnRoomCreated)
ROOM_MESSAGE(OnRoomConnecting)
ROOM_MESSAGE(OnConnectedToRoom)
ROOM_MESSAGE(OnRoomConnected)
ROOM_MESSAGE(OnLeftRoom)
ROOM_MESSAGE(OnDisconnectedFromRoom)
ROOM_MESSAGE(OnJoinedRoom)
ROOM_MESSAGE(OnError)
ROOM_MESSAGE(OnMessage)
PEER_MESSAGE(OnPeerJoined)
PEER_MESSAGE(OnPeersConnected)
PEER_MESSAGE(OnPeerLeft)
PEER_MESSAGE(OnPeersDisconnected)
GLOBAL_MESSAGE(OnInvitationReceived)
GLOBAL_MESSAGE(OnInvitationRemoved)
#undef ROOM_MESSAGE
#undef PEER_MESSAGE
#undef GLOBAL_MESSAGE

void OnPlayGameSDKCallback::OnGameStart(std::string) {
    // Written out because this event carries no argument while Raise needs one. The message text
    // is ignored, and the order is still signal first, listener second.
    Delegates::OnGameStartDelegate().Invoke();
    if (mListener) mListener->OnGameStart();
}

void OnPlayGameSDKCallback::OnGetPlayerId(std::string text) {
    // The player is JSON inside the message's data text. When it holds no player the event is
    // still raised with an empty optional, so handlers must test it before reading.
    Raise(Globals::OnGetPlayerIdDelegate(), PlayGameUserInfo::Parse(SDKMessage::Parse(text).data), mGlobalListener,
          &Global::OnGetPlayerId);
}
