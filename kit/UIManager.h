#pragma once
// UIManager: helpers several screens share: the short text of very large numbers (idle money),
// the digit count of a number, whether the player has made a first purchase, the three
// out-of-stock offers (an item, the chapter coins, diamonds) that pick a gift pack or a rewarded
// video by the player's spending class, the activity's stage row, and a grid filler.
//
// Packs are opened through TimeGiftWindows as automatic offers (item 109, or the item that ran
// out for the item pack 20009); videos play at the low-end position (-13) and show what they
// gave in the reward window. Player classes outside 0..4 get no offer.
#include <functional>
#include <string>
#include <vector>

#include "data/EnumManager.h"
#include "data/UDataPushGift.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/TavroInstanceMono.h"
#include "kit/CallBack_Void_B.h"
#include "kit/UIClassManager.h"

class UIManager : public TavroInstanceMono<UIManager> {
public:
    using creatPackageCall = std::function<void(int index, engine::Transform* child)>;
    using ActivityProgressUI = UIClassManager::ActivityProgressUI;

    // Gift packs the offers open.
    static constexpr int kFoodPack1 = 20001, kFoodPack2 = 20002, kFoodPack3 = 20003;
    static constexpr int kDiamondPack1 = 20004, kDiamondPack2 = 20005, kVideoDiamondPack = 20006;
    static constexpr int kVideoCoinPack = 20007, kCoinPack = 20008, kVideoItemPack = 20009;
    static constexpr int kPackItem = 109;   // the item every pack but the item pack refers to
    static constexpr int kShopDiamondTab = 1;
    static constexpr int kVideoDiamonds = 20;

    static std::string FormatAutoData(double value);
    // A gift pack's price as the offers show it: "$" and its dollar price in English, else "￥" and
    // its pay entry's money price; "" when the pack has no pay entry (or no pack is given).
    static std::string GiftPriceText(const UDataPushGift* gift);
    // A price as the shortest text that reads back as the same value ("4.99", "6").
    static std::string PriceText(float value);
    static int GetNumCount(double value);
    static bool IsFirstCharge();

    void ItemEmptyBounce(EnumManager::ItemID itemID, std::function<void()> notVideoCallBack);
    void CurrencyEmptyBounce();
    void DiamodEmptyBounce(CallBack_Void_B shopCloseCall);

    void ShowBrithACProgress(const std::vector<ActivityProgressUI>& progressUIList, engine::Image* levelProSlider,
                             int curLvel);
    void CreatPackage(engine::Transform* child, engine::Transform* par, int fullNumm, int columns,
                      creatPackageCall callback);

private:
    static void OpenPack(int pack, int item = kPackItem);
    static void PlayVideo(std::function<void()> onSuccess, std::function<void()> onFail);
    static void GiveCoinsForVideo();
    static void GiveDiamondsForVideo();
};
