#pragma once
// USDKUtils::UCommon: the small common SDK services the screens call: the tip-text provider, the
// SDK's pages (activity, customer service, web, chat), redeem codes, the hand-over of the player
// statistics, clipboard, game-centre and market calls. The page members forward to the bridge
// component (UPellary::Instance) and do nothing, or answer false / "", without it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/services/DateTime.h"
#include "framework/ULanguageInf.h"

namespace USDKUtils {

class UCommon {
public:
    // Keeps the provider (not owned; the game's lives for the whole run). Null clears it.
    static void setLanguageInf(ULanguageInf* inf);
    // The provider set, or null.
    static ULanguageInf* languageInf();
    // The texts the SDK shows: the provider set, else the framework's built-in Chinese defaults.
    static const ULanguageInf& tips();

    // The page on top of the page-log stack (ULogPageManager): where a purchase is made.
    static int32_t TopChargePageId();
    // The user service's about and help texts ("" without it).
    static std::string AboutText();
    static std::string HelpText();
    // ---- pages
    // Hands the player statistics to the SDK (after the title screen opens).
    static void GetAdPage();
    // The customer-service page (the editor's portal page; nothing on a device).
    static void OpenKefu();
    // The publisher's other games: nothing on this build.
    static void StartMoreGame() {}
    // Redeems a gift code; `callback` hears (accepted, reply) and may be empty.
    static void GetCDKeyData(const std::string& cdKey,
                             std::function<void(bool, const std::optional<std::string>&)> callback);
    static void OpenWebPage(const std::string& data, const std::string& linkType);
    static void OpenOnlineChatRoom(int32_t vipLevel);
    // Whether the activity page opened; with autoAlertTip a tip says why not.
    static bool ShowActivityPage(bool autoAlertTip);
    // Keeps `callback` (replacing an earlier one) for the end of the next package list.
    static void getPacksData(std::function<void(const std::string&)> callback);

    // ---- archive, switches, gift boxes and the paid total (the user layer's services)
    // The game archive; `callback` hears (saved, the service's reply). Nothing without the bridge.
    static void GameArchive(const std::string& data, std::function<void(bool, const std::string&)> callback);
    static bool CanShowLottery();
    static bool UseValidateUI();
    static bool UseValidateUI(bool isGift);
    // The server's gift-box rules for a page (UShowGiftsBoxManager).
    static bool HasGiftToShow(int32_t pageId);
    static void TryShowPushGift(int32_t pageId, const std::function<void(int32_t)>& callback);
    // The paid total over a date range (the editor answers "10"; a device nothing).
    static void GetTotelPriceFromServer(engine::DateTime start, engine::DateTime end,
                                        std::function<void(const std::string&)> _getTotalPriceCallback);

    // ---- values
    static engine::DateTime StartTime();
    static bool HaveMoreGame() { return false; }
    static bool IsMusicOpen() { return true; }
    // The store-call layer's special-user answer (false without the purchase coordinator).
    static bool IsSpecialUser();
    // Editor: the linker's mIsMonthlyStatusPC; device: false.
    static bool MonthlyStatus();
    static bool IsHaveInternet();
    static void InitOperator() {}
    static void SetMobileNet(bool) {}

    // ---- clipboard, game centre, market
    static void GetClipboardContent(const std::function<void(const std::string&)>& callback) {
        if (callback) callback("");
    }
    static void CopyMessageToClipboard(const std::string&) {}
    // Editor: true; device: false (the account SDK has no such call).
    static bool isFormGameCenter();
    static void launchGameCenter();
    // Editor: only logged; device: the store page of the game.
    static void jumpToMarket();
    static void submitComments(const std::string& content);

    // ---- arena (Arena::ArenaAPI; bodies in UCommonArena.cpp): the Java side's answer, unread, or
    // an absent one when the request could not be sent
    using ArenaCallback = std::function<void(const std::optional<std::string>&)>;
    static void getArenaList(ArenaCallback callback);
    static void getArenaRival(ArenaCallback callback);
    static void submitArenaResult(const std::string& rival_uid, const std::string& is_win,
                                  const std::string& my_srore, const std::string& rival_score,
                                  ArenaCallback callback);
};

}  // namespace USDKUtils
