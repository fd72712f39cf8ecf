#pragma once
// Arena::IArena: the platform side of the arena service. Every argument is a text; the last one
// is the name of the receiver object that hears the answer as "OnResult" ("" when the caller wants
// none). Each operation answers whether the request was sent.
//
//   Arena::Plat::ArenaGP      static calls on the Java class com.games.gp.sdks.account.ArenaManager
//                             ("getArenaList", "getArenaRival", "submitArenaResult"); false without
//                             the class
//   Arena::Plat::ArenaEditor  hands the request to the editor's test hook (UCommonModule::TestHelper,
//                             platform "GP", tags "342ArenaList", "342ArenaRival", "342ArenaSubPK")
//                             and sends the hook's answer to the receiver; true, also when no test
//                             module is loaded (then no answer ever comes)
#include <string>

#include "engine/java/JavaClass.h"

namespace Arena {

class IArena {
public:
    virtual ~IArena() = default;
    virtual bool getArenaList(const std::string& callbackname) = 0;
    virtual bool getArenarRival(const std::string& callbackname) = 0;
    virtual bool submitArenaResult(const std::string& rival_uid, const std::string& is_win,
                                   const std::string& my_srore, const std::string& rival_score,
                                   const std::string& callback) = 0;
};

namespace Plat {

class ArenaGP : public IArena {
public:
    static constexpr const char* kJavaClass = "com.games.gp.sdks.account.ArenaManager";

    bool getArenaList(const std::string& callbackname) override;
    bool getArenarRival(const std::string& callbackname) override;
    bool submitArenaResult(const std::string& rival_uid, const std::string& is_win, const std::string& my_srore,
                           const std::string& rival_score, const std::string& callback) override;

    // The Java class, looked up on first use and kept (an empty handle when the Java side has none).
    const engine::JavaClass& JAVA();

private:
    bool looked_ = false;
    engine::JavaClass _java;
};

class ArenaEditor : public IArena {
public:
    bool getArenaList(const std::string& callbackname) override;
    bool getArenarRival(const std::string& callbackname) override;
    bool submitArenaResult(const std::string& rival_uid, const std::string& is_win, const std::string& my_srore,
                           const std::string& rival_score, const std::string& callback) override;
};

}  // namespace Plat
}  // namespace Arena
