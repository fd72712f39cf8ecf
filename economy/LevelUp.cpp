/*
 * Fills and drives a panel of station tabs and upgrade cards. Show stores the section and the
 * state first, because finding the recommendation, building the tabs and filling the cards all
 * depend on them, and then selects a tab. The selected type lives in curUIFlag, from which the tab
 * look and the cards are drawn. Answers from cards and the shop lead to Refresh, which repeats the
 * money, recommendation and card steps but leaves the tabs as built. Callbacks that may arrive
 * late hold a Ref and check that the panel is still alive.
 */
#include "economy/LevelUp.h"

#include <algorithm>
#include <string>

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/PlayerPrefManager.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "economy/EconomyLinks.h"
#include "economy/GameLvUpManager.h"
#include "economy/ShopUI.h"
#include "economy/TaskDataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UConstants.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "level/LevelStuffMgr.h"
#include "sdk/ULogSender.h"

namespace {

// Accepts null, so a layout reference that was left unset is skipped instead of being
// dereferenced.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Null stands for a missing object, a missing child or a child without an Image, so callers need a
// single test.
engine::Image* ChildImage(engine::GameObject* go, const char* path) {
    engine::Transform* t = go ? TavroMonoUtil::FindChild(go->transform(), path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// The running level's station to suggest: the lowest level from 1 to below its maximum among
// the upgradable ids, ties to the lower priority value, then the earlier station.
const UDataStuff* LevelRecommend() {
    GameUI* ui = GameUI::Live();
    LevelStuffMgr* kitchen = ui ? ui->stuffMgr.get() : nullptr;
    if (!kitchen) return nullptr;
    const UDataStuff* best = nullptr;
    int bestLevel = 0;
    for (auto& station : kitchen->GetStuffBindVOList()) {
        const UDataStuff* row = station ? station->stuffData() : nullptr;
        // Both bounds are exclusive: a station whose id equals either one is not suggested.
        if (!row || row->id <= StuffDataManager::kRecommendAbove || row->id >= StuffDataManager::kRecommendBelow) continue;
        const int level = StuffDataSup::GetStuffLv(row);
        // With levelMax 5, levels 1 to 4 can be suggested; a station at level 0 or already at 5
        // cannot.
        if (level < 1 || level >= row->levelMax) continue;
        // For levels 3, 2, 2 with priorities 1, 7, 4 the second station replaces the first by
        // level and the third replaces the second by priority. The comparisons are strict, so a
        // later full tie changes nothing.
        if (!best || level < bestLevel || (level == bestLevel && row->priority < best->priority)) {
            best = row;
            bestLevel = level;
        }
    }
    return best;
}

}  // namespace

void LevelUp::Show(std::function<void()> OnBackFunc, GameStateType gameState, int stuffSection) {
    LevelInfoManager::Instance().UIName(C_NAME);
    LevelUp* ui = OpenPanel<LevelUp>(C_NAME);
    if (!ui) return;
    ui->OnLevelUpBack = std::move(OnBackFunc);
    ui->stateType = gameState;
    ui->chapterCnt = stuffSection;
    ui->transform()->SetLocalPosition({0, 0, -500});
    ui->FindRecommend();
    ui->CreateTabs();
    // The recommended station's tab opens first. Without a recommendation it is the front of
    // titleDic, the lowest type because CreateTabs sorts them, so CreateTabs has to run before
    // this line. With types 3, 5 and 8 and no recommendation, tab 3 opens; with no tabs at all the
    // type is 0.
    ui->SelectTab(ui->stuffData ? ui->stuffData->StuffGroup() : ui->titleDic.empty() ? 0 : ui->titleDic.front().second);
    ui->ShowCurrency(0);
}

LevelUp* LevelUp::Live() { return UPanelManager::ShownPanel<LevelUp>(C_NAME); }

void LevelUp::_Awake() {
    SetBackKey(this, &LevelUp::OnCloseClick);
    // Both templates stay hidden; CreateTabs and ShowCards copy them and switch each copy on.
    SetActive(titleBtn.get(), false);
    SetActive(stuffItem.get(), false);
    engine::Ref<LevelUp> self = this;
    if (scrollTran)
        scrollListener_ = scrollTran->onValueChanged.AddListener([self](engine::Vector2) {
            if (LevelUp* ui = self.get(); ui && engine::IsAlive(ui)) ui->UpdateArrows();
        });
}

// Paired with the removal in _OnDisable, so count changes reach the texts only while the panel is
// enabled.
void LevelUp::_OnEnable() { DataManager::addListener(this, &LevelUp::ShowCurrency); }

void LevelUp::_OnDisable() {
    DataManager::removeListener(this, &LevelUp::ShowCurrency);
    if (scrollTran && scrollListener_) scrollTran->onValueChanged.RemoveListener(scrollListener_);
    // Zero marks the listener as removed, so another disable does not try to remove it again.
    scrollListener_ = 0;
}

void LevelUp::Start() { EconomyLinks::CheckCurUIGuide(C_NAME, 0); }

// The argument is ignored: whatever changed, both amounts and the coin picture are read anew. That
// is why Show and Refresh can simply pass 0.
void LevelUp::ShowCurrency(int) {
    ChapterDataManager& chapters = ChapterDataManager::Instance();
    if (goldNumTxt) goldNumTxt->text = std::to_string(chapters.GetChapterMoney());
    if (diamondTxt) diamondTxt->text = std::to_string(DataManager::getCount(UConstants::DIAMOND_ID));
    if (goldImg) LoadSpriteManager::LoadSpriteByName(goldImg.get(), chapters.GetChapterMoneyImage(), false);
}

void LevelUp::FindRecommend() {
    StuffDataManager& stuffs = StuffDataManager::Instance();
    stuffData = stateType == GameStateType::Enter ? stuffs.FindRecommondStuffId(chapterCnt) : LevelRecommend();
    // The flag is asked for the whole section in either state. ShowCards puts the dot on a card
    // only when this flag is set and the card's row is stuffData.
    isShowRedDot = stuffs.CheckIsShowRedDot(chapterCnt);
}

void LevelUp::CreateTabs() {
    for (auto& tab : titleBtnList)
        if (engine::GameObject* go = tab.get()) engine::Object::Destroy(go);
    // The lists are emptied before the template check, so a build that stops there leaves no
    // entries for destroyed tabs and Show falls back to type 0.
    titleBtnList.clear();
    btnList.clear();
    titleDic.clear();
    if (!titleBtn || !titleParent) {
        TavroLog::Error("升级面板缺少页签模板");
        return;
    }
    StuffDataManager& stuffs = StuffDataManager::Instance();
    std::vector<int> types;
    // Rows with an id up to kChainEnd make no tab, and each group is taken once: groups 4, 2, 4, 7
    // give 4, 2, 7, which the sort below turns into 2, 4, 7.
    for (const UDataStuff* row : stuffs.GetStuffDataListBySection(chapterCnt))
        if (row->id > UDataStuff::kChainEnd && std::find(types.begin(), types.end(), row->StuffGroup()) == types.end())
            types.push_back(row->StuffGroup());
    std::sort(types.begin(), types.end());
    engine::Ref<LevelUp> self = this;
    for (int type : types) {
        engine::GameObject* tab = engine::Instantiate(titleBtn.get(), titleParent.get());
        tab->transform()->SetLocalScale({1, 1, 1});
        tab->SetActive(true);
        // This lookup goes by type alone, without the section. When it finds no row the tab is
        // still added and can be clicked, but keeps the template's name and pictures.
        if (const UDataStuff* first = stuffs.GetStuffDataByType(type)) {
            tab->SetName(std::to_string(first->id));
            for (const char* path : {"TitleButton/TitleImg", "TitleButton/TitleImg1"})
                if (engine::Image* img = ChildImage(tab, path)) LoadSpriteManager::LoadSpriteByName(img, first->foodIcon, false);
        } else {
            TavroLog::Error("查找不到原料的数据：", type);
        }
        if (auto* button = tab->GetComponentInChildren<engine::Button>(true)) {
            // The type is captured by value, so each button keeps its own. A click on the tab
            // already selected does nothing, which also keeps the cards' scroll position.
            button->onClick.AddListener([self, type] {
                if (LevelUp* ui = self.get(); ui && engine::IsAlive(ui) && ui->curUIFlag != type) ui->SelectTab(type);
            });
            btnList.push_back(button);
        }
        titleBtnList.push_back(tab);
        titleDic.emplace_back(tab, type);
    }
}

void LevelUp::SelectTab(int type) {
    // Must be set before the two calls below, since both read the selection from here.
    curUIFlag = type;
    ShowTabLook();
    ShowCards();
}

void LevelUp::ShowTabLook() {
    for (auto& [tab, type] : titleDic) {
        engine::GameObject* go = tab.get();
        if (!go) continue;
        const bool selected = type == curUIFlag;
        if (engine::Transform* mark = TavroMonoUtil::FindChild(go->transform(), "Image")) mark->gameObject()->SetActive(selected);
        for (const char* path : {"TitleButton/TitleImg", "TitleButton/TitleImg1"})
            if (engine::Image* img = ChildImage(go, path)) {
                // The selected tab's pictures get full size and opacity; the others shrink to
                // titleScale and fade to kTabAlpha. Both states are written each time, so a tab
                // that loses the selection is dimmed again.
                const float scale = selected ? 1.f : titleScale;
                img->transform()->SetLocalScale({scale, scale, 1});
                img->color.a = selected ? 1.f : kTabAlpha;
            }
    }
    // A shown hint points at a card of its own tab only.
    if (const int hintTab = EconomyLinks::ScreenHintTab(); hintTab != 0) EconomyLinks::ShowScreenHintFinger(hintTab == curUIFlag);
}

bool LevelUp::IsVideoOpen() const {
    // Without a rewarded video type the daily allowance becomes 0, so no stored count from 0 up
    // can pass the test below. With the default limits, 2 videos watched, none failed and passed
    // level 5 give true; a third watched video gives false.
    const int daily = SDKManager::hasAdType(PushType::Video) ? dailyWatchCnt : 0;
    const int passed = ChapterDataManager::GetChapterLevel(ChapterDataManager::Instance().GetChapter());
    return UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchTimes, 0) < daily &&
           UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchFailTime, 0) < watchFailTime && passed >= levelOpen;
}

