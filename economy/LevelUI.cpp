/*
 * Builds the upgrade screen's grid of cards and keeps it current while it is open. Show reads the
 * chapter's progress, clears old cards, creates one per row of the section and lays them out.
 * Afterwards the cards are updated in place: UpdateLevelUI redraws them all, UpdateRedDot moves
 * only the dot, and a currency listener refreshes the counts. Code that answers late reaches the
 * screen through Live and must expect null.
 */
#include "economy/LevelUI.h"

#include <algorithm>
#include <string>

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/StuffDataManager.h"
#include "economy/EconomyLinks.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroLog.h"
#include "framework/UConstants.h"
#include "framework/UDebugGate.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "level/LevelLinks.h"

void LevelUI::Show(int stuffSection, std::function<void()> back) {
    LevelUI* ui = OpenPanel<LevelUI>(C_NAME);
    if (!ui) return;
    ui->backAction = std::move(back);
    ui->curSection = stuffSection;
    // Comes before the cards are made, since the open check and the video offer both use the
    // progress it reads.
    ui->InitData();
    // ShowLevelUI appends to the list, so cards left from before have to go first.
    ui->ClearCards();
    ui->ShowLevelUI(stuffSection);
    ui->ShowCurrencyUI(0);
}

LevelUI* LevelUI::Live() { return UPanelManager::ShownPanel<LevelUI>(C_NAME); }

void LevelUI::_Awake() {
    SetBackKey(this, &LevelUI::ClickClose);
    // The template only serves as a source for copies and must not show up as a card itself.
    if (levelItem) levelItem->SetActive(false);
    if (testObj) testObj->SetActive(UDebugGate::IsDeveloperBuild());
}

// Paired with _OnDisable, so currency changes reach the screen only while it is enabled.
void LevelUI::_OnEnable() { DataManager::addListener(this, &LevelUI::ShowCurrencyUI); }

void LevelUI::_OnDisable() { DataManager::removeListener(this, &LevelUI::ShowCurrencyUI); }

void LevelUI::Start() {
    if (checkGuide) EconomyLinks::CheckCurUIGuide(kGuideName, 0);
}

void LevelUI::InitData() {
    curChapterId = ChapterDataManager::Instance().GetChapter();
    curOpenMaxLvId = ChapterDataManager::GetChapterLevel(curChapterId);
}

bool LevelUI::IsShowWatchVideoBtn() const {
    // With watchFailTime at 3, two failures still leave the offer and the third ends it. With
    // videoOpenLevel at 5, a passed level of 4 gives none.
    return SDKManager::hasAdType(PushType::Video) && UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchTimes, 0) != 1 &&
           UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchFailTime, 0) < watchFailTime && curOpenMaxLvId >= videoOpenLevel;
}

void LevelUI::ShowLevelUI(int stuffSection) {
    if (!levelItem || !levelItemPar) {
        TavroLog::Error("升级界面缺少卡片模板");
        return;
    }
    StuffDataManager& stuffs = StuffDataManager::Instance();
    // The offer and the recommendation are worked out once, so all cards of this pass agree.
    const bool video = IsShowWatchVideoBtn();
    const bool redDot = stuffs.CheckIsShowRedDot(curChapterId);
    const UDataStuff* recommended = stuffs.FindRecommondStuffId(curChapterId);
    const int recommendID = recommended ? recommended->id : 0;
    for (const UDataStuff* row : stuffs.GetStuffDataListBySection(stuffSection)) {
        engine::GameObject* card = engine::Instantiate(levelItem.get(), levelItemPar.get());
        card->transform()->SetLocalScale({1, 1, 1});
        card->transform()->SetLocalPosition({0, 0, 0});
        // A copy of the inactive template has to be switched on. This stands before Show, which
        // relies on the text position stored in the card's Awake.
        card->SetActive(true);
        LevelStuffItem* item = card->GetComponent<LevelStuffItem>();
        if (!item) {
            TavroLog::Error("升级卡片模板上没有LevelStuffItem");
            engine::Object::Destroy(card);
            return;
        }
        items.push_back(item);
        // A row opens once the passed level reaches its openLevel: with 4 passed, a row of
        // openLevel 4 is open and one of 5 is locked.
        item->Show(row, curOpenMaxLvId >= row->openLevel, video, redDot, recommendID);
    }
    PlaceCards();
}

