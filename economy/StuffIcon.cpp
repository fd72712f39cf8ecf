/*
 * Draws one station card and handles its two ways to gain a level, paying and watching videos.
 * InitStuffIcon binds a row, works out whether it can be upgraded, and leaves the price in payItem
 * for the click handlers. Each successful path first calls LevelUp::OnUpgraded, then starts the
 * animation if the card still lives. The animation blocks clicks and finally tells the panel
 * through BackFunc. Answers may arrive late, so the callbacks hold the row pointer and a checked
 * reference to the card; the row must therefore outlive them.
 */
#include "economy/StuffIcon.h"

#include <algorithm>
#include <string>

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/PlayerPrefManager.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "data/UDataFormat.h"
#include "economy/GiftPushManager.h"
#include "economy/LevelUp.h"
#include "economy/UpGradeUI.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/services/Random.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/USoundManager.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/TipsUIManager.h"

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Gives null when the row, the named child or its text component is missing, and the callers then
// skip the text.
engine::Text* RowText(engine::GameObject* row, const char* name) {
    engine::Transform* t = row ? TavroMonoUtil::FindChild(row->transform(), name) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// A preview row: now and after; hidden when the level changes nothing.
void PreviewRow(engine::GameObject* row, bool shown, int now, int next) {
    // With 3 now and 3 next the row is hidden and its texts are left as they were; with 3 and 5
    // both are written.
    SetActive(row, shown && now != next);
    if (!shown || now == next) return;
    if (engine::Text* t = RowText(row, "starNum")) t->text = std::to_string(now);
    if (engine::Text* t = RowText(row, "endNum")) t->text = std::to_string(next);
}

// A plain row: the value; hidden at 0.
void PlainRow(engine::GameObject* row, int value) {
    SetActive(row, value != 0);
    if (engine::Text* t = value != 0 ? RowText(row, "starNum") : nullptr) t->text = std::to_string(value);
}

// The first or last entry of a per-level list of whole numbers (0 when empty or unreadable).
int Entry(const std::string& list, bool last) {
    // For "5;8;12" the first entry is 5 and the last is 12.
    if (list.empty()) return 0;
    const auto parts = UDataFormat::IntList(list, ';');
    return last ? parts.back() : parts.front();
}

// Two or more entries count as having a make time whatever their values; a single entry counts
// only when it is not 0.
bool HasMakeTime(const UDataStuff& row) {
    return UDataFormat::EntryCount(row.makeTime) > 1 || Entry(row.makeTime, false) != 0;
}

}  // namespace

int StuffIcon::WatchedVideos(const UDataStuff* row) {
    return row ? PlayerPrefManager::Instance().GetStringPlayerPrefVal(PlayerPrefKey::StuffWatchVideoTimes, row->id) : 0;
}

