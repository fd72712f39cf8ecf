/*
 * Runs the pre-level window from opening to the switch into play. Show loads the level row into
 * levelData and fills the endless or the ordinary layout; the open animation then unlocks the
 * buttons through isCanClick, and the key animation follows. A successful press on the start
 * button ends in LoadGame, directly for endless levels and through PlayPowerAnim for ordinary
 * ones. Callbacks that touch the window hold an engine::Ref and test IsAlive, because it may be
 * gone when a tween, video or shop returns. closing_ and starting_ stop a second press and are
 * reset by InitLevelInfoData.
 */
#include "screens/LevelInfoUI.h"

#include <algorithm>

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/DataManagerShop.h"
#include "data/LevelDataSup.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefManager.h"
#include "data/SkillDataManager.h"
#include "data/UDataFormat.h"
#include "data/UserJudgeManager.h"
#include "economy/BuyPowerUI.h"
#include "economy/BuyTipsUI.h"
#include "economy/BuyUI.h"
#include "economy/GiftPushManager.h"
#include "economy/LevelUI.h"
#include "economy/PowerTimeManager.h"
#include "economy/RedDotManager.h"
#include "economy/ServerSupUI.h"
#include "economy/ShopUI.h"
#include "economy/TimeGiftWindows.h"
#include "engine/core/TypeRegistry.h"
#include "kit/OpenPanel.h"
#include "engine/motion/Tweens.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"
#include "level/LevelInfoManager.h"
#include "screens/ChapterUIManager.h"
#include "screens/GuideDataManager.h"
#include "screens/LoadingUI.h"
#include "screens/MenuUI.h"
#include "screens/SkillSlots.h"
#include "sdk/ULogSender.h"

namespace {

using ItemID = EnumManager::ItemID;
// Item id of the challenge tickets, shared by the count on the window, the spend on an extra
// endless try and the purchase window.
constexpr int kTicketItem = 4;
constexpr int kEnergyItem = 3;

// These overloads and SetText accept null, so a layout reference that is not set drops its element
// and the rest of the window still fills.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetActive(engine::Transform* tr, bool on) {
    if (tr) tr->gameObject()->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// The two kinds of infinite power differ in PlayPowerAnim: the permanent one skips the recovery
// timer and the deduction, the timed one skips only the deduction.
bool PermanentInfinite() { return PowerTimeManager::IsPermanentInfinitePower(); }
bool TimedInfinite() { return PowerTimeManager::HasTimedInfinitePower(); }
bool VideoBuild() {
    // Without a ServerSupUI instance the build counts as a paid one, so the gift card takes the
    // purchase branch.
    ServerSupUI* s = ServerSupUI::Instance();
    return s && s->isVideoVersion;
}
bool VideoAvailable() { return SDKManager::hasAdType(PushType::Video); }

}  // namespace

int LevelInfoUI::GiftVariantIndex(int packId) {
    switch (packId) {
        case 20002: return 0;
        case 20003: return 1;
        case 20010: return 2;
        case 20006: return 3;
        // -1 equals no index in ShowGiftVariant, so an unknown pack hides all the variants.
        default: return -1;
    }
}

// ---------------------------------------------------------------------------------------------
// Opening

void LevelInfoUI::Show(int levelId, bool isRecored) {
    LevelInfoUI* ui = OpenPanel<LevelInfoUI>(C_NAME);
    if (!ui) return;
    ui->isRecored = isRecored;
    LevelInfoManager::Instance().levelId(levelId);
    // The fill must come before ShowUIinAnim, which reads levelData to decide on the key animation
    // and the gift card.
    ui->InitLevelInfoData(levelId);
    ui->ShowUIinAnim();
}

// Skips InitLevelInfoData, so levelData and the filled texts are kept. No open animation runs on
// this path, so isCanClick is set here by hand.
void LevelInfoUI::Show() {
    UPanelManager* mgr = UPanelManager::Instance();
    if (!mgr) return;
    mgr->OpenPanel(C_NAME);
    engine::GameObject* go = mgr->GetPanel(C_NAME);
    if (LevelInfoUI* ui = go ? go->GetComponent<LevelInfoUI>() : nullptr) ui->isCanClick = true;
}

