/*
 * Carries arena requests to the Java class on a device, or to the test module in the editor. In
 * both cases the returned bool tells only whether the request was handed over; the answer itself
 * comes later or not at all, through the receiver named in the last argument. ArenaGP looks its
 * Java class up once and keeps the outcome, found or not.
 */
#include "sdk/IArena.h"

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/java/JavaSide.h"
#include "sdk/TestHelper.h"

namespace Arena::Plat {

const engine::JavaClass& ArenaGP::JAVA() {
    if (!looked_) {
        // Set before the lookup, so a missing class is remembered too: later requests get the
        // empty handle without searching again.
        looked_ = true;
        if (engine::JavaSide::HasClass(kJavaClass)) _java = engine::JavaClass::Find(kJavaClass);
    }
    return _java;
}

namespace {

// The Java call, when the class is there.
template <class... A> bool Send(const engine::JavaClass& java, const char* method, const A&... args) {
    // False tells ArenaAPI that no answer can come, which makes it remove the receiver and answer
    // its caller at once.
    if (!java) {
        engine::Debug::LogWarning(std::string("Arena: no ") + ArenaGP::kJavaClass + "; " + method + " not sent");
        return false;
    }
    java.CallStatic(method, args...);
    return true;
}

}  // namespace

bool ArenaGP::getArenaList(const std::string& callbackname) { return Send(JAVA(), "getArenaList", callbackname); }

bool ArenaGP::getArenarRival(const std::string& callbackname) { return Send(JAVA(), "getArenaRival", callbackname); }

bool ArenaGP::submitArenaResult(const std::string& rival_uid, const std::string& is_win, const std::string& my_srore,
                                const std::string& rival_score, const std::string& callback) {
    return Send(JAVA(), "submitArenaResult", rival_uid, is_win, my_srore, rival_score, callback);
}

namespace {

// The test module's answer goes to the receiver as Java's would.
bool AskTestHook(const std::string& tag, const std::string& receiver) {
    // The receiver name is captured by value, since the reply may arrive after this function has
    // returned.
    UCommonModule::TestHelper::invoke(tag, "GP", nullptr, [receiver](const std::string& reply) {
        if (!receiver.empty()) engine::Messages::SendNow(receiver, "OnResult", reply);
    });
    return true;
}

}  // namespace

bool ArenaEditor::getArenaList(const std::string& callbackname) { return AskTestHook("342ArenaList", callbackname); }

bool ArenaEditor::getArenarRival(const std::string& callbackname) {
    return AskTestHook("342ArenaRival", callbackname);
}

// The match values are not passed on; the test module gets just the tag and the receiver.
bool ArenaEditor::submitArenaResult(const std::string&, const std::string&, const std::string&, const std::string&,
                                    const std::string& callback) {
    return AskTestHook("342ArenaSubPK", callback);
}

}  // namespace Arena::Plat