// A null row is logged and leaves the card as it was. Otherwise the whole card is redrawn from
// stored data, so calling this again is how a changed level, slot count or video count becomes
// visible.
void StuffIcon::InitStuffIcon(const UDataStuff* row, LvUpBack back, bool isShowRedPoint, int curLevel, bool openVideo,
                              std::function<void()> videoFail) {
    if (!row) {
        TavroLog::Error("升级卡片缺少原料数据");
        return;
    }
    stuffData = row;
    BackFunc = std::move(back);
    WatchVideoFail = std::move(videoFail);
    isShowIcon = UDataFormat::PartInt(row->StuffType, 1) == 1;
    gameObject()->SetName(std::to_string(row->id));

    // the picture and the level
    StuffDataManager& stuffs = StuffDataManager::Instance();
    if (stuffImg) LoadSpriteManager::LoadSpriteSetWidth(stuffImg.get(), stuffs.GetStuffLvSprite(row), false, true, kIconSize);
    const int level = StuffDataSup::GetStuffInitLv(row);
    const bool unlocked = curLevel >= row->openLevel;
    upgradable_ = unlocked && level < row->levelMax;
    // An unlocked station stored at level 0 is presented as level 1, so its preview compares
    // levels 1 and 2. A locked one at level 0 keeps 0, and its title is the bare name.
    shownLevel_ = upgradable_ && level == 0 ? 1 : level;

    const int owned = StuffDataSup::GetStuffNum(row);
    // A single slot gets no number picture, so "num_2" is the lowest one loaded.
    SetActive(stuffNumImg ? stuffNumImg->gameObject() : nullptr, owned > 1);
    if (owned > 1 && stuffNumImg) LoadSpriteManager::LoadSpriteByName(stuffNumImg.get(), "num_" + std::to_string(owned), false);

    LocalizationManager& loc = LocalizationManager::Instance();
    const std::string name = loc.GetLocalizationText(row->name);
    if (title) title->text = shownLevel_ > 0 ? loc.GetLocalizationText("levelNum", shownLevel_, name) : name;
    SetActive(maxLvTran.get(), level >= row->levelMax);
    SetActive(lvOpenTxt ? lvOpenTxt->gameObject() : nullptr, !unlocked);
    if (!unlocked) loc.SetTextLocalization(lvOpenTxt.get(), "lvOpen", row->openLevel);

    // the way to pay: the price, or the videos still needed
    const bool video = openVideo && unlocked && shownLevel_ >= 1 && shownLevel_ < row->levelMax;
    // Price area and video button exclude each other, and a locked or maximum station shows
    // neither. The one red point flag goes to whichever of the two is visible.
    SetActive(goldTran.get(), upgradable_ && !video);
    SetActive(watchVideoBtn.get(), video);
    if (video && watchTimeTxt)
        loc.SetTextLocalization(watchTimeTxt.get(), "LvUpwatchVideo",
                                std::max(VideosForLevel(row, shownLevel_) - WatchedVideos(row), 1));
    // The panel's request for a red point is ignored on a station that cannot rise.
    SetActive(redPointTran.get(), isShowRedPoint && upgradable_ && !video);
    SetActive(videoRedDotObj.get(), isShowRedPoint && video);

    SetActive(data1Tran.get(), upgradable_);
    SetActive(data2Tran.get(), !upgradable_);
    if (upgradable_) {
        ShowPreview(shownLevel_, owned);
        // The price must be fetched before payConfig draws it, and OnUpgradeClick later compares
        // the same item with the coins.
        payItem = DataManager::getPayItem(row, UDealPayReason::升级, 1);
        if (payConfig) payConfig->init(payItem, "", "", 0, shownLevel_);
    } else {
        // Clears the item so that a card bound to another row does not keep the earlier price.
        payItem = nullptr;
        ShowPlain(level);
    }
}

void StuffIcon::ShowPreview(int level, int owned) {
    const UDataStuff& row = *stuffData;
    PreviewRow(data1Gold.get(), true, row.GoldNumAt(level), row.GoldNumAt(level + 1));
    // An addNum of 0 still previews one more slot: 2 owned shows 2 and 3. Once owned reaches
    // countMax the row is hidden.
    PreviewRow(data1Num.get(), owned < row.countMax, owned, owned + std::max(row.addNum, 1));
    PreviewRow(data1Time.get(), HasMakeTime(row), row.MakeTimeAt(level), row.MakeTimeAt(level + 1));
}

void StuffIcon::ShowPlain(int level) {
    const UDataStuff& row = *stuffData;
    // Level 0 shows the starting values: the first entries and one slot. From level 1 on it shows
    // the last entries and countMax, because this view is then meant for a finished station. With
    // goldNum "5;8;12" that gives 5 or 12.
    PlainRow(data2Gold.get(), Entry(row.goldNum, level >= 1));
    PlainRow(data2Time.get(), Entry(row.makeTime, level >= 1));
    PlainRow(data2Num.get(), level < 1 ? 1 : row.countMax);
}