void LevelInfoUI::_Awake() {
    DataManager::addListener(this, &LevelInfoUI::OnItemCountChange);
    engine::Ref<LevelInfoUI> self = this;
    // The back action goes through CloseLevelInfo and so obeys the same isCanClick and closing_
    // checks as the close button.
    SetSpecialBackFunction([self] {
        if (LevelInfoUI* ui = self.get(); engine::IsAlive(ui)) ui->CloseLevelInfo();
    });
    isCanClick = true;
    if (powerObj) {
        powerObj->SetActive(false);
        // Remembers where the flying energy icon rests; PlayPowerAnim moves it away and puts it
        // back here.
        initPos = powerObj->transform()->position();
    }
    // The chosen boosters are cleared before the slots are bound, because OnItemClick toggles
    // against the list that LevelInfoManager holds.
    LevelInfoManager::Instance().ClearGameSkill();
    SkillSlots::Bind(itemParent.get(), [self](engine::GameObject* slot) {
        if (LevelInfoUI* ui = self.get(); engine::IsAlive(ui)) ui->OnItemClick(slot);
    });
}

void LevelInfoUI::_OnDisable() { DataManager::removeListener(this, &LevelInfoUI::OnItemCountChange); }

// The argument is not used: the counts are refreshed for the slots together, through their parent.
void LevelInfoUI::OnItemCountChange(int) { SkillSlots::RefreshCounts(itemParent.get()); }

void LevelInfoUI::InitLevelInfoData(int levelId) {
    // The panel can be filled again for another level, and an earlier close or start leaves these
    // flags true, which would block the buttons.
    closing_ = false;
    starting_ = false;
    USoundManager::Play("UI弹出音效");
    curChapterId = ChapterDataManager::Instance().CalculateCurChapterId();
    transform()->SetLocalPosition({0, 0, -650});
    levelData = DataManagerLevel::Instance().GetLevelDataByLevelId(levelId);
    // On a missing row levelData stays null and the rest of the fill is skipped; the button
    // handlers and animations test for that null.
    if (!levelData) {
        TavroLog::Error("关卡数据为空:", levelId);
        return;
    }
    SetActive(redDotObj.get(), RedDotManager::Instance().CheckLevelUpRedDot(levelData->stuffSection));
    // Hidden until the energy icon has landed on it in PlayPowerAnim.
    SetActive(healthObj.get(), false);

    // The endless-only elements are switched both on and off by this flag, so a reused window
    // keeps nothing from the other layout.
    const bool endless = levelData->specialLevel;
    SetActive(chellengeTimesTxt ? chellengeTimesTxt->gameObject() : nullptr, endless);
    // The ticket count is switched through its parent, so what surrounds the number disappears
    // with it.
    SetActive(challageCountUI ? challageCountUI->transform()->parent() : nullptr, endless);
    SetActive(endlessDes ? endlessDes->gameObject() : nullptr, endless);
    SetText(challageCountUI.get(), std::to_string(DataManager::getCount(kTicketItem)));

    if (endless) ChapterUIManager::Instance().SetChapterMoneyImage(levelTypeImg.get());
    else LevelInfoManager::Instance().SetCurLevelTypeImage(levelTypeImg.get(), levelData);

    if (endless) FillEndless();
    else FillLevel();
}

void LevelInfoUI::FillEndless() {
    SetActive(starParent.get(), false);
    SetActive(itemParent.get(), false);
    ChapterUIManager::Instance().InitFailImg(failImg.get(), levelData);
    const UDataEndLessLevel* row = DataManagerLevel::Instance().GetEndLessData(levelData->level);
    // Without a row only the name and the tries line are left out; the target, the images and the
    // rate are still set.
    if (!row) TavroLog::Error("无尽关卡配置错误：", levelData->level);
    if (row) LocalizationManager::Instance().SetTextLocalization(levelTxt.get(), row->name);
    SetText(targetNumTxt.get(), std::to_string(LevelInfoManager::Instance().FindCurLevelTypeData(levelData)));
    LoadSpriteManager::LoadSpriteByName(successImg.get(), "leveltype_time", false);
    // Starts paid with a ticket raise the stored count too, so after 5 starts the line still shows
    // 2.
    int used = std::min(DataManagerLevel::GetEndlessChallengeTime(levelData->level), kShownTriesCap);
    if (row) LocalizationManager::Instance().SetTextLocalization(chellengeTimesTxt.get(), "battleTimes", used, row->chanllengeCnt);
    // LevelInfoManager is shared between levels, so the 0.8 an ordinary level may have left there
    // is put back to 1.
    LevelInfoManager::Instance().SpecialRate(1.0f);
}

