// Fills the dialog kit's links into the economy (kit/KitLinks.h). Runs from a static initialiser,
// so every program linking the economy is wired.
#include "economy/GiftPushManager.h"
#include "economy/ServerSupUI.h"
#include "economy/ShopUI.h"
#include "economy/TimeGiftWindows.h"
#include "kit/KitLinks.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    using ItemID = EnumManager::ItemID;
    KitLinks::Links& l = KitLinks::Get();
    // The holder sits on the boot scene's kept object; without one the build counts as the paid one.
    l.isVideoVersion = [] {
        ServerSupUI* sup = ServerSupUI::Instance();
        return sup && sup->isVideoVersion;
    };
    l.isBuySuccess = [](int pushID) { return GiftPushManager::Instance().IsBuySuccess(static_cast<ItemID>(pushID)); };
    l.getUserType = [] { return static_cast<int>(GiftPushManager::Instance().GetUserType()); };
    l.timeGiftShowPanel = [](int giftId, bool isBounce, bool isFirstNeedBounce, int itemid) {
        TimeGiftWindows::ShowPanel(static_cast<ItemID>(giftId), isBounce, isFirstNeedBounce, static_cast<ItemID>(itemid));
    };
    l.shopShowUI = [](std::function<void(bool)> onShopClose, int shopType) {
        ShopUI::ShowUI(std::move(onShopClose), static_cast<ShopUI::shopType>(shopType));
    };
    return true;
}();
}  // namespace
