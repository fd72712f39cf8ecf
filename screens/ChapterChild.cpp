/*
 * Fills a card from the chapter row at its list index and answers its tap. InitUI must run first:
 * it sets the row and the open state that ShowLockDesUI and ClickChapterChild read, and both
 * return at once without a row. The lock lines are looked up only when a locked card is shown.
 */
#include "screens/ChapterChild.h"

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/GameCommonLogicMgr.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroMonoUtil.h"
#include "kit/TipsUIManager.h"
#include "screens/ChapterUI.h"

namespace {
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Finds the widgets by child name and skips a line whose text is already bound, so it can run on
// each refresh. A line that is not found is logged and keeps its null references, which
// ShowLockDesUI checks for.
void ChapterChild::BindLockLines() {
    if (!lockInfoPar) return;
    for (size_t i = 0; i < lockDesUIList.size(); ++i) {
        UIClassManager::ChapterLocckDesUI& line = lockDesUIList[i];
        if (line.lockDesText) continue;
        engine::Transform* tr = TavroMonoUtil::FindChild(lockInfoPar->transform(), "Line" + std::to_string(i));
        if (!tr) {
            engine::Debug::LogError("ChapterChild: no lock line " + std::to_string(i));
            continue;
        }
        line.lockDesText = TavroMonoUtil::Find<engine::Text>(tr, "Text");
        if (engine::Transform* ok = TavroMonoUtil::FindChild(tr, "Success")) line.successBg = ok->gameObject();
        if (engine::Transform* no = TavroMonoUtil::FindChild(tr, "Fail")) line.failBg = no->gameObject();
    }
}

void ChapterChild::InitUI(int curIndex) {
    ChapterDataManager& chapters = ChapterDataManager::Instance();
    baseChapterData = chapters.GetChapterDataByIndex(curIndex);
    // Without a row the card keeps what it showed before, and the null pointer makes later taps do
    // nothing.
    if (!baseChapterData) {
        engine::Debug::LogError("章节数据为空:" + std::to_string(curIndex));
        return;
    }
    // The card at index 0 is open even when its stored count is 0; the others need a count above
    // 0.
    isChapterOpen = DataManager::getCount(baseChapterData->id) > 0 || curIndex == 0;
    SetActive(lockObj.get(), !isChapterOpen);
    // The listener is added once, however often InitUI runs. It needs no renewal for a new row,
    // since the click reads baseChapterData at that moment.
    if (clickBtn && !clickListener_) {
        engine::Ref<ChapterChild> self = this;
        clickListener_ = clickBtn->onClick.AddListener([self] {
            if (ChapterChild* c = self.get(); engine::IsAlive(c)) c->ClickChapterChild();
        });
    }
    const int chapter = baseChapterData->chapter;
    if (chapterNameText)
        chapterNameText->text = LocalizationManager::Instance().GetLocalizationText("menuUI_cityname_" + std::to_string(chapter));
    if (chapterStarText)
        chapterStarText->text = std::to_string(GameCommonLogicMgr::CalculateChapterStarNum(chapter)) + "/" +
                                std::to_string(GameCommonLogicMgr::CalculateChapterAllStarNum(chapter));
    if (chapterBg) LoadSpriteManager::LoadSpriteByName(chapterBg.get(), baseChapterData->Icon, false);
    ShowLockDesUI();
}

void ChapterChild::ShowLockDesUI() {
    if (!baseChapterData) return;
    if (isChapterOpen) {
        SetActive(lockInfoPar.get(), false);
        return;
    }
    SetActive(lockInfoPar.get(), true);
    BindLockLines();
    // Both conditions look at the chapter before this one: the card of chapter 3 checks the stars
    // and the level of chapter 2.
    const int previous = baseChapterData->chapter - 1;
    LocalizationManager& texts = LocalizationManager::Instance();
    // Index 0 is the star condition and index 1 the level condition, here, in met and in the
    // children Line0 and Line1. The three must keep the same order and length as lockDesUIList.
    const std::string line[2] = {texts.GetLocalizationText("staropen", previous, baseChapterData->starOpen),
                                 texts.GetLocalizationText("chapterLevelOpen", baseChapterData->levelOpen)};
    // Reaching the number exactly is enough: with starOpen 20, 20 stars meet it and 19 do not.
    const bool met[2] = {GameCommonLogicMgr::CalculateChapterStarNum(previous) >= baseChapterData->starOpen,
                         ChapterDataManager::GetChapterLevel(previous) >= baseChapterData->levelOpen};
    for (size_t i = 0; i < lockDesUIList.size(); ++i) {
        UIClassManager::ChapterLocckDesUI& ui = lockDesUIList[i];
        if (ui.lockDesText) ui.lockDesText->text = line[i];
        SetActive(ui.successBg.get(), met[i]);
        SetActive(ui.failBg.get(), !met[i]);
    }
}

void ChapterChild::ClickChapterChild() {
    if (!baseChapterData) return;
    if (!isChapterOpen) {
        TipsUIManager::Instance().ShowTips(baseChapterData->chapterOpen ? "ChapterNoOpen" : "ComingSoon");
        return;
    }
    // The chapter is set before the map opens. ReturnToMap comes last because it destroys the list
    // that holds this card.
    ChapterDataManager::Instance().SetChapter(baseChapterData->chapter);
    ChapterUI::ReturnToMap();
}

ENGINE_REGISTER(ChapterChild, engine::Component) {
    type.Field("lockObj", &ChapterChild::lockObj);
    type.Field("clickBtn", &ChapterChild::clickBtn);
    type.Field("chapterNameText", &ChapterChild::chapterNameText);
    type.Field("chapterStarText", &ChapterChild::chapterStarText);
    type.Field("chapterBg", &ChapterChild::chapterBg);
    type.Field("lockInfoPar", &ChapterChild::lockInfoPar);
}