void StuffIcon::OnUpgradeClick() {
    const UDataStuff* row = stuffData;
    if (!row || !isCanClick) return;
    // The level is read from storage again instead of taken from shownLevel_, which can be 1 for a
    // stored 0 and dates from the last draw.
    const int level = StuffDataSup::GetStuffLv(row);
    if (level == 0 || level >= row->levelMax) return;
    const int price = payItem ? payItem->priceInCoin : 0;
    engine::Ref<StuffIcon> self = this;
    // Exactly the price is enough: at a price of 120, 120 coins buy directly and 119 open the
    // diamond window.
    if (ChapterDataManager::Instance().GetChapterMoney() < price) {
        UpGradeUI::Show(row, [self](const UDataStuff* up) {
            // The level's consequences are settled first and do not depend on the card; only the
            // animation needs it alive.
            LevelUp::OnUpgraded(up);
            if (StuffIcon* card = self.get(); card && engine::IsAlive(card)) card->PlayLvUpAnim();
        });
        return;
    }
    DataManager::dealPay(row, UDealPayReason::升级, [row, self](bool ok) {
        // A refused purchase changes nothing here and leaves the card clickable.
        if (!ok) return;
        TipsUIManager::Instance().ShowTips("LevelUpSuccess");
        // The slot count is brought up to date before OnUpgraded passes the new level on.
        StuffDataSup::FlushStuffNum(row);
        LevelUp::OnUpgraded(row);
        if (StuffIcon* card = self.get(); card && engine::IsAlive(card)) card->PlayLvUpAnim();
    }, int(EnumManager::BuyPageId::LevelUp), 1);
}

void StuffIcon::OnWatchVideoClick() {
    const UDataStuff* row = stuffData;
    if (!row || !isCanClick) return;
    engine::Ref<StuffIcon> self = this;
    // Both the reward and the failure callback use this to reach the card, and get null once it is
    // destroyed.
    auto alive = [self]() -> StuffIcon* {
        StuffIcon* card = self.get();
        return card && engine::IsAlive(card) ? card : nullptr;
    };
    SDKManager::Instance().PlayADV(EnumManager::VideoType::LevelUpUI, [row, alive] {
        PlayerPrefManager& prefs = PlayerPrefManager::Instance();
        prefs.AddIntPlayerprefVal(PlayerPrefKey::LevelUpWatchTimes, 1);
        // The stored count does not yet include the video that has just ended, so 1 is added.
        const int watched = WatchedVideos(row) + 1;
        const int level = StuffDataSup::GetStuffLv(row);
        // At level 3 in section 1 a level costs 3 videos: with 2 stored, this one makes 3 and the
        // level is gained; with 1 stored, the count of 2 is saved below and the card waits for
        // another.
        if (watched >= VideosForLevel(row, level)) {
            StuffDataSup::SetStuffLv(row);
            TipsUIManager::Instance().ShowTips("LevelUpSuccess");
            LevelUp::OnUpgraded(row);
            if (StuffIcon* card = alive()) card->PlayLvUpAnim();
            return;
        }
        // For row 12 with 2 videos the entry is "12;2".
        prefs.SetStringPlayerPrefVal(PlayerPrefKey::StuffWatchVideoTimes, std::to_string(row->id) + ";" + std::to_string(watched));
        // False tells the panel that only the video count moved; the report with true comes from
        // LvUpAnim after a gained level.
        if (StuffIcon* card = alive(); card && card->BackFunc) card->BackFunc(row, false);
    }, [alive] {
        // The failure is counted even when the card no longer exists.
        PlayerPrefManager::Instance().AddIntPlayerprefVal(PlayerPrefKey::LevelUpWatchFailTime, 1);
        if (StuffIcon* card = alive(); card && card->WatchVideoFail) card->WatchVideoFail();
    });
}

void StuffIcon::NotMoneyFull() {
    const UDataStuff* row = stuffData;
    if (!row) return;
    engine::Ref<StuffIcon> self = this;
    auto openDiamonds = [row, self] {
        UpGradeUI::Show(row, [self](const UDataStuff* up) {
            LevelUp::OnUpgraded(up);
            if (StuffIcon* card = self.get(); card && engine::IsAlive(card)) card->PlayLvUpAnim();
        });
    };
    const auto type = GiftPushManager::Instance().GetUserType();
    if (type == EnumManager::UserType::低端玩家) {
        if (!SDKManager::hasAdType(PushType::Video)) return;
        SDKManager::Instance().PlayADV(EnumManager::VideoType::低端玩家强制广告, [] {
            ChapterDataManager& chapters = ChapterDataManager::Instance();
            const int passed = ChapterDataManager::GetChapterPaseLevelCount(chapters.GetChapter());
            const int coins = int(float(engine::Random::Range(100, 300)) * std::max(1.f, float(passed) / 10.f));
            chapters.AddChapterMoney(coins);
            AwardDisPlayUI::Show(std::to_string(chapters.GetChapterMoneyType()) + "_" + std::to_string(coins), 1, nullptr,
                                 nullptr, false);
        }, openDiamonds);
        return;
    }
    if (int(type) >= 1 && int(type) <= 4) openDiamonds();
}