// Reuses the cards in stuffIconList: existing ones are filled again, missing ones are created and
// surplus ones are hidden. An empty row list is logged but still runs through, so the previous
// tab's cards disappear.
void LevelUp::ShowCards() {
    if (!stuffItem || !itemParentTran) {
        TavroLog::Error("升级面板缺少卡片模板");
        return;
    }
    std::vector<UDataStuff*> rows = StuffDataManager::Instance().GetStuffDataListByType(curUIFlag, chapterCnt);
    if (rows.empty()) TavroLog::Error("查找不到当前类型的原料数据：", curUIFlag);
    // Stations that open earlier come first; the stable sort keeps rows with the same openLevel in
    // the order they were delivered.
    std::stable_sort(rows.begin(), rows.end(), [](const UDataStuff* a, const UDataStuff* b) { return a->openLevel < b->openLevel; });
    const bool video = IsVideoOpen();
    const int passed = ChapterDataManager::GetChapterLevel(ChapterDataManager::Instance().GetChapter());
    // Drops references to destroyed cards first, because the loop below uses each entry by index
    // without a null check.
    std::erase_if(stuffIconList, [](const engine::Ref<StuffIcon>& c) { return !c.get(); });
    engine::Ref<LevelUp> self = this;
    for (size_t i = 0; i < rows.size(); ++i) {
        // True only when the reusable cards have run out: with 3 cards and 5 rows, copies are made
        // for i = 3 and i = 4.
        if (i == stuffIconList.size()) {
            engine::GameObject* card = engine::Instantiate(stuffItem.get(), itemParentTran.get());
            card->transform()->SetLocalScale({1, 1, 1});
            StuffIcon* icon = card->GetComponent<StuffIcon>();
            if (!icon) {
                TavroLog::Error("升级卡片模板上没有StuffIcon");
                // Every further copy of the template would lack the component too, so the copy is
                // removed and the fill stops here.
                engine::Object::Destroy(card);
                return;
            }
            stuffIconList.push_back(icon);
        }
        StuffIcon* icon = stuffIconList[i].get();
        icon->gameObject()->SetActive(true);
        // A reused card gets its row, callbacks, dot and video flag anew here, so nothing from the
        // tab it served before should be relied on.
        icon->InitStuffIcon(rows[i], [self](const UDataStuff* row, bool ok) {
            if (LevelUp* ui = self.get(); ui && engine::IsAlive(ui)) ui->OnCardBack(row, ok);
        }, isShowRedDot && rows[i] == stuffData, passed, video, [self] {
            if (LevelUp* ui = self.get(); ui && engine::IsAlive(ui)) ui->OnVideoFail();
        });
    }
    for (size_t i = rows.size(); i < stuffIconList.size(); ++i)
        if (StuffIcon* icon = stuffIconList[i].get()) icon->gameObject()->SetActive(false);
    // Runs after the fill because it expects a card in the list for every index below the count.
    PlaceCards(int(rows.size()));
    // Every completed fill returns to the first card, also one started by Refresh.
    if (scrollTran) scrollTran->SetHorizontalNormalizedPosition(0);
    UpdateArrows();
}

