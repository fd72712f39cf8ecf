#pragma once
// SignAPI: Play Games sign-in and sign-out (sdk/PlayGameAPI.h). The reply, read as an SDKMessage,
// goes to the caller's action; without the Java class nothing is sent and nothing answers.
#include <functional>

#include "sdk/SDKMessage.h"

class SignAPI {
public:
    // "doPlayGamesSignManual"(receiver "GoogleGame_Sign_Result_" + ticks).
    static void loginPlayGame(std::function<void(const SDKMessage&)> callback);
    // "doPlayGamesLogout"(receiver "GoogleGame_Signout_Result_" + ticks).
    static void logoutPlayGame(std::function<void(const SDKMessage&)> _callback);
};
