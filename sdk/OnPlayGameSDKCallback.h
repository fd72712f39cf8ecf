#pragma once
// OnPlayGameSDKCallback: the receiver of one room request (or of Init's global events), on an
// object kept across scene loads. Each message entry reads its text as an SDKMessage, raises the
// matching PlayGameAPI delegate and calls the matching listener operation. The peer messages
// (OnPeerJoined, OnPeersConnected, OnPeerLeft, OnPeersDisconnected) read "ids" as a JSON array of
// player ids (the texts of the array; anything else gives none, logged). OnGetPlayerId reads the
// message's "data" as a PlayGameUserInfo. The receiver stays for the room's whole life.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "sdk/PlayGameAPI.h"

class OnPlayGameSDKCallback : public engine::Component {
public:
    std::shared_ptr<PlayGameAPI::IRoomListener> mListener;
    std::shared_ptr<PlayGameAPI::IGlobalListener> mGlobalListener;

    // A new object named `name` with a receiver.
    static OnPlayGameSDKCallback* Create(const std::string& name);

    void OnNoLogin(std::string message);
    void OnInRoomError(std::string message);
    void OnRoomCreated(std::string data);
    void OnPeerJoined(std::string data);
    void OnRoomConnecting(std::string data);
    void OnConnectedToRoom(std::string data);
    void OnPeersConnected(std::string data);
    void OnRoomConnected(std::string data);
    void OnGameStart(std::string data);
    void OnLeftRoom(std::string data);
    void OnDisconnectedFromRoom(std::string data);
    void OnPeerLeft(std::string data);
    void OnPeersDisconnected(std::string data);
    void OnJoinedRoom(std::string data);
    void OnError(std::string data);
    void OnMessage(std::string data);
    void OnGetPlayerId(std::string data);
    void OnInvitationReceived(std::string data);
    void OnInvitationRemoved(std::string data);

    // The player ids of a message's "ids".
    static PlayGameAPI::Ids ReadIds(const SDKMessage& message);

protected:
    void Awake() override;
};