// The cards in one row from the content's left edge, the content as wide as the row.
void LevelUp::PlaceCards(int count) {
    // With the default width 300 and spacing 24 the step is 324. Card 0 is centred at 174 and card
    // 1 at 498, and two cards need a content width of 672, which leaves one spacing at either end.
    const float step = cardSize.x + cardSpacing;
    for (int i = 0; i < count; ++i)
        if (auto* rt = engine::RectTransform::Of(stuffIconList[size_t(i)]->gameObject()))
            rt->SetAnchoredPosition({cardSpacing + cardSize.x / 2 + float(i) * step, 0});
    itemParentTran->SetSizeDelta({float(count) * step + cardSpacing, itemParentTran->sizeDelta().y});
}

void LevelUp::UpdateArrows() {
    // Hidden cards kept for reuse are still in the list, so only active ones count.
    const int shown = int(std::count_if(stuffIconList.begin(), stuffIconList.end(), [](const engine::Ref<StuffIcon>& c) {
        return c.get() && c->gameObject()->activeSelf();
    }));
    const float at = scrollTran ? scrollTran->horizontalNormalizedPosition() : 0;
    // With 5 cards, position 0 shows only the right arrow, 0.5 shows both and 1 only the left one.
    // With 4 cards or fewer neither appears.
    SetActive(rightArrowObj.get(), shown > kArrowCards && at < 0.8f);
    SetActive(leftArrowObj.get(), shown > kArrowCards && at > 0.2f);
}

