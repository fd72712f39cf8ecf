#pragma once
// SDKGetterInf: the game's query proxy handed to the account SDK at its start. Java calls it on its
// own thread. It answers nothing yet; its queries come with the services that need them.
#include "engine/java/JavaProxy.h"

class SDKGetterInf : public engine::JavaProxy {
public:
    static constexpr const char* kInterface = "com.games.gp.sdks.account.SDKGetterInf";
    SDKGetterInf() : engine::JavaProxy(kInterface) {}
};