// The cards in rows of `columns` from the holder's top, the holder as tall as its rows.
void LevelUI::PlaceCards() {
    // Cards destroyed meanwhile are dropped, so the grid has no gaps and the loop below can use
    // each entry without a null check.
    std::erase_if(items, [](const engine::Ref<LevelStuffItem>& c) { return !c.get(); });
    const int count = int(items.size());
    // Rounds up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / std::max(columns, 1);
    const float stepX = cardSize.x + cardSpacing.x, stepY = cardSize.y + cardSpacing.y;
    for (int i = 0; i < count; ++i) {
        auto* rt = engine::RectTransform::Of(items[size_t(i)]->gameObject());
        if (!rt) continue;
        const int col = i % columns, row = i / columns;
        // Columns are centred on the holder and rows run down from its top. With the default sizes
        // the three columns sit at -344, 0 and 344, and the first two rows at -190 and -590.
        rt->SetAnchoredPosition({(float(col) - float(columns - 1) / 2) * stepX, -(float(row) * stepY + cardSize.y / 2)});
    }
    // The last row has no spacing below it: 3 rows make 3 * 400 - 20 = 1180.
    const float height = rows > 0 ? float(rows) * stepY - cardSpacing.y : 0;
    levelItemPar->SetSizeDelta({levelItemPar->sizeDelta().x, height});
}

void LevelUI::ClearCards() {
    for (auto& card : items)
        if (LevelStuffItem* c = card.get()) {
            // Switched off first, so the old card is out of sight even if its destruction takes
            // effect later.
            c->gameObject()->SetActive(false);
            engine::Object::Destroy(c->gameObject());
        }
    items.clear();
}

// Reads the progress again but creates no cards. Each card keeps the open flag it got when it was
// made.
void LevelUI::UpdateLevelUI() {
    InitData();
    StuffDataManager& stuffs = StuffDataManager::Instance();
    const bool video = IsShowWatchVideoBtn();
    const bool redDot = stuffs.CheckIsShowRedDot(curChapterId);
    const UDataStuff* recommended = stuffs.FindRecommondStuffId(curChapterId);
    for (auto& card : items)
        if (LevelStuffItem* c = card.get()) c->UpdateLevelInfo(video, redDot, recommended ? recommended->id : 0);
}

void LevelUI::UpdateVideoFail() {
    // Below the limit the offer still stands, so the cards need no redrawing.
    if (UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchFailTime, 0) >= watchFailTime) UpdateLevelUI();
}

// Leaves prices and levels alone; each card compares with the level from its own last drawing.
void LevelUI::UpdateRedDot() {
    StuffDataManager& stuffs = StuffDataManager::Instance();
    const bool redDot = stuffs.CheckIsShowRedDot(curChapterId);
    const UDataStuff* recommended = stuffs.FindRecommondStuffId(curChapterId);
    for (auto& card : items)
        if (LevelStuffItem* c = card.get()) c->UpdateRedDot(redDot, recommended ? recommended->id : 0);
}

// The changed currency's id is ignored and both counts are written each time, so Show can pass 0.
void LevelUI::ShowCurrencyUI(int) {
    if (coinCountText) coinCountText->text = std::to_string(ChapterDataManager::Instance().GetChapterMoney());
    if (diamodCountText) diamodCountText->text = std::to_string(DataManager::getCount(UConstants::DIAMOND_ID));
    if (coinIcon) LoadSpriteManager::LoadSpriteByName(coinIcon.get(), ChapterDataManager::Instance().GetChapterMoneyImage(), false);
}

void LevelUI::ClickClose() {
    // Taken out of the window before HidePanelSelf destroys it. It runs last, so whatever it opens
    // comes after this screen has gone.
    std::function<void()> back = std::move(backAction);
    backAction = nullptr;
    EconomyLinks::HideScreenHint();
    HidePanelSelf(true);
    if (back) back();
    else LevelLinks::MenuShow();
}

void LevelUI::ClickTest(bool isAdd) {
    if (!UDebugGate::IsDeveloperBuild()) return;
    curSection += isAdd ? 1 : -1;
    // The cards are not cleared here, so PlaceCards lays out the old and new sections as one grid.
    ShowLevelUI(curSection);
}

// Limits and grid sizes are registered as well, so the numbers in the header are defaults the
// layout can replace.
ENGINE_REGISTER(LevelUI, UVisualPanel) {
    type.Field("levelItemPar", &LevelUI::levelItemPar);
    type.Field("levelItem", &LevelUI::levelItem);
    type.Field("coinCountText", &LevelUI::coinCountText);
    type.Field("diamodCountText", &LevelUI::diamodCountText);
    type.Field("coinIcon", &LevelUI::coinIcon);
    type.Field("testObj", &LevelUI::testObj);
    type.Field("watchFailTime", &LevelUI::watchFailTime);
    type.Field("videoOpenLevel", &LevelUI::videoOpenLevel);
    type.Field("checkGuide", &LevelUI::checkGuide);
    type.Field("columns", &LevelUI::columns);
    type.Field("cardSize", &LevelUI::cardSize);
    type.Field("cardSpacing", &LevelUI::cardSpacing);
    type.Method("ClickClose", &LevelUI::ClickClose);
    type.Method("ClickTest", &LevelUI::ClickTest);
}