void LevelInfoUI::FillLevel() {
    SetActive(starParent.get(), true);
    SetActive(itemParent.get(), true);
    ChapterUIManager::Instance().SetChapterMoneyImage(successImg.get());
    const int s = LevelDataSup::GetPassLevelStar(levelData);
    // The name carries the star to play for next: level 12 with no stars reads "12-1", with two
    // "12-3", and with three it stays "12-3".
    const int n = std::min(s + 1, 3);
    LocalizationManager::Instance().SetTextLocalization(levelTxt.get(), "levelName",
                                                        std::to_string(levelData->level) + "-" + std::to_string(n));
    // Read before the key animation marks the level, so on a first opening the key in the slot
    // stays hidden until the flying key arrives.
    const bool keyShown = PlayerPrefManager::Instance().CheckPlayerPrefVal(IsShowKeyAnim, levelData->level);
    if (starParent)
        for (int i = 0; i < starParent->childCount(); ++i) {
            engine::Transform* slot = starParent->GetChild(i);
            LoadSpriteManager::LoadSpriteByName(slot->gameObject()->GetComponent<engine::Image>(),
                                                i < s ? "Img_ready_01" : "Img_ready_02", false);
            // keyStar counts from 1 and slots from 0, so keyStar 2 lights the first child of slot
            // 1. The other slots' keys are switched off in case an earlier level lit them.
            if (slot->childCount() > 0) slot->GetChild(0)->gameObject()->SetActive(i == levelData->keyStar - 1 && keyShown);
        }
    ChapterUIManager::Instance().InitFailImg(failImg.get(), levelData);
    ChapterUIManager::Instance().InitWinImg(successImg.get(), levelData);

    std::string target = LevelDataSup::FindLevelTarget(levelData);
    // Part 0 of the target is the win condition type and part 1 the amount to reach.
    const int type = UDataFormat::PartInt(target, 0);
    const int count = UDataFormat::PartInt(target, 1);
    // A gold target is eased once all three stars are earned: 503 becomes 402.4 and is shown as
    // 402. The same rate goes to LevelInfoManager, so both work from one value.
    const float rate = s >= 3 && type == int(EnumManager::LevelWinCondition::GoldNum) ? 0.8f : 1.0f;
    LevelInfoManager::Instance().SpecialRate(rate);
    SetText(targetNumTxt.get(), std::to_string(int(float(count) * rate)));
    FillBoosterSlots();
}

void LevelInfoUI::FillBoosterSlots() {
    if (!itemParent) return;
    const int progress = ChapterDataManager::GetChapterLevel(curChapterId);
    for (int i = 0; i < itemParent->childCount(); ++i) {
        engine::Transform* slot = itemParent->GetChild(i);
        const UDataSkill* skill = SkillSlots::SkillOf(slot->gameObject());
        // A slot with no skill behind it is left as it is.
        if (!skill) continue;
        // The opening level is inclusive: a booster with levelOpen 5 is usable at progress 5 and
        // locked at 4.
        const bool open = progress >= skill->levelOpen;
        // The last flag marks the booster named by the level's recordSkillID, and only when it is
        // open, so a locked slot is never marked.
        SkillSlots::Fill(slot, *skill, open, open, false, open && skill->id == levelData->recordSkillID);
    }
}

void LevelInfoUI::ShowUIinAnim() {
    isCanClick = false;
    // True when this level's key animation has already played. ShowLeveGift and PlayKeyAnim both
    // depend on it, so it must be set before either runs.
    isPlay = levelData && PlayerPrefManager::Instance().CheckPlayerPrefVal(IsShowKeyAnim, levelData->level);
    engine::Ref<LevelInfoUI> self = this;
    auto end = [self] {
        if (LevelInfoUI* ui = self.get(); engine::IsAlive(ui)) ui->OnOpenAnimPlayEnd();
    };
    if (popAnim) popAnim->Open(end);
    else end();
    ShowLeveGift();
}

void LevelInfoUI::OnOpenAnimPlayEnd() {
    engine::Ref<LevelInfoUI> self = this;
    engine::Tweens::DelayedCall(0.03f, [self] {
        LevelInfoUI* ui = self.get();
        if (!engine::IsAlive(ui)) return;
        // The guide check runs before the buttons are unlocked, and the key animation starts only
        // after that.
        GuideDataManager::Instance().CheckCurUIGuide(C_NAME, int(EnumManager::UIConditionType::NONE));
        ui->isCanClick = true;
        ui->PlayKeyAnim();
    }, this);
}

