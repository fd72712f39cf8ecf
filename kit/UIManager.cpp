/*
 * Formats large numbers and prices, makes an offer when an item, coins or diamonds run out, draws
 * an activity's stage row and fills grids with copies of a template. The three offer methods share
 * one path: roll a number, settle paying users first, then switch on KitLinks::GetUserType to
 * reach a gift pack, a rewarded video or the shop. Video rewards are granted in the success
 * callback, not when the video starts. The class holds no state of its own.
 */
#include "kit/UIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ads/SDKManager.h"
#include "data/ACChapterDataManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/PlayerDataManager.h"
#include "data/UserJudgeManager.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Random.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/LoadSpriteManager.h"
#include "framework/ULanguageManager.h"
#include "framework/UConstants.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/KitLinks.h"

namespace {
// The suffix of a power of ten; "" for a power without one.
std::string Suffix(int power) {
    switch (power) {
        case 6: return "m";
        case 9: return "b";
        case 12: return "t";
        case 15: return "q";
        default: break;
    }
    // From 18 on, each step of 3 moves one letter, in runs of 26: "aa" to "zz" for 18 to 93, "AA"
    // to "ZZ" up to 171, "aaa" to "zzz" up to 249, then "AAA" to "SSS". Power 24 gives (24 - 18) /
    // 3 = 2, so "cc".
    if (power % 3 != 0 || power < 18) return "";
    auto letters = [](char first, int step, int times) { return std::string(size_t(times), char(first + step)); };
    if (power <= 93) return letters('a', (power - 18) / 3, 2);
    if (power <= 171) return letters('A', (power - 96) / 3, 2);
    if (power <= 249) return letters('a', (power - 174) / 3, 3);
    if (power <= 306) return letters('A', (power - 252) / 3, 3);
    return "";
}

// The shortest text that reads back as the same double, in plain digits except for very large
// or very small values (as a number's default text: 100000, 0.123456, 1E+15).
std::string PlainText(double v) {
    char buf[400];
    const double a = std::fabs(v);
    const bool plain = a == 0 || (a >= 1e-5 && a < 1e15);
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, plain ? std::chars_format::fixed : std::chars_format::scientific);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

int Roll() { return engine::Random::Range(0, 101); }
bool HasVideo() { return SDKManager::hasAdType(PushType::Video); }
}  // namespace

std::string UIManager::GiftPriceText(const UDataPushGift* gift) {
    if (!gift) return "";
    if (ULanguageManager::GetLang() == "en") return "$" + PriceText(gift->PushGiftAPrice);
    auto pay = DataManager::getPayItem(gift, UDealPayReason::购买, 1);
    return pay ? "￥" + PriceText(pay->priceInRMB) : "";
}

// Counts the divisions by ten until the value is no longer above 1, which is not quite the number
// of digits: 1000 gives 3 and 1500 gives 4. Values of 1 or less, negatives included, give 0.
int UIManager::GetNumCount(double value) {
    int n = 0;
    while (value > 1) {
        value /= 10;
        ++n;
    }
    return n;
}

std::string UIManager::FormatAutoData(double value) {
    const int n = GetNumCount(value);
    // From 6 steps on the power is the multiple of 3 at or below the step count, up to "SSS"
    // (306): so 304, 305 and 307 steps read as "RRR" or "SSS" rather than a bare fraction.
    // 308 steps and more are beyond the suffixes.
    if (n > 307) return "Max";
    // Six steps begin just above 100000, so 150000 is divided by a million and reads "0.150m",
    // while 100000 itself takes 5 steps and stays "100000".
    const int power = n < 6 ? 0 : n - n % 3;
    const double q = value / std::pow(10.0, power);
    const std::string plain = PlainText(q);
    const std::string suffix = Suffix(power);
    // Whole quotients stay without decimals up to "m", but from "b" on three decimals are always
    // written: 2000000 gives "2m", 2500000 gives "2.500m" and 5e9 gives "5.000b".
    if (power > 6 || plain.find('.') != std::string::npos) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.3f", q);
        return buf + suffix;
    }
    return plain + suffix;
}