// Uses no panel member, which lets it run after the panel is gone. It redraws nothing itself; that
// is left to Refresh.
void LevelUp::OnUpgraded(const UDataStuff* row) {
    if (!row) return;
    EconomyLinks::HideScreenHint();
    GameLvUpManager::Instance().AddStuffData(row);
    PlayerPrefManager::Instance().RemoveStringPlayerPrefVal(PlayerPrefKey::StuffWatchVideoTimes, row->id);
    TaskDataManager::Instance().AddDailyTaskData(TaskType::LevelUpTimes, 1);
}

// Both arguments are ignored: the panel is redrawn whether the card reports success or not.
void LevelUp::OnCardBack(const UDataStuff*, bool) { Refresh(); }

// Failures below the limit change nothing on the cards. Once the stored count reaches
// watchFailTime, IsVideoOpen turns false and the cards must be filled again to take that in.
void LevelUp::OnVideoFail() {
    if (UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchFailTime, 0) >= watchFailTime) Refresh();
}

void LevelUp::Refresh() {
    ShowCurrency(0);
    // Must come before ShowCards, which reads the new stuffData and red-dot flag. The selected tab
    // stays, even when the new recommendation belongs to another one.
    FindRecommend();
    ShowCards();
}

void LevelUp::OnCloseClick() {
    // The action is moved to a local because hiding destroys the panel that owns the member. A
    // moved-from std::function has no guaranteed state, hence the explicit null.
    std::function<void()> back = std::move(OnLevelUpBack);
    OnLevelUpBack = nullptr;
    HidePanelSelf(true);
    if (back) {
        // The caller's action decides what comes next; returning here keeps the chapter map from
        // opening as well.
        back();
        return;
    }
    EconomyLinks::HideScreenHint();
    LevelLinks::MenuShow();
}