void LevelInfoUI::PlayKeyAnim() {
    if (!goldKeyTran) return;
    // The loose key is hidden when there is no row, when it has flown before for this level, and
    // for endless levels.
    if (!levelData || isPlay || levelData->specialLevel) {
        goldKeyTran->gameObject()->SetActive(false);
        return;
    }
    goldKeyTran->gameObject()->SetActive(true);
    // The level is marked before the flight begins, so an animation that is cut short does not
    // play again at the next opening.
    PlayerPrefManager::Instance().AnalysisPlayerPrefVal(IsShowKeyAnim, levelData->level);
    isPlay = true;
    const int slotIndex = levelData->keyStar - 1;
    // keyStar 0 gives index -1 and a value above the slot count runs past the end; both leave slot
    // null and only hide the key.
    engine::Transform* slot = starParent && slotIndex >= 0 && slotIndex < starParent->childCount()
                                  ? starParent->GetChild(slotIndex) : nullptr;
    if (!slot) {
        goldKeyTran->gameObject()->SetActive(false);
        return;
    }
    // The completion callback needs just the key and the slot, so it holds those two and not the
    // window.
    engine::Ref<engine::Transform> key = goldKeyTran;
    engine::Ref<engine::Transform> slotRef = slot;
    // Without a waypoint object the key's own position is used, so the first 0.3 s pass without
    // movement.
    engine::Vector3 waypoint = keyPosTran ? keyPosTran->position() : goldKeyTran->position();
    // The steps run one after another: 0.3 s to the waypoint, 0.5 s for two full turns, then 0.4 s
    // to the slot while Join shrinks the key to 0.6, which makes 1.2 s in all. FastBeyond360 lets
    // the 720 degrees be turned in full.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::DoMove(key.get(), waypoint, 0.3f))
        .Append(engine::Tweens::DoLocalRotate(key.get(), {0, 0, 720}, 0.5f, engine::RotateMode::FastBeyond360))
        .Append(engine::Tweens::DoMove(key.get(), slot->position(), 0.4f))
        .Join(engine::Tweens::DoScale(key.get(), 0.6f, 0.4f))
        .OnComplete([key, slotRef] {
            if (key) key->gameObject()->SetActive(false);
            // Lights the same child that FillLevel kept off, so the key seems to settle in its
            // slot.
            if (slotRef && slotRef->childCount() > 0) slotRef->GetChild(0)->gameObject()->SetActive(true);
        });
}

void LevelInfoUI::ShowGiftVariant(int packId) {
    int index = GiftVariantIndex(packId);
    // Exactly the matching card is on: pack 20010 maps to 2, so giftInfoObj[2] shows and the
    // others are hidden.
    for (size_t i = 0; i < giftInfoObj.size(); ++i) SetActive(giftInfoObj[i].get(), int(i) == index);
}