std::string UIManager::PriceText(float value) {
    char buffer[32];
    // The value must stay a float here: widened to double, 4.99f would print as 4.989999771118164.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// The video build answers true without asking the player data.
bool UIManager::IsFirstCharge() { return KitLinks::IsVideoVersion() || PlayerDataManager::IsFirstCharge(); }

void UIManager::OpenPack(int pack, int item) { KitLinks::TimeGiftShowPanel(pack, true, false, item); }

void UIManager::PlayVideo(std::function<void()> onSuccess, std::function<void()> onFail) {
    SDKManager::Instance().PlayADV(EnumManager::VideoType::低端玩家强制广告, std::move(onSuccess), std::move(onFail));
}

void UIManager::GiveCoinsForVideo() {
    const int passed = ChapterDataManager::GetChapterPaseLevelCount(ChapterDataManager::Instance().GetChapter());
    // The roll grows with the levels passed in the chapter, but only beyond ten: with 25 passed, a
    // roll of 200 becomes 200 * 2.5 = 500, and with 10 or fewer it stays 200.
    const int amount = int(float(engine::Random::Range(100, 300)) * std::max(1.f, float(passed) / 10.f));
    ChapterDataManager& chapters = ChapterDataManager::Instance();
    chapters.AddChapterMoney(amount);
    AwardDisPlayUI::Show(std::to_string(chapters.GetChapterMoneyType()) + "_" + std::to_string(amount), 1, nullptr,
                         nullptr, false);
}

void UIManager::GiveDiamondsForVideo() {
    DataManager::addCount(UConstants::DIAMOND_ID, kVideoDiamonds);
    AwardDisPlayUI::Show("1_" + std::to_string(kVideoDiamonds), 1, nullptr, nullptr, false);
}

// Paying users are offered a food pack by the roll, and kFoodPack1 drops out once it is bought: a
// roll of 30 gives kFoodPack1 before that purchase and kFoodPack2 after it. Other users are served
// by their class.
void UIManager::ItemEmptyBounce(EnumManager::ItemID itemId, std::function<void()> notVideoCallBack) {
    const int itemID = static_cast<int>(itemId);
    const int r = Roll();
    const bool bought = KitLinks::IsBuySuccess(kFoodPack1);
    if (UserJudgeManager::Instance().IsPayUser()) {
        if (!bought) OpenPack(r < 40 ? kFoodPack1 : r < 70 ? kFoodPack2 : kFoodPack3);
        else OpenPack(r < 50 ? kFoodPack2 : kFoodPack3);
        return;
    }
    const int userType = KitLinks::GetUserType();
    switch (userType) {
        case 0:
            // Class 0 gets one item after a successful video. notVideoCallBack runs only when no
            // video is available; a video that fails leads to no further offer.
            if (HasVideo()) {
                PlayVideo([itemID] {
                    DataManager::addCount(itemID, 1);
                    AwardDisPlayUI::Show(std::to_string(itemID) + "_1", 1, nullptr, nullptr, false);
                }, nullptr);
            } else if (notVideoCallBack) {
                notVideoCallBack();
            }
            break;
        case 1: OpenPack(kVideoItemPack, itemID); break;
        case 2:
        case 3:
            if (!bought) {
                if (r < 20) OpenPack(kFoodPack2);
                else if (r < 40) OpenPack(kFoodPack1);
                else OpenPack(kVideoItemPack, itemID);
            } else if (userType == 2 ? r < 30 : r >= 70) {
                // Once kFoodPack1 is bought, classes 2 and 3 take this pack at opposite ends of
                // the roll: 10 brings it to class 2 and the item pack to class 3, 80 the reverse.
                OpenPack(kFoodPack2);
            } else {
                OpenPack(kVideoItemPack, itemID);
            }
            break;
        case 4:
            if (r < 50) OpenPack(kFoodPack2);
            else OpenPack(kVideoItemPack, itemID);
            break;
        // kNoUserType ends here, so an unfilled getUserType link makes no offer.
        default: break;
    }
}

void UIManager::CurrencyEmptyBounce() {
    const int r = Roll();
    if (UserJudgeManager::Instance().IsPayUser()) {
        OpenPack(r >= 30 ? kDiamondPack1 : kCoinPack);
        return;
    }
    const bool videoBuild = KitLinks::IsVideoVersion();
    // Serves class 0 in two cases: no video is available, or the video played but failed.
    const auto shop = [] { KitLinks::ShopShowUI(nullptr, kShopDiamondTab); };
    switch (KitLinks::GetUserType()) {
        case 0:
            // The video build asks for the video without testing HasVideo and passes no shop as
            // fallback.
            if (videoBuild) PlayVideo(GiveCoinsForVideo, nullptr);
            else if (!HasVideo()) shop();
            else PlayVideo(GiveCoinsForVideo, shop);
            break;
        case 1:
        case 2: OpenPack(videoBuild || HasVideo() ? kVideoCoinPack : kCoinPack); break;
        // The roll matters only while a video is available; without one, classes 3 and 4 get
        // kCoinPack whatever they rolled.
        case 3: OpenPack(r < 60 && HasVideo() ? kVideoCoinPack : kCoinPack); break;
        case 4: OpenPack(r < 50 && HasVideo() ? kVideoCoinPack : kCoinPack); break;
        default: break;
    }
}

// shopCloseCall travels only with the shop, opened directly or after a failed video. When a pack
// opens or a video succeeds it is not called, so callers must not rely on it to continue.
void UIManager::DiamodEmptyBounce(CallBack_Void_B shopCloseCall) {
    const int r = Roll();
    // Captures the callback by value because PlayVideo may run this after the method has returned.
    const auto shop = [shopCloseCall] { KitLinks::ShopShowUI(shopCloseCall, kShopDiamondTab); };
    if (UserJudgeManager::Instance().IsPayUser()) {
        shop();
        return;
    }
    const bool videoBuild = KitLinks::IsVideoVersion();
    switch (KitLinks::GetUserType()) {
        case 0:
            if (videoBuild) PlayVideo(GiveDiamondsForVideo, nullptr);
            else if (!HasVideo()) shop();
            else PlayVideo(GiveDiamondsForVideo, shop);
            break;
        case 1:
        case 2: OpenPack(videoBuild || HasVideo() ? kVideoDiamondPack : kDiamondPack1); break;
        case 3: OpenPack(r < 60 && HasVideo() ? kVideoDiamondPack : kDiamondPack1); break;
        // Class 4 falls back to kDiamondPack2, where classes 1 to 3 fall back to kDiamondPack1.
        case 4: OpenPack(r < 50 && HasVideo() ? kVideoDiamondPack : kDiamondPack2); break;
        default: break;
    }
}

void UIManager::ShowBrithACProgress(const std::vector<ActivityProgressUI>& progressUIList, engine::Image* levelProSlider,
                                    int curLvel) {
    constexpr int kBirthChapter = 21001;
    const int saved = ACChapterDataManager::GetPassLevelIndex(kBirthChapter, true);
    const int passed = ACChapterDataManager::GetPassLevelIndex(kBirthChapter, false);
    const int end = DataManagerLevel::GetCurACLevelStage(curLvel)[1];
    // Turns the index of the last passed level into a count: 6 becomes 7, and a negative index,
    // meaning none passed, becomes 0.
    const int count = passed < 0 ? 0 : passed + 1;
    for (size_t i = 0; i < progressUIList.size(); ++i) {
        const ActivityProgressUI& ui = progressUIList[i];
        // The numbering suits a row of five that finishes on the stage's last level: with end = 10
        // the entries read 6 to 10. Level k has index k - 1, so with passed = 6 levels up to 7 get
        // "ac_lvlock" and later ones "ac_lvUnLock".
        const int k = end + int(i) - 4;
        if (ui.progressLevelName) ui.progressLevelName->text = std::to_string(k);
        if (ui.progressIcon)
            LoadSpriteManager::LoadSpriteByName(ui.progressIcon.get(),
                                                passed < 0 || k - 1 > passed ? "ac_lvUnLock" : "ac_lvlock", false);
    }
    if (!levelProSlider) return;
    if (count >= end) {
        levelProSlider->fillAmount = 1;
    } else {
        // The bar stands at 0.17 when count equals base and gains 0.2 per further level: saved = 4
        // gives base 6, so a count of 7 fills 1 / 5 + 0.17 = 0.37.
        const int base = saved >= 0 ? saved + 2 : 1;
        levelProSlider->fillAmount = float(count - base) / 5.f + 0.17f;
    }
}

void UIManager::CreatPackage(engine::Transform* child, engine::Transform* par, int fullNumm, int columns,
                             creatPackageCall callback) {
    if (!child || !par || fullNumm < 0) return;
    // With the right number of children already there, nothing is resized and callback does not
    // run, so it cannot be used to refresh existing entries.
    if (par->childCount() == fullNumm) return;
    auto* grid = par->gameObject()->GetComponent<engine::GridLayoutGroup>();
    auto* rect = dynamic_cast<engine::RectTransform*>(par);
    auto* parentRect = dynamic_cast<engine::RectTransform*>(par->parent());
    if (grid && rect && parentRect && columns > 0) {
        const engine::Vector2 parentSize = parentRect->size();
        engine::Vector2 size = rect->sizeDelta();
        // One full row is sized by width: five cells of 100 with spacing 10 need 540, and in a
        // parent 400 wide the row shifts by (540 - 400) / 2 = 70.
        if (fullNumm == columns) {
            const float width = grid->spacing.x * float(fullNumm - 1) + grid->cellSize.x * float(fullNumm);
            if (parentSize.x < width) par->SetLocalPosition({(width - parentSize.x) * 0.5f, 0, 0});
            size.x = width;
        } else {
            // Rounds up, so a partly filled row counts: 7 entries in 3 columns give 9 / 3 = 3
            // rows.
            const int rows = (fullNumm + columns - 1) / columns;
            const float height = grid->cellSize.y * float(rows) + grid->spacing.y * float(rows - 1) + float(grid->padding.top);
            if (parentSize.y < height) par->SetLocalPosition({0, (parentSize.y - height) * 0.5f, 0});
            size.y = height;
        }
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    }
    // Surplus children go from the end, so the first fullNumm stay in place. After a removal the
    // loop below finds no child to add.
    for (int i = par->childCount() - 1; i >= fullNumm; --i) engine::Object::Destroy(par->GetChild(i)->gameObject());
    for (int i = par->childCount(); i < fullNumm; ++i) {
        engine::GameObject* copy = engine::Instantiate(child->gameObject(), par);
        copy->SetName(child->gameObject()->name() + "_" + std::to_string(i));
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->transform()->SetLocalPosition({0, 0, 0});
        // Runs for new copies only, once each is parented, named and reset.
        if (callback) callback(i, copy->transform());
    }
}

ENGINE_REGISTER(UIManager, engine::Component) {}
