// The chapter map's top bar and side timers: the show-time refresh, coins, diamonds and energy
// with their countdowns, the chapter's star bar and its reward boxes, the free (or video) gift
// pack's timer, the server offer's timer and button picture, and the automatic gift offer after a
// settled level.
//
// The countdowns run in the map's Update, so only while it is shown; each show reads the stored
// end times again. The free pack (normal build) is offered for kGiftHours, then hidden for
// kGiftPauseDays, then offered again, until pack 20001 is bought.
#include <string>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerTime.h"
#include "data/GameCommonLogicMgr.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/ServerDataManager.h"
#include "data/UDataFormat.h"
#include "economy/GiftPushManager.h"
#include "economy/PowerTimeManager.h"
#include "economy/RedDotManager.h"
#include "economy/ServerSupUI.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPlayerUtils.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/TipsUIManager.h"
#include "screens/ChapterUIManager.h"
#include "screens/GuideDataManager.h"
#include "screens/MenuUI.h"

namespace {

using ItemID = EnumManager::ItemID;

// Item id under which DataManager counts diamonds; RefreshCurrencies reads the label's number with
// it.
constexpr int kDiamond = 1;
constexpr int kMaxPower = PlayerDataManager::maxPower;

// A null object is skipped, because many targets are optional panel fields or looked-up nodes;
// SetText below does the same for labels.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
engine::GameObject* ObjectOf(engine::Component* c) { return c ? c->gameObject() : nullptr; }

// Energy as "have/max": 3 units with a maximum of 5 would read "3/5".
std::string EnergyText() { return std::to_string(PlayerDataManager::GetGamePower()) + "/" + std::to_string(kMaxPower); }

// A timed period counts only while seconds are left, so one that is recorded but already over
// gives false here, although HasTimedInfinitePower may still report it.
bool InfinitePowerOn() {
    return PowerTimeManager::IsPermanentInfinitePower() || PowerTimeManager::TimedInfinitePowerLeft() > 0;
}

// The stars needed per box, from the chapter row's starAward; an entry that is no number counts 0
// (logged), so the boxes keep their places.
std::vector<int> BoxStars(const UDataChapter& row) {
    // Box i takes entry i, so "10;20;30" gives 10, 20 and 30. An empty field gives no boxes and
    // returns before the split, so nothing is logged as malformed.
    std::vector<int> out;
    if (row.starAward.empty()) return out;
    for (std::string_view entry : UDataFormat::Split(row.starAward, ';')) {
        int n = 0;
        if (!UDataFormat::TryInt(entry, n)) TavroLog::Error("星星数量填写错误：", std::string(entry));
        out.push_back(n);
    }
    return out;
}

// Stores a moment, not a remaining length, so the period goes on while the map is hidden or the
// game is closed. It is measured from DataManagerTime's clock, the one the remaining seconds are
// later read against.
void SaveTimeFromNow(const char* key, double hours) {
    DataManagerTime& t = DataManagerTime::Instance();
    t.SaveTime(key, t.nowTime().AddHours(hours));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Each time the map is shown

void MenuUI::ShowUI() {
    // The back key is cleared whenever the map is hidden (the idle restaurant or the activity open
    // over it), so it is set again each time the map shows.
    SetBackKey();
    // Paired with the removeListener in _OnDisable: each show adds the listener once and each hide
    // takes it away, so a purchase refreshes the bar once.
    DataManager::addListener(this, &MenuUI::OnBuyItemBack);

    SetActive(chapterRedObj.get(), false);
    RedDotManager& dots = RedDotManager::Instance();
    SetActive(endlessDotObj.get(), dots.CheckEndLessLevelRedPoint());
    SetActive(taskRedDotObj.get(), dots.CheckDailyTaskRedDot());
    SetActive(bookRedDotObj.get(), false);

    RefreshCurrencies();
    ShowPowerData();
    ListenToScroll();
    InitChapterStarData(curChapterId);
    // Reads the stored end times, which decides isServerTimeDown. ShowServerBtnIcon below then
    // settles offerPictureSet_ and calls ShowOfferButton again, so the button's final state rests
    // on fresh values of both.
    InitData();
    ChapterUIManager::Instance().SetChapterMoneyImage(goldImg.get());
    ShowServerBtnIcon();
    // Runs last, so a pushed gift offer opens over a bar that is already filled in.
    BounceGiftUI(Passed());
}

// For a change of chapter while the map stays open, as in EnterNextChapter. It redoes only what
// depends on the chapter; energy and the gift timers keep running, and their accumulators are not
// reset. curChapterId must already hold the new chapter.
void MenuUI::ShowChapterTopBar() {
    RefreshCurrencies();
    InitChapterStarData(curChapterId);
    ChapterUIManager::Instance().SetChapterMoneyImage(goldImg.get());
}

// The two amounts have different owners: money belongs to the current chapter and comes from
// ChapterDataManager, while diamonds are counted by item id in DataManager.
void MenuUI::RefreshCurrencies() {
    SetText(goldTxt.get(), std::to_string(ChapterDataManager::Instance().GetChapterMoney()));
    SetText(diamondTxt.get(), std::to_string(DataManager::getCount(kDiamond)));
}

// The listener's argument is ignored: whatever was bought, both currencies and the energy number
// are read again. During infinite energy the number stays blank, as ShowPowerData leaves it.
void MenuUI::OnBuyItemBack(int) {
    RefreshCurrencies();
    const bool infinite = PowerTimeManager::IsPermanentInfinitePower() || PowerTimeManager::HasTimedInfinitePower();
    SetText(powerTxt.get(), infinite ? "" : EnergyText());
}

// ---------------------------------------------------------------------------------------------
// Energy

void MenuUI::ShowPowerData() {
    // Picks one of three states: permanent infinite energy, a timed infinite period, or ordinary
    // counted energy. In the last two the countdown label is handed to PowerTimeManager, which
    // calls OnPowerAdd back; without a timer the labels are still set, but nothing counts down.
    PowerTimeManager* timer = PowerTimeManager::instance.get();
    // The static pointer can outlast its component, so a destroyed timer is treated like a missing
    // one.
    if (timer && !engine::IsAlive(timer)) timer = nullptr;
    // The timer keeps the callback beyond this call, so it holds a Ref and checks IsAlive instead
    // of using a bare this, which could point to a destroyed map.
    engine::Ref<MenuUI> self = this;
    auto onPowerAdd = [self] {
        if (MenuUI* m = self.get(); engine::IsAlive(m)) m->OnPowerAdd();
    };

    if (PowerTimeManager::IsPermanentInfinitePower()) {
        if (timer) timer->ClosePowerTime();
        SetActive(endlessPowerObj.get(), true);
        SetText(powerTxt.get(), "");
        SetActive(ObjectOf(downTimeTxt.get()), false);  // no countdown for ever
        return;
    }
    SetActive(endlessPowerObj.get(), false);
    // HasTimedInfinitePower says that a period is recorded, and the seconds say whether it still
    // runs. With 90 seconds left the number is blank and the mark is shown; with 0 the record is
    // cleared and the code goes on to ordinary energy.
    if (PowerTimeManager::HasTimedInfinitePower()) {
        const int left = PowerTimeManager::TimedInfinitePowerLeft();
        if (left > 0) {
            SetText(powerTxt.get(), "");
            SetActive(endlessPowerObj.get(), true);
            if (timer) {
                timer->SetInfinitePower(downTimeTxt.get(), left, nullptr);
                // Also hands over the callback, through which OnPowerAdd brings the number back
                // when the period ends.
                timer->SetShowText(downTimeTxt.get(), onPowerAdd);
            }
            return;
        }
        PowerTimeManager::ClearTimedInfinitePower();
        // The period ran out while the map was away: the timer's own countdown of it, which only
        // moves while the game runs, stops too instead of drawing its stale seconds.
        if (timer) {
            timer->openDownTime = false;
            timer->endlessTime = 0;
        }
    }
    SetText(powerTxt.get(), EnergyText());
    // The countdown is for the next unit, so it is hidden at full energy: below kMaxPower it
    // shows, at or above it does not.
    SetActive(ObjectOf(downTimeTxt.get()), PlayerDataManager::GetGamePower() < kMaxPower);
    if (timer) timer->SetShowText(downTimeTxt.get(), onPowerAdd);
}

// Called by PowerTimeManager through the callback ShowPowerData registers. It reads the energy
// afresh instead of adding an amount, so an extra call does no harm.
void MenuUI::OnPowerAdd() {
    SetText(powerTxt.get(), EnergyText());
    SetActive(ObjectOf(downTimeTxt.get()), PlayerDataManager::GetGamePower() < kMaxPower);
    // The timer also calls this when the timed infinite energy runs out: its mark goes with it.
    SetActive(endlessPowerObj.get(), InfinitePowerOn());
}

// ---------------------------------------------------------------------------------------------
// The star bar and its boxes

void MenuUI::InitChapterStarData(int chapter) {
    const UDataChapter* row = ChapterDataManager::Instance().GetChapterDataById(chapter);
    if (!row) {
        TavroLog::Error("章节数据为空:", chapter);
        return;
    }
    LocalizationManager::Instance().SetTextLocalization(chapterNameTxt.get(), "menuUI_cityname_" + std::to_string(chapter));

    const int have = ChapterStars(chapter);
    const int all = GameCommonLogicMgr::CalculateChapterAllStarNum(chapter);
    SetText(totleStarNumTxt.get(), std::to_string(have));
    // A chapter without normal levels has nothing to fill: the bar stays empty and every box
    // stands at its start.
    if (sldVal) sldVal->fillAmount = all > 0 ? float(have) / float(all) : 0.f;

    const std::vector<int> needed = BoxStars(*row);
    // Only logged: the loop below goes on with the entries there are and hides the boxes beyond
    // them.
    if (needed.size() < 3) TavroLog::Error("星星数量填写错误：", int(needed.size()));
    // Cleared before the refill, so a box that gets no entry in this pass is no longer answered by
    // OnStarAwardClick.
    boxDic.clear();
    if (!boxParent) return;
    const float startX = starTran ? starTran->position().x : 0.f;
    // Without an end marker the bar has no length and every shown box stands at the start.
    const float endX = endTran ? endTran->position().x : startX;
    for (int i = 0; i < boxParent->childCount(); ++i) {
        engine::Transform* box = boxParent->GetChild(i);
        // There may be fewer glows than boxes; a box without one is still placed and can be
        // tapped.
        engine::Transform* glow = lightParent && i < lightParent->childCount() ? lightParent->GetChild(i) : nullptr;
        // More box nodes than star entries: the surplus is hidden, and its glow too, since there
        // is no threshold to place it by.
        if (i >= int(needed.size())) {
            box->gameObject()->SetActive(false);
            if (glow) glow->gameObject()->SetActive(false);
            continue;
        }
        const int n = needed[size_t(i)];
        const bool opened = ChapterDataManager::JudgeBoxIsOpen(chapter, i);
        box->gameObject()->SetActive(true);
        if (auto* image = box->gameObject()->GetComponent<engine::Image>())
            LoadSpriteManager::LoadSpriteByName(image, opened ? "Img_map_open" : "Img_map_close", false);
        SetText(TavroMonoUtil::Find<engine::Text>(box, "starNum"), std::to_string(n));

        // With startX 100, endX 500 and 80 stars in all, a box needing 20 stands at 100 + 400 / 80
        // * 20 = 200, just where the fill reaches when 20 stars are won.
        const float x = all > 0 ? startX + (endX - startX) / float(all) * float(n) : startX;
        auto place = [x](engine::Transform* t) {
            // Only the world x moves; y and z are kept. The local z is then set to 0, so that the
            // node lies in its parent's plane.
            engine::Vector3 p = t->position();
            t->SetPosition({x, p.y, p.z});
            engine::Vector3 local = t->localPosition();
            t->SetLocalPosition({local.x, local.y, 0});
        };
        place(box);
        if (glow) {
            // The glow marks a box that can be claimed now: enough stars and not yet opened. With
            // 20 stars a box needing 20 glows, and one needing 21 does not.
            glow->gameObject()->SetActive(!opened && have >= n);
            place(glow);
        }

        boxDic[box->gameObject()] = i;
        auto* button = box->gameObject()->GetComponent<engine::Button>();
        if (!button) {
            TavroLog::Error("查找不到Button组件");
            continue;
        }
        // The same buttons are wired again on each pass; without this, one tap would run the
        // handler once for every earlier pass.
        button->onClick.RemoveAllListeners();
        engine::Ref<MenuUI> self = this;
        engine::Ref<engine::GameObject> target = box->gameObject();
        button->onClick.AddListener([self, target] {
            if (MenuUI* m = self.get(); engine::IsAlive(m) && target) m->OnStarAwardClick(target.get());
        });
    }
}

// A tap opens the reward display in two forms: with a claim callback when the stars suffice and
// the box is closed, or as a mere preview when stars are missing. A box already opened only gives
// a tip. The row and the star count are read again here, not kept from when the boxes were drawn.
void MenuUI::OnStarAwardClick(engine::GameObject* box) {
    auto it = boxDic.find(box);
    if (it == boxDic.end()) return;
    const int i = it->second;
    const UDataChapter* row = ChapterDataManager::Instance().GetChapterDataById(curChapterId);
    if (!row) {
        TavroLog::Error("章节数据为空:", curChapterId);
        return;
    }
    const std::vector<int> needed = BoxStars(*row);
    if (i >= int(needed.size())) return;
    bool claimable = false;
    if (GameCommonLogicMgr::CalculateChapterStarNum(curChapterId) >= needed[size_t(i)]) {
        if (ChapterDataManager::JudgeBoxIsOpen(curChapterId, i)) {
            TipsUIManager::Instance().ShowTips("AwardGetAlready");
            return;
        }
        claimable = true;
    }
    // Box i gives entry i of the '|' list: for "a|b|c" the box with index 1 shows "b". An absent
    // or empty entry is logged and ends the tap.
    const std::vector<std::string_view> rewards = UDataFormat::Split(row->awardItem, '|');
    std::string text;
    if (i >= int(rewards.size())) TavroLog::Error("数值奖励填写错误:", int(rewards.size()));
    else text = std::string(rewards[size_t(i)]);
    if (text.empty()) {
        TavroLog::Error("奖励数值为空");
        return;  // nothing to show or grant
    }
    engine::Ref<MenuUI> self = this;
    // Left empty unless the box is claimable, so a preview has no way back into OnGetAwardBackFun.
    std::function<void(int)> claim;
    if (claimable)
        claim = [self](int index) {
            if (MenuUI* m = self.get(); engine::IsAlive(m)) m->OnGetAwardBackFun(index);
        };
    AwardDisPlayUI::Show(text, i, std::move(claim), nullptr, false);
}

// Records the box as opened, then redraws, so its picture turns to the open one and its glow goes
// out. The check keeps a repeated callback from adding the same box twice.
void MenuUI::OnGetAwardBackFun(int index) {
    if (!ChapterDataManager::JudgeBoxIsOpen(curChapterId, index)) ChapterDataManager::AddChapterBoxData(curChapterId, index);
    InitChapterStarData(curChapterId);
}

// ---------------------------------------------------------------------------------------------
// The gift pack's timer

bool MenuUI::IsVideoBuild() {
    ServerSupUI* sup = ServerSupUI::Instance();
    return sup && sup->isVideoVersion;
}

// Decides whether the pack's button shows and whether its countdown runs. In the video build the
// button always shows, and time runs only after a purchase. In the normal build two stored moments
// alternate: FreeGiftEndTime ends the offer and NextGiftShowTime ends the pause, where an empty
// NextGiftShowTime means that no pause is set.
void MenuUI::GetLocalEndTime() {
    DataManagerTime& time = DataManagerTime::Instance();
    GiftPushManager& gifts = GiftPushManager::Instance();
    if (IsVideoBuild()) {
        SetActive(timeGiftBtn.get(), true);
        if (!gifts.IsBuySuccess(ItemID::视频厨师礼包)) {
            isTimeDown = false;
            SetText(timeGiftUI.get(), "");
            return;
        }
        endTime = time.GetSubtimeNow(PlayerPrefKey::ADChiefEndTime, false);
        isTimeDown = endTime > 0;
        // The time ran out while the map was not counting: the same reset that TimeGiftDown makes
        // when it sees the end itself.
        if (!isTimeDown) {
            SetText(timeGiftUI.get(), "");
            gifts.ResetPushGiftCount(ItemID::视频厨师礼包);
        }
        return;
    }

    if (gifts.IsBuySuccess(ItemID::厨师大礼包)) {
        isTimeDown = false;
        SetActive(timeGiftBtn.get(), false);
        return;
    }
    const std::string show = UPlayerUtils::GetString(PlayerPrefKey::NextGiftShowTime, "");
    // The pause is over: a new offer window starts and the pause mark is emptied. This must come
    // before FreeGiftEndTime is read below, or the old, expired end would be used.
    if (!show.empty() && time.GetSubtimeNow(PlayerPrefKey::NextGiftShowTime, false) <= 0) {
        SaveTimeFromNow(PlayerPrefKey::FreeGiftEndTime, kGiftHours);
        UPlayerUtils::Save(PlayerPrefKey::NextGiftShowTime, "");
    }
    // No end was ever stored, so the first window starts now.
    if (UPlayerUtils::GetString(PlayerPrefKey::FreeGiftEndTime, "").empty())
        SaveTimeFromNow(PlayerPrefKey::FreeGiftEndTime, kGiftHours);
    endTime = time.GetSubtimeNow(PlayerPrefKey::FreeGiftEndTime, false);
    isTimeDown = endTime > 0;
    if (isTimeDown) {
        SetActive(timeGiftBtn.get(), true);
        return;
    }
    SetText(timeGiftUI.get(), "");
    SetActive(timeGiftBtn.get(), false);
    // The pause starts only if none was stored when this call began. Starting it again on every
    // show would keep pushing the next offer away.
    if (show.empty()) SaveTimeFromNow(PlayerPrefKey::NextGiftShowTime, 24.0 * kGiftPauseDays);
}

// ShowCutTime's callback for the pack reaching zero with the map open. The flag drops first, so
// the next frame does not count on. In the normal build the pause starts at this moment; if the
// window ends while the map is away, GetLocalEndTime starts it at the next show.
void MenuUI::TimeGiftDown() {
    isTimeDown = false;
    SetText(timeGiftUI.get(), "");
    if (IsVideoBuild()) {
        GiftPushManager::Instance().ResetPushGiftCount(ItemID::视频厨师礼包);
        return;
    }
    SetActive(timeGiftBtn.get(), false);
    SaveTimeFromNow(PlayerPrefKey::NextGiftShowTime, 24.0 * kGiftPauseDays);
}

// In the normal build a purchase ends the offer and hides the button. In the video build it adds
// kChefPackMinutes to the stored end and starts the countdown of that time.
void MenuUI::TimeGiftBuySuccess() {
    if (!IsVideoBuild()) {
        isTimeDown = false;
        SetActive(timeGiftBtn.get(), false);
        return;
    }
    DataManagerTime& time = DataManagerTime::Instance();
    time.AddTime(PlayerPrefKey::ADChiefEndTime, kChefPackMinutes, EnumManager::TimeType::分);
    // endTime is read anew as seconds from now, so the accumulator restarts with it; otherwise
    // frames already counted would be taken off twice.
    timeGiftRedeceD = 1;
    endTime = time.GetSubtimeNow(PlayerPrefKey::ADChiefEndTime, false);
    isTimeDown = endTime > 0;
}

// ---------------------------------------------------------------------------------------------
// The server offer's timer and picture

void MenuUI::GetServerGiftEnd() {
    ServerDataManager* server = ServerDataManager::Instance();
    const DataClassManager::ServerGiftData* offer = server ? &server->serverGiftData : nullptr;
    if (offer) {
        const double left = offer->endTime.SecondsSince(DataManagerTime::Instance().nowTime());
        // Held within int before the cast, because converting an out-of-range double is undefined.
        // 90.7 seconds become 90, a past end becomes 0, and a very distant end becomes the largest
        // int.
        serverGiftTime = left >= 2147483647.0 ? 2147483647 : left <= 0 ? 0 : int(left);
    } else {
        serverGiftTime = 0;
    }
    if (serverGiftTime <= 0) {
        isServerTimeDown = false;
    } else {
        // offer cannot be null here: serverGiftTime is above 0 only when it was read from an
        // offer.
        isServerTimeDown = UPlayerUtils::GetInt(PlayerPrefKey::BuyServerGiftCount, 0) < offer->giftCount;
    }
    ShowOfferButton();
}

// Both accumulators restart together with the end times, which are read again as seconds from now.
void MenuUI::InitData() {
    timeGiftRedeceD = 1;
    serverGiftRedeceD = 1;
    GetEndTime();
}

void MenuUI::GetEndTime() {
    GetLocalEndTime();
    GetServerGiftEnd();
}

// Takes the picture at once if it is there and otherwise waits for it, but only while the server
// data is still loading. With no address, or with loading finished and no picture, the button
// stays hidden.
void MenuUI::ShowServerBtnIcon() {
    offerPictureSet_ = false;
    awaitingOfferPicture_ = false;
    ServerDataManager* server = ServerDataManager::Instance();
    if (server && !server->serverGiftData.btnIconUrl.empty() && !SetOfferPicture()) {
        // The data layer fetches the offer's pictures once, with its address and size checks; the
        // map only waits for it.
        awaitingOfferPicture_ = server->IsLoading();
    }
    ShowOfferButton();
}

// True only when the picture was put on the image.
bool MenuUI::SetOfferPicture() {
    ServerDataManager* server = ServerDataManager::Instance();
    if (!server || !serverGiftImg) return false;
    // The field can hold more than one type, so anything but a loaded sprite counts as not there
    // yet.
    const auto* texture = std::get_if<std::shared_ptr<const engine::Sprite>>(&server->serverGiftData.btnIconTexture);
    if (!texture || !*texture) return false;
    // A sprite of the whole picture, pivot at its centre.
    auto sprite = std::make_shared<engine::Sprite>(**texture);
    // The rect and pivot change on a copy; the data layer's sprite is shared and const and stays
    // as it is.
    sprite->SetRect({0, 0, float(sprite->width()), float(sprite->height())});
    sprite->SetPivot({0.5f, 0.5f});
    serverGiftImg->sprite = std::move(sprite);
    offerPictureSet_ = true;
    return true;
}

// Polled from Update. The picture is tried before IsLoading is asked, so one that arrives just as
// loading ends is still taken; the wait ends either way.
void MenuUI::WatchOfferPicture() {
    if (!awaitingOfferPicture_) return;
    ServerDataManager* server = ServerDataManager::Instance();
    if (SetOfferPicture() || !server || !server->IsLoading()) {
        awaitingOfferPicture_ = false;
        ShowOfferButton();
    }
}

// Needs both a running offer and its picture, which are settled at different times, so each place
// that changes one of them calls this again.
void MenuUI::ShowOfferButton() { SetActive(ObjectOf(serverGiftImg.get()), isServerTimeDown && offerPictureSet_); }

void MenuUI::ShowTimeGift(engine::Text* text, const std::string& value) { SetText(text, value); }

// ---------------------------------------------------------------------------------------------
// Per frame

void MenuUI::ShowCutTime() {
    // endTime and serverGiftTime keep the seconds read last and are not lowered here; the time
    // since then grows in the two accumulators, and CutTime gets both. The countdowns run
    // independently, each behind its own flag.
    const float dt = engine::Time::DeltaTime();
    DataManagerTime& time = DataManagerTime::Instance();
    if (isTimeDown) {
        timeGiftRedeceD += dt;
        engine::Ref<engine::Text> label = timeGiftUI;
        time.CutTime(float(endTime), timeGiftRedeceD, true,
                     [label](float, std::string text) { SetText(label.get(), text); },
                     [this] { TimeGiftDown(); });
    }
    // On zero the flag must drop before ShowOfferButton, which reads it to hide the button.
    if (isServerTimeDown) {
        serverGiftRedeceD += dt;
        engine::Ref<engine::Text> label = serverGiftText;
        time.CutTime(float(serverGiftTime), serverGiftRedeceD, true,
                     [label](float, std::string text) { SetText(label.get(), text); },
                     [this] {
                         isServerTimeDown = false;
                         SetText(serverGiftText.get(), "");
                         ShowOfferButton();
                     });
    }
}

// ---------------------------------------------------------------------------------------------
// The automatic gift offer

void MenuUI::BounceGiftUI(int passLevel) {
    PlayerDataManager::SetBounceGiftOneGame(false);
    // Any settled level counts, a loss as much as a win: the result screen raises the flag for both.
    const bool settled = PlayerDataManager::isGameWin;
    // Taken down before the gates: a refused offer uses up the level too and does not come back at
    // the next show.
    PlayerDataManager::isGameWin = false;
    GiftPushManager& gifts = GiftPushManager::Instance();
    if (passLevel < 6 || !settled || !gifts.IsCanBounce()) return;
    // Holds back a player who is at level 70 or beyond with the guide still at step 30 or lower;
    // step 31 lets the offer through.
    if (passLevel >= 70 && PlayerDataManager::GetGuideStep() <= 30) return;
    // OnChapterStoryEnd sets this same flag when it shows its notice, so no gift is pushed before
    // that.
    if (!GuideDataManager::Instance().IsGudeiAuto(1)) return;
    const EnumManager::PushGiftType type = gifts.GetPushType();
    if (type == EnumManager::PushGiftType::无) return;
    // Cleared at the top of each call, so it is set only when this showing of the map pushed a
    // gift.
    PlayerDataManager::SetBounceGiftOneGame(true);
    gifts.PushGiftUI(type);
}