void StuffIcon::PlayLvUpAnim() { StartCoroutine(LvUpAnim()); }

// A coroutine, so the waits do not block the caller. It shrinks the picture, swaps it at scale 0
// where the change cannot be seen, grows it again and then shows the effect.
engine::Routine StuffIcon::LvUpAnim() {
    // Clicks are ignored for the 0.5 s of shrinking and 0.2 s of growing, 0.7 s in all, but not
    // during the effect.
    isCanClick = false;
    // The row is kept locally, so the report below names the station that rose even if the card is
    // bound to another one during the waits.
    const UDataStuff* row = stuffData;
    if (stuffImg) engine::Tweens::DoScale(stuffImg->transform(), 0.f, kShrinkSeconds);
    co_await engine::WaitForSeconds{kShrinkSeconds};
    USoundManager::Play(kUpgradeSound);
    // The callers settle the level before starting the animation, so the sprite requested here
    // belongs to the new level.
    if (stuffImg && row)
        LoadSpriteManager::LoadSpriteSetWidth(stuffImg.get(), StuffDataManager::Instance().GetStuffLvSprite(row), false, true,
                                              kIconSize);
    if (stuffImg) engine::Tweens::DoScale(stuffImg->transform(), 1.f, kGrowSeconds);
    co_await engine::WaitForSeconds{kGrowSeconds};
    SetActive(effectTran.get(), true);
    isCanClick = true;
    // Clicks are allowed again before the panel is told, and the panel may redraw the card while
    // the effect is still showing.
    if (BackFunc) BackFunc(row, true);
    co_await engine::WaitForSeconds{kEffectSeconds};
    SetActive(effectTran.get(), false);
}

ENGINE_REGISTER(StuffIcon, engine::Component) {
    type.Field("title", &StuffIcon::title);
    type.Field("stuffImg", &StuffIcon::stuffImg);
    type.Field("goldNumTxt", &StuffIcon::goldNumTxt);
    type.Field("maxLvTran", &StuffIcon::maxLvTran);
    type.Field("goldTran", &StuffIcon::goldTran);
    type.Field("lvOpenTxt", &StuffIcon::lvOpenTxt);
    type.Field("data1Tran", &StuffIcon::data1Tran);
    type.Field("data1Gold", &StuffIcon::data1Gold);
    type.Field("data1Time", &StuffIcon::data1Time);
    type.Field("data1Num", &StuffIcon::data1Num);
    type.Field("data2Tran", &StuffIcon::data2Tran);
    type.Field("data2Gold", &StuffIcon::data2Gold);
    type.Field("data2Time", &StuffIcon::data2Time);
    type.Field("data2Num", &StuffIcon::data2Num);
    type.Field("effectTran", &StuffIcon::effectTran);
    type.Field("redPointTran", &StuffIcon::redPointTran);
    type.Field("data1Img", &StuffIcon::data1Img);
    type.Field("data2Img", &StuffIcon::data2Img);
    type.Field("stuffNumImg", &StuffIcon::stuffNumImg);
    type.Field("payConfig", &StuffIcon::payConfig);
    type.Field("watchVideoBtn", &StuffIcon::watchVideoBtn);
    type.Field("watchTimeTxt", &StuffIcon::watchTimeTxt);
    type.Field("videoRedDotObj", &StuffIcon::videoRedDotObj);
    type.Method("OnUpgradeClick", &StuffIcon::OnUpgradeClick);
    type.Method("OnWatchVideoClick", &StuffIcon::OnWatchVideoClick);
}