void LevelInfoUI::ShowLeveGift() {
    SetActive(levelGiftObj.get(), true);
    // Both cards go back to the centre first, since an earlier opening may have left them slid
    // apart.
    if (levelGiftObj) levelGiftObj->SetLocalPosition({0, 0, 0});
    if (levelInfoObj) levelInfoObj->SetLocalPosition({0, 0, 0});
    for (auto& obj : giftInfoObj) SetActive(obj.get(), false);
    // Cleared so that ClickGiftBtn cannot sell a pack picked for an earlier opening.
    curPushData = nullptr;
    // isPlay is still false on the opening that plays the key animation, so the gift waits for a
    // later opening of the level and the two do not compete.
    if (!levelData || DataManagerGuide::GetGuideStep() < 25 || !GiftPushManager::Instance().IsCanBounce() || !isPlay) {
        SetActive(levelGiftObj.get(), false);
        return;
    }
    // The cards slide apart from the centre, the gift to -250 and the level card to 200, over the
    // same time.
    if (levelGiftObj) engine::Tweens::DoLocalMoveX(levelGiftObj.get(), -250, giftMoveTime);
    if (levelInfoObj) engine::Tweens::DoLocalMoveX(levelInfoObj.get(), 200, giftMoveTime);
    LocalizationManager& loc = LocalizationManager::Instance();
    // The video branch fills the card without choosing a push gift, so curPushData stays null
    // there.
    if (VideoBuild()) {
        loc.SetTextLocalization(giftPriceTxt.get(), "BuyTipsUI_get");
        // Once the video chef pack is obtained the card changes to the discount variant without a
        // counter; before that it shows progress such as "1/3".
        if (GiftPushManager::Instance().IsBuySuccess(ItemID::视频厨师礼包)) {
            loc.SetTextLocalization(giftNameTxt.get(), "UDataItem_DiscountsGift");
            SetActive(giftTimeTxt ? giftTimeTxt->gameObject() : nullptr, false);
            ShowGiftVariant(20006);
        } else {
            loc.SetTextLocalization(giftNameTxt.get(), "UDataItem_TimeGift");
            SetActive(giftTimeTxt ? giftTimeTxt->gameObject() : nullptr, true);
            SetText(giftTimeTxt.get(), std::to_string(engine::Settings::GetInt(VideoCheifGiftCount, 0)) + "/3");
            ShowGiftVariant(20010);
        }
        return;
    }
    curPushData = GiftPushManager::Instance().RandomPushGift(curRandomGift);
    if (!curPushData) {
        TavroLog::Error("推送礼包数据为空");
        return;
    }
    loc.SetTextLocalization(giftNameTxt.get(), curPushData->PushLocalKey);
    // Without a pay entry the card shows no price.
    SetText(giftPriceTxt.get(), UIManager::GiftPriceText(curPushData));
    ShowGiftVariant(curPushData->id);
    PlayerPrefManager::Instance().AddIntPlayerprefVal(BounceGiftCount, 1);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void LevelInfoUI::ClickGiftBtn() {
    if (!isCanClick) return;
    engine::Ref<LevelInfoUI> self = this;
    if (VideoBuild()) {
        if (GiftPushManager::Instance().IsBuySuccess(ItemID::视频厨师礼包)) {
            // This callback pays out without touching the window, so it needs no reference to it.
            // The award text "1_50" mirrors the 50 of item 1 added just before.
            SDKManager::Instance().PlayADV(EnumManager::VideoType::视频钻石礼包, [] {
                DataManager::addCount(1, 50);
                AwardDisPlayUI::Show("1_50", 1, nullptr, nullptr, false);
            }, nullptr);
            return;
        }
        SDKManager::Instance().PlayADV(EnumManager::VideoType::视频厨师礼包, [self] {
            // The video is counted before the window is tested, so it is not lost if the window
            // has gone. A result above 0 is the progress out of 3; otherwise the card moves on to
            // the discount variant.
            const int n = TimeGiftWindows::CountChefPackVideo();
            LevelInfoUI* ui = self.get();
            if (n > 0) {
                if (engine::IsAlive(ui)) SetText(ui->giftTimeTxt.get(), std::to_string(n) + "/3");
                return;
            }
            if (engine::IsAlive(ui)) {
                LocalizationManager::Instance().SetTextLocalization(ui->giftNameTxt.get(), "UDataItem_DiscountsGift");
                SetActive(ui->giftTimeTxt ? ui->giftTimeTxt->gameObject() : nullptr, false);
                ui->ShowGiftVariant(20006);
            }
        }, nullptr);
        return;
    }
    if (!curPushData) {
        TavroLog::Log("推送礼包数据为空");
        return;
    }
    // The id is copied because curPushData may be reset or replaced before the payment answers.
    const int packId = curPushData->id;
    PowerTimeManager::EndSpentInfinitePower();
    DataManager::dealPay(curPushData, UDealPayReason::购买, [packId](bool ok) {
        if (!ok) return;
        TipsUIManager::Instance().ShowTips("BuySuccess");
        // The start of infinite power is stamped only after a successful payment, while a spent
        // period is ended before paying, whatever the outcome.
        PowerTimeManager::StampInfinitePowerStart();
        GiftPushManager::Instance().AddPushGiftBuyCount(ItemID(packId));
    }, 11, 1);
}

void LevelInfoUI::OnItemClick(engine::GameObject* itemObj) {
    if (!isCanClick || !levelData) return;
    const UDataSkill* skill = SkillSlots::SkillOf(itemObj);
    if (!skill) return;
    // The lock is tested before the stock, so a locked booster names its opening level and does
    // not lead to the shop.
    if (ChapterDataManager::GetChapterLevel(curChapterId) < skill->levelOpen) {
        TipsUIManager::Instance().ShowTips("itemopenlevel", {skill->levelOpen});
        return;
    }
    // With none in stock the choice is left unchanged and the player is led towards getting more.
    if (DataManager::getCount(skill->itemId) <= 0) {
        UIManager::Instance()->ItemEmptyBounce(ItemID(skill->itemId), [] {
            BuyTipsUI::Show(LocalizationManager::Instance().GetLocalizationText("itemnotenought"),
                            [] { ShopUI::ShowUI(nullptr, ShopUI::shopType::eItem); }, nullptr, nullptr);
        });
        return;
    }
    LevelInfoManager& info = LevelInfoManager::Instance();
    engine::Transform* slot = itemObj->transform();
    // The press is a toggle: a booster already in the list is removed, any other is added, and the
    // slot is then redrawn to match. The item count is not lowered here.
    const bool chosen = !info.SkillDtaIsOwn(skill->id);
    if (chosen) info.AddGameSkill(skill->id);
    else info.RemoveGameSkill(skill->id);
    SkillSlots::ShowChoice(slot, chosen);
}

void LevelInfoUI::OnLevelUpInfoClick() {
    if (!isCanClick || !levelData) return;
    const int section = levelData->stuffSection;
    // Sections count from 1; zero or less is logged as a data error and nothing opens.
    if (section <= 0) {
        TavroLog::Error("原料区间填写错误：", section);
        return;
    }
    std::vector<UDataLevel*> levels = DataManagerLevel::Instance().FindAllLevelDtaByUpgradeSection(section);
    if (levels.empty()) {
        TavroLog::Error("数值错误：", section);
        return;
    }
    const int first = levels.front()->level;
    // The first level found for the section is the threshold: if it is 12, progress 12 opens the
    // upgrade screen and 11 gets a hint naming 12.
    if (ChapterDataManager::GetChapterLevel(curChapterId) >= first) {
        // The window is hidden while the upgrade screen is open, and OnLevelUpBackFunc brings it
        // back still filled.
        HidePanelSelf(false);
        engine::Ref<LevelInfoUI> self = this;
        LevelUI::Show(section, [self] {
            if (LevelInfoUI* ui = self.get(); engine::IsAlive(ui)) ui->OnLevelUpBackFunc();
        });
    } else {
        TipsUIManager::Instance().ShowTips("stuffnoopen", {first});
    }
}

void LevelInfoUI::OnLevelUpBackFunc() {
    Show();
    // An upgrade may have changed what is available, so the red dot is worked out again for the
    // kept level.
    if (levelData) SetActive(redDotObj.get(), RedDotManager::Instance().CheckLevelUpRedDot(levelData->stuffSection));
}

void LevelInfoUI::CloseLevelInfo() {
    // isCanClick stays true during the close delay, so closing_ is what stops a second close or a
    // start in that time.
    if (!isCanClick || closing_) return;
    closing_ = true;
    if (popAnim) popAnim->Close(false, nullptr);
    engine::Ref<LevelInfoUI> self = this;
    // The panel is hidden after kCloseDelay so that the close animation can be seen; the wait is
    // the same without a popup.
    engine::Tweens::DelayedCall(kCloseDelay, [self] {
        if (LevelInfoUI* ui = self.get(); engine::IsAlive(ui)) ui->HidePanelSelf(true);
    }, this);
}

void LevelInfoUI::OnBuyChallengeSuccess() { SetText(challageCountUI.get(), std::to_string(DataManager::getCount(kTicketItem))); }

// ---------------------------------------------------------------------------------------------
// The start of a level

void LevelInfoUI::OnBattleClick() {
    // starting_ covers the wait for a forced video, when isCanClick is still true.
    if (!isCanClick || closing_ || starting_) return;
    if (!levelData) {
        TavroLog::Error("关卡数据为空:", LevelInfoManager::Instance().levelID());
        return;
    }
    if (levelData->specialLevel) {
        const UDataEndLessLevel* row = DataManagerLevel::Instance().GetEndLessData(levelData->level);
        // A missing row counts as no free tries, so the start then costs a ticket.
        const int tries = row ? row->chanllengeCnt : 0;
        // With 2 tries allowed, a stored count of 0 or 1 starts free and from 2 on a ticket is
        // needed.
        if (DataManagerLevel::GetEndlessChallengeTime(levelData->level) >= tries) {
            if (DataManager::getCount(kTicketItem) > 0) {
                // After paying, the code goes on to the common start below, so a ticket start is
                // counted as a try as well.
                DataManager::useCount(kTicketItem, 1);
            } else {
                if (const UDataStage* stage = DataManagerShop::GetStageDataByType(5)) {
                    engine::Ref<LevelInfoUI> self = this;
                    // Buying does not start the level: the callback only refreshes the ticket
                    // count, and the player presses start again.
                    BuyUI::Show(stage, stage->Icon, kTicketItem, nullptr, [self] {
                        if (LevelInfoUI* ui = self.get(); engine::IsAlive(ui)) ui->OnBuyChallengeSuccess();
                    });
                    USDKUtils::ULogSender::SendPageLog(false, "关卡信息界面", "购买界面", "买挑战券");
                } else {
                    TavroLog::Error("查找不到道具数值:", 5);
                }
                return;
            }
        }
        DataManagerLevel::AddEndLessChallengeTime(levelData->level, 1);
        // Endless levels return from this block, so they neither need nor take energy.
        LevelInfoManager::Instance().IsRecored(isRecored);
        LoadGame();
        return;
    }
    // Energy equal to the cost is enough: with a cost of 5, 5 starts the level and 4 leads to an
    // offer. Either kind of infinite power skips the test.
    if (!PermanentInfinite() && !TimedInfinite() && PlayerDataManager::GetGamePower() < levelData->powerCost) {
        if (UIManager::IsFirstCharge()) {
            NotEnergyFull();
        } else {
            // A player who already has the first pack is offered the other one.
            bool bought = GiftPushManager::Instance().IsBuySuccess(ItemID::厨师大礼包);
            TimeGiftWindows::ShowPanel(bought ? ItemID::香辣大礼包 : ItemID::厨师大礼包, true, true, ItemID::更多机会);
        }
        return;
    }
    LowUserEnter();
    LevelInfoManager::Instance().IsRecored(isRecored);
}

void LevelInfoUI::NotEnergyFull() {
    // Paying players and user types 1 to 4 get the energy purchase directly. Type 0 is offered a
    // video, with the purchase as fallback when none is available or it fails; other types get
    // nothing.
    if (UserJudgeManager::Instance().IsPayUser()) {
        BuyPowerUI::Show();
        return;
    }
    const int type = int(GiftPushManager::Instance().GetUserType());
    if (type >= 1 && type <= 4) {
        BuyPowerUI::Show();
        return;
    }
    if (type != 0) return;
    if (!VideoAvailable()) {
        BuyPowerUI::Show();
        return;
    }
    engine::Ref<LevelInfoUI> self = this;
    SDKManager::Instance().PlayADV(EnumManager::VideoType::低端玩家强制广告, [self] {
        // True marks the energy as paid by the video, so PlayPowerAnim leaves the player's energy
        // as it is.
        if (LevelInfoUI* ui = self.get(); engine::IsAlive(ui)) ui->PlayPowerAnim(true);
    }, [] { BuyPowerUI::Show(); });
}

void LevelInfoUI::LowUserEnter() {
    // Only non-paying players of type 0 with a video available see one first; the others go
    // straight to the energy step.
    if (UserJudgeManager::Instance().IsPayUser() || int(GiftPushManager::Instance().GetUserType()) != 0 || !VideoAvailable()) {
        PlayPowerAnim(false);
        return;
    }
    // Set before the video starts, so a further press while it loads cannot begin a second start.
    starting_ = true;
    engine::Ref<LevelInfoUI> self = this;
    auto go = [self] {
        if (LevelInfoUI* ui = self.get(); engine::IsAlive(ui)) ui->PlayPowerAnim(false);
    };
    // The same callback serves success and failure, so a failed video does not keep the player out
    // of the level.
    SDKManager::Instance().PlayADV(EnumManager::VideoType::低端玩家强制广告, go, go);
}

void LevelInfoUI::PlayPowerAnim(bool isVideoIn) {
    starting_ = true;  // from here the start button is ignored: the energy is taken once
    if (!PermanentInfinite()) {
        // The time is stored only when none is there, so a recovery already running keeps its
        // earlier start.
        if (PlayerDataManager::GetUsePowerTime().empty()) PlayerDataManager::SetUsePowerTime(PowerTimeManager::NowTicks());
        if (!isVideoIn) {
            if (PowerTimeManager* timer = PowerTimeManager::instance.get()) timer->SetStartTime(PlayerDataManager::recoverTime);
            // With 20 energy and a cost of 5, 15 is stored; during timed infinite power the 20
            // stays.
            if (!TimedInfinite()) PlayerDataManager::SetGamePower(PlayerDataManager::GetGamePower() - levelData->powerCost);
        }
    }
    // A free level, or a layout without the icons, has nothing to animate and loads at once.
    if (levelData->powerCost <= 0 || !powerObj || !healthObj) {
        LoadGame();
        return;
    }
    isCanClick = false;
    powerObj->SetActive(true);
    engine::Ref<LevelInfoUI> self = this;
    engine::Tweens::DoMove(powerObj->transform(), healthObj->transform()->position(), 0.5f).OnComplete([self] {
        LevelInfoUI* ui = self.get();
        if (!engine::IsAlive(ui)) return;
        ui->powerObj->SetActive(false);
        // The icon returns to its resting place while hidden, ready for the next start.
        ui->powerObj->transform()->SetPosition(ui->initPos);
        ui->healthObj->SetActive(true);
        // The target icon stays visible for 1.1 s after the 0.5 s flight, so loading begins about
        // 1.6 s after the press is accepted.
        engine::Tweens::DelayedCall(1.1f, [self] {
            if (LevelInfoUI* u = self.get(); engine::IsAlive(u)) u->LoadGame();
        }, ui);
    });
}

void LevelInfoUI::LoadGame() {
    LevelInfoManager& info = LevelInfoManager::Instance();
    if (isRecored) {
        const std::string& name = info.UIName();
        // A recorded start may come from another panel, which is hidden here; this window is left
        // out because it hides itself below.
        if (!name.empty() && name != C_NAME)
            if (auto* mgr = UPanelManager::Instance()) mgr->HidePanel(name, false);
    }
    info.InitItemNum();
    info.pauseSkillList.clear();  // a level starts with nothing taken in a pause
    // Copied before the panel is hidden, so the value passed to LoadingUI does not depend on the
    // window still existing.
    const bool recorded = isRecored;
    HidePanelSelf(true);
    USoundManager::Play("点击关卡详情开始游戏按钮的音效");
    LoadingUI::LoadGame(recorded);
}

// The strings are independent of the C++ names, so renaming a member does not change what is
// registered. OnItemClick is not listed because _Awake binds it to the slots.
ENGINE_REGISTER(LevelInfoUI, UVisualPanel) {
    type.Field("levelTxt", &LevelInfoUI::levelTxt);
    type.Field("starParent", &LevelInfoUI::starParent);
    type.Field("successImg", &LevelInfoUI::successImg);
    type.Field("targetNumTxt", &LevelInfoUI::targetNumTxt);
    type.Field("failImg", &LevelInfoUI::failImg);
    type.Field("levelTypeImg", &LevelInfoUI::levelTypeImg);
    type.Field("itemParent", &LevelInfoUI::itemParent);
    type.Field("redDotObj", &LevelInfoUI::redDotObj);
    type.Field("popAnim", &LevelInfoUI::popAnim);
    type.Field("healthObj", &LevelInfoUI::healthObj);
    type.Field("powerObj", &LevelInfoUI::powerObj);
    type.Field("goldKeyTran", &LevelInfoUI::goldKeyTran);
    type.Field("keyPosTran", &LevelInfoUI::keyPosTran);
    type.Field("levelInfoObj", &LevelInfoUI::levelInfoObj);
    type.Field("chellengeTimesTxt", &LevelInfoUI::chellengeTimesTxt);
    type.Field("endlessDes", &LevelInfoUI::endlessDes);
    type.Field("challageCountUI", &LevelInfoUI::challageCountUI);
    type.Field("levelGiftObj", &LevelInfoUI::levelGiftObj);
    type.Field("giftNameTxt", &LevelInfoUI::giftNameTxt);
    type.Field("giftPriceTxt", &LevelInfoUI::giftPriceTxt);
    type.Field("giftTimeTxt", &LevelInfoUI::giftTimeTxt);
    type.Field("giftInfoObj", &LevelInfoUI::giftInfoObj);
    type.Field("giftMoveTime", &LevelInfoUI::giftMoveTime);
    type.Method("OnBattleClick", &LevelInfoUI::OnBattleClick);
    type.Method("OnLevelUpInfoClick", &LevelInfoUI::OnLevelUpInfoClick);
    type.Method("CloseLevelInfo", &LevelInfoUI::CloseLevelInfo);
    type.Method("ClickGiftBtn", &LevelInfoUI::ClickGiftBtn);
}
