#pragma once
// KitLinks: what the dialog kit calls in the rooms above it, which it may not include:
//
//   enterCookGame      ChapterUIManager::EnterCookGame(chapter, recorded)   (screens)
//   isVideoVersion     ServerSupUI::isVideoVersion, the video-only build    (economy)
//   isBuySuccess       GiftPushManager::IsBuySuccess(pack)
//   getUserType        GiftPushManager::GetUserType(), the player's class
//   timeGiftShowPanel  TimeGiftWindows::ShowPanel(pack, isBounce, isFirstNeedBounce, item)
//   shopShowUI         ShopUI::ShowUI(onShopClose, tab)
//
// Filled from the rooms' static initialisers; wiring, not state, so resets keep it. An empty
// link is reported once per run and answers as a game without that room: nothing opens, the
// build is the paid one, no pack is bought, and the player's class is one no offer is made to.
#include <functional>

#include "framework/RoomLink.h"

class KitLinks {
public:
    struct Links {
        std::function<void(int chapterId, bool isRecord)> enterCookGame;
        std::function<bool()> isVideoVersion;
        std::function<bool(int pushID)> isBuySuccess;
        std::function<int()> getUserType;
        std::function<void(int giftId, bool isBounce, bool isFirstNeedBounce, int itemid)> timeGiftShowPanel;
        std::function<void(std::function<void(bool)> onShopClose, int shopType)> shopShowUI;
    };
    static Links& Get();

    // Keeps a copy of every link and puts it back when it goes (tests that replace a link).
    using Scoped = ScopedLinks<KitLinks>;

    // The player class answered without the economy: outside 0..4, so no offer is made.
    static constexpr int kNoUserType = -1;

    static void EnterCookGame(int chapterId, bool isRecord);
    static bool IsVideoVersion();
    static bool IsBuySuccess(int pushID);
    static int GetUserType();
    static void TimeGiftShowPanel(int giftId, bool isBounce, bool isFirstNeedBounce, int itemid);
    static void ShopShowUI(std::function<void(bool)> onShopClose, int shopType);
};
