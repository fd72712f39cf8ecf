/*
 * Sends sign-in and sign-out requests to Java, with a named receiver as the way back for the
 * reply. If the Java class is absent the callback is dropped uncalled, so a caller must not wait
 * for it.
 */
#include "sdk/SignAPI.h"

#include "sdk/PlayGameAPI.h"

void SignAPI::loginPlayGame(std::function<void(const SDKMessage&)> callback) {
    const engine::JavaClass& java = PlayGameAPI::getJava();
    if (!java) return;
    java.CallStatic("doPlayGamesSignManual", PlayGameAPI::MessageReceiver("GoogleGame_Sign_Result_", std::move(callback)));
}

void SignAPI::logoutPlayGame(std::function<void(const SDKMessage&)> _callback) {
    const engine::JavaClass& java = PlayGameAPI::getJava();
    if (!java) return;
    java.CallStatic("doPlayGamesLogout", PlayGameAPI::MessageReceiver("GoogleGame_Signout_Result_", std::move(_callback)));
}
