#pragma once
// GameEvents: ready-made analytics events (stream events and the user service's Facebook events,
// through KVXSDK). The three first-visit events go once per install: a flag "tag_" + name = 1 in
// the engine's plain settings store marks each as sent. Each event shows its test toast
// (KVXSDK::showTestToast, seen on test channels only). The level events name the level in their
// numbered Facebook event only below level 100.
#include <cstdint>
#include <string>

class GameEvents {
public:
    // Once per install: stream event (with "", as a new-user event) and Facebook event of the
    // name "FirstLoginScreen", "FirstLoginLevel" or "FirstLoginRole".
    static void sendEnterMainPage();
    static void sendEnterLevelPage();
    static void sendEnterRolePage();
    // Every time: "StartTutorial"; "EndTutorial" and the tutorial-completed event.
    static void sendStartTutorial();
    static void sendEndTutorial();
    // Stream event "zLevelStart" with "lv_" + level; below 100 also "zLevelStart_" + level.
    static void sendGameStart(int level);
    // Won: the level-achieved event, "zLevelSuccess" with "lv_" + level and, below 100,
    // "zLevelSuccess_" + level; lost: "zLevelFail" and "zLevelFail_" + level likewise.
    static void sendGameResult(int level, bool result);
    // JSON stream events.
    static void sendLevelUp(const std::string& character, int level);
    static void sendSpendVirtualCurrency(const std::string& itemName, const std::string& virtualCurrencyName,
                                         int64_t value);
    static void sendEarnVirtualCurrency(const std::string& virtualCurrencyName, int64_t value);

    // The flag "tag_" + tag is 1.
    static bool isTagSend(const std::string& tag);
    // Writes the flag and saves the store.
    static void setTagSend(const std::string& tag);
};