void LevelUp::OnShopClick() {
    USDKUtils::ULogSender::SendPageLog(false, "升级界面", "商城界面", "");
    engine::Ref<LevelUp> self = this;
    // The shop may have changed the amounts, so its answer redraws the panel whatever the result,
    // provided the panel still exists by then.
    ShopUI::ShowUI([self](bool) {
        if (LevelUp* ui = self.get(); ui && engine::IsAlive(ui)) ui->Refresh();
    }, ShopUI::shopType::eItem);
}

// The arrows jump to the very ends of the row, 0 being the left and 1 the right, rather than
// moving card by card.
void LevelUp::OnLeftArrowClick() {
    if (scrollTran) scrollTran->SetHorizontalNormalizedPosition(0);
}

void LevelUp::OnRightArrowClick() {
    if (scrollTran) scrollTran->SetHorizontalNormalizedPosition(1);
}

// Lists the layout values, the layout references and the button handlers; running state such as
// curUIFlag and the card list is left out.
ENGINE_REGISTER(LevelUp, UVisualPanel) {
    type.Field("dailyWatchCnt", &LevelUp::dailyWatchCnt);
    type.Field("levelOpen", &LevelUp::levelOpen);
    type.Field("watchFailTime", &LevelUp::watchFailTime);
    type.Field("titleScale", &LevelUp::titleScale);
    type.Field("titleParent", &LevelUp::titleParent);
    type.Field("titleBtn", &LevelUp::titleBtn);
    type.Field("scrollTran", &LevelUp::scrollTran);
    type.Field("leftArrowObj", &LevelUp::leftArrowObj);
    type.Field("rightArrowObj", &LevelUp::rightArrowObj);
    type.Field("diamondTxt", &LevelUp::diamondTxt);
    type.Field("goldNumTxt", &LevelUp::goldNumTxt);
    type.Field("goldImg", &LevelUp::goldImg);
    type.Field("levelUpName", &LevelUp::levelUpName);
    type.Field("itemParentTran", &LevelUp::itemParentTran);
    type.Field("stuffItem", &LevelUp::stuffItem);
    type.Field("cardSize", &LevelUp::cardSize);
    type.Field("cardSpacing", &LevelUp::cardSpacing);
    type.Method("OnCloseClick", &LevelUp::OnCloseClick);
    type.Method("OnShopClick", &LevelUp::OnShopClick);
    type.Method("OnLeftArrowClick", &LevelUp::OnLeftArrowClick);
    type.Method("OnRightArrowClick", &LevelUp::OnRightArrowClick);
}
