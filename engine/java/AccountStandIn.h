#pragma once
// The stand-in of the publisher's account class "com.games.gp.sdks.account.DARIV", answering as
// the account SDK on a device would. It is not part of every run: the game installs it for
// `--platform android`, a test with a Scope; installed, it comes back after each reset with its
// default script (the state below is reset with it).
//
//   initAPI(activity, landscape, getter proxy, receiver)   keeps the proxy and the receiver's
//                                 name and sends the package list to "onGotPackListData" there
//   getUid, getNickName           the account's id and nickname
//   updateUserInfo(phone, nick, method)   replies on "SDKLinkUI" with `method`: a nickname with a
//                                 listed word gets {"status":"0"}, any other is taken and gets
//                                 {"status":"1","nickname":...}
//   getCDKeyWithCallback(code, object)    replies "OnResult" to `object` from the redeem table
//                                 ({"status":"0"} for an unknown code)
//   getRemote*Param(key, default) the remote map, else the default
//   getNeverReadMailNum           the mail count
//   getChannelId                  kChannelId; gethelpstr, getaboutstr: the help and about texts
//   exitGame                      asks the frame loop to stop (Device::Quit)
//   getAllMailListT(object)       replies "OnResult" to `object`: {"status":"1","data":[{"id",
//                                 "title"}, ...]} of the mail list
//   delMails(ids, object, method) removes the mails of the ids joined by "," and replies `method`
//                                 to `object`: {"status":"1"} when one went, else {"status":"0"}
//   uploadRankScoreT(score, method), getRanksDataT(method)   reply `method` on "SDKLinkUI":
//                                 {"status":"1"} (the score recorded), the rank answer
//   shareFBWithCallback(object, dynamic, path), sendGameRequest(object, message)   reply
//                                 "OnResult" to `object` with the share / game-request answer
//   getActivityPage               false (no page opens); every other page, toast, log and
//                                 setting call is only recorded in the call log
//
// Test triggers send what the account SDK sends on its own: a pushed reward, a reduction, a
// mail-count change, store orders, a storage refusal, a discount offer, and queries of the kept
// proxy from a thread of its own. Everything here may be called from any thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/java/StandInScope.h"

namespace engine {

class JavaProxy;

class AccountStandIn {
public:
    static constexpr const char* kClass = "com.games.gp.sdks.account.DARIV";
    static constexpr const char* kBridgeObject = "SDKLinkUI";
    // The stand-in device's channel: a normal one (no operator, no store, no test channel).
    static constexpr const char* kChannelId = "0000001";

    // Adds the stand-in as an installer of the Java side (defining it now when the Java side is in
    // use); Uninstall removes the installer and the class.
    static void Install();
    static void Uninstall();
    using Scope = StandInScope<AccountStandIn>;

    // ---- script (defaults in brackets)
    static void SetPackageList(std::string json);  // [{"status":"1","param":{}}]
    static void SetUid(std::string uid);           // ["10086001"]
    static void SetNickname(std::string nickname); // ["小厨师"]
    static std::string Nickname();
    static void SetRefusedWords(std::vector<std::string> words);  // ["管理员", "GM"]
    // A code and the service's reply to it. [code "1_2_100": 100 of item 2 and the levels up to 25]
    static void AddRedeemCode(std::string code, std::string reply);
    static void SetRemote(std::string key, std::string value);
    static int MailCount();
    // [mails "1" and "2"]
    static std::vector<std::string> MailIds();
    // [status "1": an hour left, two players, the account second, one line above it]
    static void SetRankData(std::string json);
    static std::vector<int32_t> UploadedScores();
    static void SetShareAnswer(std::string answer);        // ["1": shared]
    static void SetGameRequestAnswer(std::string answer);  // ["1": one friend asked]

    // ---- triggers
    // The server pushes a reward to the receiver ("giveUserReward").
    static void PushReward(const std::string& data);
    // The server takes items away ("reduceUserItems" "itemId_count", to "SDKLinkUI").
    static void Reduce(const std::string& value);
    // The unread count changes; the receiver hears "onMailCountChanged".
    static void SetMailCount(int count);
    // Undelivered store orders ("KVXMissionOrders", to "SDKLinkUI").
    static void SendOrders(const std::string& orders);
    // The player refused the storage permission ("RefuseStoragePermission", to "SDKLinkUI").
    static void RefuseStorage();
    // The publisher offers a discount purchase ("discount" with its text, to "SDKLinkUI").
    static void SendDiscount(const std::string& text);
    // Calls the proxy kept by initAPI on the calling thread; "" when none is kept.
    static std::string Query(const std::string& method);
    // The same from a new thread of the stand-in's own, waiting for its answer.
    static std::string QueryFromOwnThread(const std::string& method);
    // The receiver's name handed to initAPI ("" before it).
    static std::string Receiver();

    static void Define();
};

}  // namespace engine
