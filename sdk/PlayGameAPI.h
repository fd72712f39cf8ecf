#pragma once
// PlayGameAPI: the real-time room service of the publisher's Play Games Java class
// com.games.playgames.PlayGameAPI. Requests are static Java calls; the service answers as
// messages to a receiver object made per request (prefix + ticks): OnPlayGameSDKCallback for room
// and global events, OnStringResult for sign-in replies. Without a listener (or callback) the
// request goes with the receiver name "" and nothing is made. Without the Java class nothing is
// sent, nothing is made and nothing answers.
//
//   PlayGameAPI      Init (the global listener and the silent sign-in), the class handle, the events
//   SignAPI          sign-in and sign-out (sdk/SignAPI.h)
//   RealGameAPI      quick games, invitations, leaving, messages to players and rooms (sdk/RealGameAPI.h)
//
// Every event of a room receiver is raised on the static delegates below and then given to the
// receiver's listener, each once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/java/JavaClass.h"
#include "sdk/PlayGameUserInfo.h"
#include "sdk/SDKMessage.h"

class PlayGameAPI {
public:
    static constexpr const char* kJavaClass = "com.games.playgames.PlayGameAPI";
    using Ids = std::vector<std::string>;

    // What a room request's caller hears. Peer events carry the player ids of the message's "ids".
    class IRoomListener {
    public:
        virtual ~IRoomListener() = default;
        virtual void OnNoLogin(const SDKMessage&) {}
        virtual void OnInRoomError(const SDKMessage&) {}
        virtual void OnRoomCreated(const SDKMessage&) {}
        virtual void OnPeerJoined(const Ids&) {}
        virtual void OnRoomConnecting(const SDKMessage&) {}
        virtual void OnConnectedToRoom(const SDKMessage&) {}
        virtual void OnPeersConnected(const Ids&) {}
        virtual void OnRoomConnected(const SDKMessage&) {}
        virtual void OnGameStart() {}
        virtual void OnPeerLeft(const Ids&) {}
        virtual void OnPeersDisconnected(const Ids&) {}
        virtual void OnJoinedRoom(const SDKMessage&) {}
        virtual void OnLeftRoom(const SDKMessage&) {}
        virtual void OnDisconnectedFromRoom(const SDKMessage&) {}
        virtual void OnMessage(const SDKMessage&) {}
        virtual void OnError(const SDKMessage&) {}
    };
    // What Init's caller hears.
    class IGlobalListener {
    public:
        virtual ~IGlobalListener() = default;
        virtual void OnInvitationReceived(const SDKMessage&) {}
        virtual void OnInvitationRemoved(const SDKMessage&) {}
        // The player, or nothing when the message held none.
        virtual void OnGetPlayerId(const std::optional<PlayGameUserInfo>&) {}
    };

    // The events of every room receiver (listeners are kept until removed or the next reset).
    struct GameDelegate {
        static engine::Signal<const SDKMessage&>& OnNoLoginDelegate();
        static engine::Signal<const SDKMessage&>& OnInRoomErrorDelegate();
        static engine::Signal<const SDKMessage&>& OnRoomCreatedDelegate();
        static engine::Signal<const Ids&>& OnPeerJoinedDelegate();
        static engine::Signal<const SDKMessage&>& OnRoomConnectingDelegate();
        static engine::Signal<const SDKMessage&>& OnConnectedToRoomDelegate();
        static engine::Signal<const Ids&>& OnPeersConnectedDelegate();
        static engine::Signal<const SDKMessage&>& OnRoomConnectedDelegate();
        static engine::Signal<>& OnGameStartDelegate();
        static engine::Signal<const Ids&>& OnPeerLeftDelegate();
        static engine::Signal<const Ids&>& OnPeersDisconnectedDelegate();
        static engine::Signal<const SDKMessage&>& OnJoinedRoomDelegate();
        static engine::Signal<const SDKMessage&>& OnLeftRoomDelegate();
        static engine::Signal<const SDKMessage&>& OnDisconnectedFromRoomDelegate();
        static engine::Signal<const SDKMessage&>& OnMessageDelegate();
        static engine::Signal<const SDKMessage&>& OnErrorDelegate();
    };
    struct GlobalDelegate {
        static engine::Signal<const SDKMessage&>& OnInvitationReceivedDelegate();
        static engine::Signal<const SDKMessage&>& OnInvitationRemovedDelegate();
        static engine::Signal<const std::optional<PlayGameUserInfo>&>& OnGetPlayerIdDelegate();
    };

    // The Java class, looked up on first use and kept until the next reset; empty without it.
    static const engine::JavaClass& getJava();

    // "doInit"(activity, room receiver "GoogleGame_Init_Result_" + ticks carrying `listener` as its
    // global listener, text receiver "GoogleGame_SignSlient_Result_" + ticks whose reply, read as
    // an SDKMessage, goes to slientLoginCallback).
    static void Init(std::shared_ptr<IGlobalListener> listener,
                     std::function<void(const SDKMessage&)> slientLoginCallback);

    // ---- shared by SignAPI and RealGameAPI
    // A room receiver named prefix + ticks for listener; "" and nothing made without one.
    static std::string RoomReceiver(const std::string& prefix, std::shared_ptr<IRoomListener> listener);
    // A text receiver named prefix + ticks whose reply, read as an SDKMessage, goes to callback;
    // "" and nothing made without one.
    static std::string MessageReceiver(const std::string& prefix, std::function<void(const SDKMessage&)> callback);
};
