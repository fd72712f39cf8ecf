/*
 * Answers the calls of a Java account class from a script held in memory. Define binds the Java
 * method names to fixed values or to handlers, and the handlers read or change the one Script
 * under a mutex, then post any reply as a message once the lock is released. The setters change
 * the same Script, and the triggers post messages no call asked for. Those meant for the receiver,
 * and the queries of the proxy, have an effect only after initAPI has stored both.
 */
#include "engine/java/AccountStandIn.h"

#include <charconv>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Messages.h"
#include "engine/core/ResetRegistry.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Device.h"

namespace engine {
namespace {

// The initialisers are the defaults a reset returns to, since it swaps in a newly made Script.
struct Script {
    std::string packageList = R"({"status":"1","param":{}})";
    std::string uid = "10086001";
    std::string nickname = "小厨师";
    std::vector<std::string> refused = {"管理员", "GM"};
    std::map<std::string, std::string> codes = {
        {"1_2_100", R"({"status":"1","data":["1_2_100","3_0_25"]})"},
    };
    std::map<std::string, std::string> remote;
    // Separate from the list of mails: deleting mails leaves this count as it is, and only
    // SetMailCount changes it.
    int mailCount = 0;
    // mail, rank, share and game requests
    std::vector<std::pair<std::string, std::string>> mails = {{"1", "欢迎来到厨房"}, {"2", "每日礼物"}};
    std::string rankData =
        R"({"status":"1","data":{"time":"3700","count":"2","images":"","myrank":{"score":"0","rank":"2"},)"
        R"("rank":[{"uid":"10086002","nickname":"大厨","score":"1200","rank":"1"}]}})";
    std::vector<int32_t> uploadedScores;
    std::string shareAnswer = "1";
    std::string gameRequestAnswer = "1";
    // Shared, so a query under way keeps its proxy alive when a reset or another initAPI drops
    // this one.
    std::shared_ptr<JavaProxy> getter;
    std::string receiver;
};

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

Script& S() {
    static Script script;
    return script;
}

// Runs f with the lock held and returns its result by value. The mutex is not recursive, so f must
// not call Locked again, directly or through a getter such as Receiver.
template <class F> auto Locked(F&& f) {
    std::lock_guard lock(Mutex());
    return f(S());
}

ENGINE_ON_RESET(AccountStandIn) {
    // Has to be declared before the lock: locals are destroyed in reverse order, so the old
    // script, swapped into this one, outlives the guard.
    Script fresh;
    std::lock_guard lock(Mutex());
    std::swap(S(), fresh);  // the old proxy goes after the lock is let go
}

// A missing key gives an empty string, so the callers treat a key set to "" like one that was
// never set and use their default.
std::string Remote(const std::string& key) {
    return Locked([&](Script& s) {
        auto it = s.remote.find(key);
        return it != s.remote.end() ? it->second : std::string();
    });
}

JavaValue Initialise(const JavaArgs& args) {
    // The proxy and the receiver are stored before the message goes out, so code reacting to the
    // list can already be queried. The pair holds copies, usable after the lock is gone.
    auto [list, receiver] = Locked([&](Script& s) {
        s.getter = args.Proxy(2);
        s.receiver = args.Text(3);
        return std::pair(s.packageList, s.receiver);
    });
    // Without a receiver name the list is not sent, though the proxy is still kept.
    if (!receiver.empty()) Messages::Post(receiver, "onGotPackListData", list);
    return {};
}

JavaValue UpdateUser(const JavaArgs& args) {
    std::string nickname = args.Text(1);
    std::string method = args.Text(2);
    std::string reply = Locked([&](Script& s) {
        for (const std::string& word : s.refused)
            if (!word.empty() && nickname.find(word) != std::string::npos) return std::string(R"({"status":"0"})");
        s.nickname = nickname;
        nlohmann::ordered_json accepted{{"status", "1"}, {"nickname", nickname}};
        // The replace handler substitutes invalid UTF-8 in the nickname, where the default handler
        // would throw.
        return accepted.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    Messages::Post(AccountStandIn::kBridgeObject, method, reply);
    return {};
}

JavaValue Redeem(const JavaArgs& args) {
    std::string code = args.Text(0);
    std::string object = args.Text(1);
    std::string reply = Locked([&](Script& s) {
        // The code is looked up but not used up, so redeeming it again gives the same reply.
        auto it = s.codes.find(code);
        return it != s.codes.end() ? it->second : std::string(R"({"status":"0"})");
    });
    Messages::Post(object, "OnResult", reply);
    return {};
}

JavaValue MailList(const JavaArgs& args) {
    std::string object = args.Text(0);
    std::string list = Locked([](Script& s) {
        // Made an array explicitly so that an empty mail list is written as [] and not null.
        nlohmann::ordered_json data = nlohmann::ordered_json::array();
        for (const auto& [id, title] : s.mails) data.push_back({{"id", id}, {"title", title}});
        nlohmann::ordered_json reply{{"status", "1"}, {"data", data}};
        return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    Messages::Post(object, "OnResult", list);
    return {};
}

// "delMails"(ids joined by ",", object, method): {"status":"1"} when a mail went, else "0".
JavaValue DeleteMails(const JavaArgs& args) {
    std::string ids = args.Text(0);
    bool removed = Locked([&](Script& s) {
        size_t before = s.mails.size();
        // The added comma ends the last id like the others: "1,2" becomes "1,2," and yields "1"
        // and "2". Spaces are not trimmed, so "1, 2" looks for " 2".
        std::string rest = ids + ",";
        for (size_t at = rest.find(','), from = 0; at != std::string::npos; from = at + 1, at = rest.find(',', from)) {
            std::string id = rest.substr(from, at - from);
            std::erase_if(s.mails, [&](const auto& mail) { return mail.first == id; });
        }
        // One removed mail is enough for success; ids that match nothing are passed over.
        return s.mails.size() < before;
    });
    Messages::Post(args.Text(1), args.Text(2), removed ? R"({"status":"1"})" : R"({"status":"0"})");
    return {};
}

// Accepts the text only if all of it is a number that fits T. For an int64_t, "12" passes, while
// "", "12x", "3.5", " 12", "+12" and values out of range fail, and the remote getters then return
// the caller's default.
template <class T> bool Number(const std::string& text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

void ToReceiver(const std::string& method, const std::string& text) {
    // Receiver takes the lock itself, so this must not be called from inside Locked.
    std::string receiver = AccountStandIn::Receiver();
    if (receiver.empty()) return;  // the account SDK was never started
    Messages::Post(receiver, method, text);
}

}  // namespace

// Values passed to Returns are fixed when this runs; whatever the script can change goes through
// Static handlers, which look it up on each call.
void AccountStandIn::Define() {
    JavaSide::DefineClass(kClass)
        .Static("initAPI", &Initialise)
        .Returns("getChannelId", JavaValue(std::string(kChannelId)))
        .Returns("gethelpstr", JavaValue(std::string("帮助：点击料理台制作菜品，端给顾客。")))
        .Returns("getaboutstr", JavaValue(std::string("关于：厨房游戏 1.0")))
        .Static("exitGame", [](const JavaArgs&) { Device::Quit(); })
        .Static("getUid", [](const JavaArgs&) { return Locked([](Script& s) { return s.uid; }); })
        .Static("getNickName", [](const JavaArgs&) { return Locked([](Script& s) { return s.nickname; }); })
        .Static("updateUserInfo", &UpdateUser)
        .Static("getCDKeyWithCallback", &Redeem)
        .Returns("getCDKey")
        .Static("getNeverReadMailNum", [](const JavaArgs&) { return MailCount(); })
        .Static("getRemoteStringParam",
                [](const JavaArgs& a) {
                    std::string value = Remote(a.Text(0));
                    return value.empty() ? a.Text(1) : value;
                })
        .Static("getRemoteBooleanParam",
                [](const JavaArgs& a) {
                    std::string value = Remote(a.Text(0));
                    // A value that is set but is neither "true" nor "1", such as "TRUE" or "yes",
                    // means false and not the default.
                    return value.empty() ? a.Bool(1) : value == "true" || value == "1";
                })
        .Static("getRemoteLongParam",
                [](const JavaArgs& a) {
                    int64_t value = 0;
                    return Number(Remote(a.Text(0)), value) ? value : a.Long(1);
                })
        .Static("getRemoteDoubleParam",
                [](const JavaArgs& a) {
                    double value = 0;
                    // Unlike the long getter, this one takes "3.5" or "1e3".
                    return Number(Remote(a.Text(0)), value) ? value : a.Double(1);
                })
        .Returns("getActivityPage", false)
        .Returns("isInstallFB", false)
        .Returns("getDynamicChargeConfig")
        .Returns("getAdPage")
        .Returns("showMailDialog")
        .Returns("showActivityDialog")
        .Returns("jumpToGP")
        .Returns("showGoogleReviewPage")
        .Returns("sendJoinGroupPageShow")
        .Returns("jumpToFBPage")
        .Returns("sendFBEvent")
        .Returns("sendFBValueEvent")
        .Returns("showToastT")
        .Returns("showTestToast")
        .Returns("showDialog")
        .Returns("requestPermission")
        .Returns("setPlayerScore")
        .Returns("setPlayerDayCharge")
        .Returns("setPlayerTotalPrice")
        .Returns("setPlayerLevel")
        .Returns("setPlayerDropCount");

    // mail, rank, share and game requests
    JavaSide::DefineClass(kClass)
        .Static("getAllMailListT", &MailList)
        .Static("delMails", &DeleteMails)
        .Static("uploadRankScoreT",
                [](const JavaArgs& a) {
                    // Recorded before the reply is posted, so code reacting to the reply finds the
                    // score in UploadedScores.
                    Locked([&](Script& s) { s.uploadedScores.push_back(a.Int(0)); });
                    Messages::Post(AccountStandIn::kBridgeObject, a.Text(1), R"({"status":"1"})");
                })
        .Static("getRanksDataT",
                [](const JavaArgs& a) {
                    // The rank data is copied and the lock released before Post is entered.
                    Messages::Post(AccountStandIn::kBridgeObject, a.Text(0), Locked([](Script& s) { return s.rankData; }));
                })
        .Static("shareFBWithCallback",
                [](const JavaArgs& a) { Messages::Post(a.Text(0), "OnResult", Locked([](Script& s) { return s.shareAnswer; })); })
        .Static("sendGameRequest", [](const JavaArgs& a) {
            Messages::Post(a.Text(0), "OnResult", Locked([](Script& s) { return s.gameRequestAnswer; }));
        });
}

void AccountStandIn::Install() { JavaSide::AddInstaller(kClass, &AccountStandIn::Define); }

// Leaves the Script alone: its values last until the next reset.
void AccountStandIn::Uninstall() {
    JavaSide::RemoveInstaller(kClass);
    JavaSide::RemoveClass(kClass);
}

// The list is sent only from initAPI, so a change made after that call reaches the game at the
// next one. Like the other JSON setters, this does not check the text.
void AccountStandIn::SetPackageList(std::string json) { Locked([&](Script& s) { s.packageList = std::move(json); }); }
void AccountStandIn::SetUid(std::string uid) { Locked([&](Script& s) { s.uid = std::move(uid); }); }
void AccountStandIn::SetNickname(std::string nickname) { Locked([&](Script& s) { s.nickname = std::move(nickname); }); }
std::string AccountStandIn::Nickname() { return Locked([](Script& s) { return s.nickname; }); }
void AccountStandIn::SetRefusedWords(std::vector<std::string> words) { Locked([&](Script& s) { s.refused = std::move(words); }); }
void AccountStandIn::AddRedeemCode(std::string code, std::string reply) {
    // A code already in the table gets the new reply.
    Locked([&](Script& s) { s.codes[std::move(code)] = std::move(reply); });
}
void AccountStandIn::SetRemote(std::string key, std::string value) {
    Locked([&](Script& s) { s.remote[std::move(key)] = std::move(value); });
}
// Shows the effect of "delMails": after deleting "1" from the default list, only "2" is left.
std::vector<std::string> AccountStandIn::MailIds() {
    return Locked([](Script& s) {
        std::vector<std::string> ids;
        for (const auto& mail : s.mails) ids.push_back(mail.first);
        return ids;
    });
}
void AccountStandIn::SetRankData(std::string json) { Locked([&](Script& s) { s.rankData = std::move(json); }); }
std::vector<int32_t> AccountStandIn::UploadedScores() { return Locked([](Script& s) { return s.uploadedScores; }); }
void AccountStandIn::SetShareAnswer(std::string answer) { Locked([&](Script& s) { s.shareAnswer = std::move(answer); }); }
void AccountStandIn::SetGameRequestAnswer(std::string answer) {
    Locked([&](Script& s) { s.gameRequestAnswer = std::move(answer); });
}

int AccountStandIn::MailCount() { return Locked([](Script& s) { return s.mailCount; }); }
std::string AccountStandIn::Receiver() { return Locked([](Script& s) { return s.receiver; }); }

// Before initAPI there is no receiver and the reward is dropped, not kept for later. Reduce posts
// to a fixed object and does not depend on initAPI.
void AccountStandIn::PushReward(const std::string& data) { ToReceiver("giveUserReward", data); }
void AccountStandIn::Reduce(const std::string& value) { Messages::Post(kBridgeObject, "reduceUserItems", value); }

void AccountStandIn::SetMailCount(int count) {
    // The count is stored before the message goes out, so a receiver that asks for it at once gets
    // the new one. Without a receiver the count is still kept.
    Locked([&](Script& s) { s.mailCount = count; });
    ToReceiver("onMailCountChanged", std::to_string(count));
}

void AccountStandIn::SendOrders(const std::string& orders) { Messages::Post(kBridgeObject, "KVXMissionOrders", orders); }
void AccountStandIn::RefuseStorage() { Messages::Post(kBridgeObject, "RefuseStoragePermission", ""); }
void AccountStandIn::SendDiscount(const std::string& text) { Messages::Post(kBridgeObject, "discount", text); }

std::string AccountStandIn::Query(const std::string& method) {
    // Only the pointer is copied under the lock. The call runs outside it, because the proxy's
    // code may come back into this class and need the same mutex.
    std::shared_ptr<JavaProxy> getter = Locked([](Script& s) { return s.getter; });
    return getter ? getter->Invoke<std::string>(method) : std::string();
}

std::string AccountStandIn::QueryFromOwnThread(const std::string& method) {
    std::string answer;
    std::thread java([&] { answer = Query(method); });
    // Joining before the return keeps the captured references valid and makes the answer visible
    // here. The caller is blocked meanwhile, so the proxy's method must not wait for the calling
    // thread.
    java.join();
    return answer;
}

}  // namespace engine
