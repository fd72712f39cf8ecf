#pragma once
// SDKGetterInf: the game's query proxy handed to the account SDK at its start (Java interface
// "com.games.gp.sdks.account.SDKGetterInf"). Java calls it on its own thread while the main thread
// runs frames, so it never touches game state: it answers from a snapshot of the core's callback
// object (KVXSDK::mInf) that the main thread takes each frame (Refresh, run by the receiver on
// "JavaCallback11") and publishes atomically. Nothing is created or written on Java's thread.
//
//   getUserData()               the callback's GetUserData(), "" without a callback
//   GetActivityNeedDataJson()   {"score", "dropCount", "level", "dayCharge", "totalPrice"} in this
//                               order: the best distance, the user data, the highest passed level,
//                               today's and all-time paid totals
#include <memory>
#include <string>

#include "engine/java/JavaProxy.h"

class SDKGetterInf : public engine::JavaProxy {
public:
    static constexpr const char* kInterface = "com.games.gp.sdks.account.SDKGetterInf";
    SDKGetterInf();

    std::string getUserData() const;
    std::string GetActivityNeedDataJson() const;

    // Main thread: takes the callback object's answers for the next queries.
    static void Refresh();

    struct Snapshot {
        bool hasCallback = false;
        std::string userData;
        int32_t score = 0;
        int32_t level = 0;
        double dayCharge = 0;
        double totalPrice = 0;
    };
    // The answers queries read now (never null).
    static std::shared_ptr<const Snapshot> Current();
};
