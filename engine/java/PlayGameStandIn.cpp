#include "engine/java/PlayGameStandIn.h"

#include <map>
#include <mutex>

#include "engine/core/Messages.h"
#include "engine/core/ResetRegistry.h"
#include "engine/java/StandInRecords.h"

namespace engine {
namespace {

struct State {
    StandInRecords records{PlayGameStandIn::kClass};
    std::mutex lock;
    std::map<std::string, std::vector<PlayGameStandIn::Message>> answers;
    std::string lastRoom;
};

State& S() {
    static State state;
    return state;
}

ENGINE_ON_RESET(PlayGameStandIn) {
    S().records.Clear();
    std::lock_guard guard(S().lock);
    S().answers.clear();
    S().lastRoom.clear();
}

// Where a method's receivers are among its arguments: (room, sign-in); -1 for none.
struct Receivers {
    int room = -1;
    int sign = -1;
};

const std::map<std::string, Receivers>& Methods() {
    static const std::map<std::string, Receivers> methods{
        {"doInit", {1, 2}},          {"doPlayGamesSignManual", {-1, 0}}, {"doPlayGamesLogout", {-1, 0}},
        {"doQuickGame", {2, -1}},    {"doInvite", {2, -1}},              {"doSeeInvites", {0, -1}},
        {"doAcceptInvites", {1, -1}}, {"doLeaveRoom", {}},               {"sendMessageToPlayer", {}},
        {"sendMessageToRoom", {}}};
    return methods;
}

std::string TextAt(const JavaArgs& args, int index) {
    return index >= 0 && size_t(index) < args.size() ? args.Text(size_t(index)) : std::string();
}

void Answer(const std::string& method, Receivers where, const JavaArgs& args) {
    S().records.Add(method, args);
    const std::string room = TextAt(args, where.room);
    const std::string sign = TextAt(args, where.sign);
    std::vector<PlayGameStandIn::Message> answers;
    {
        std::lock_guard guard(S().lock);
        if (!room.empty()) S().lastRoom = room;
        if (auto it = S().answers.find(method); it != S().answers.end()) answers = it->second;
    }
    for (const auto& [message, text] : answers) {
        const std::string& to = message == "OnResult" ? sign : room;
        if (!to.empty()) Messages::Post(to, message, text);
    }
}

}  // namespace

void PlayGameStandIn::SetAnswers(const std::string& method, std::vector<Message> answers) {
    std::lock_guard guard(S().lock);
    S().answers[method] = std::move(answers);
}

std::string PlayGameStandIn::LastRoomReceiver() {
    std::lock_guard guard(S().lock);
    return S().lastRoom;
}

void PlayGameStandIn::Send(const std::string& method, const std::string& text) {
    std::string room = LastRoomReceiver();
    if (!room.empty()) Messages::Post(room, method, text);
}

std::vector<JavaCall> PlayGameStandIn::records(std::string_view method) { return S().records.All(method); }

void PlayGameStandIn::Install() { JavaSide::AddInstaller(kClass, &PlayGameStandIn::Define); }

void PlayGameStandIn::Uninstall() {
    JavaSide::RemoveInstaller(kClass);
    JavaSide::RemoveClass(kClass);
}

void PlayGameStandIn::Define() {
    JavaSide::ClassBuilder api = JavaSide::DefineClass(kClass);
    for (const auto& [method, where] : Methods()) {
        std::string name = method;
        Receivers at = where;
        api.Static(name, [name, at](const JavaArgs& args) { Answer(name, at, args); });
    }
}

}  // namespace engine
