/*
 * Fills the whole card in one pass and passes its taps on. InitIconData stores the row, the
 * callbacks and opened_, and the tap handlers work from those, so it has to run before them.
 * Opening the chapter and recording a claimed award are left to the two callbacks. The endless
 * entry goes straight to ChapterUIManager.
 */
#include "screens/ChapterIcon.h"

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/GameCommonLogicMgr.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/TipsUIManager.h"
#include "screens/ChapterUIManager.h"

namespace {
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// A null row is stored as well: the three tap handlers then do nothing, while the widgets keep
// their earlier content.
void ChapterIcon::InitIconData(UDataChapter* data, int /*openId*/, ChapterAction backFunc, ChapterAction awardBackFunc) {
    chapterData = data;
    IconBackFunc = std::move(backFunc);
    chapterAwardFunc = std::move(awardBackFunc);
    if (!data) return;
    ChapterDataManager& chapters = ChapterDataManager::Instance();
    if (chapterName) {
        chapterName->text = data->name;
        // The name is visible only while chapterOpen is false; the condition texts further down
        // need it to be true, so the two never show together.
        chapterName->gameObject()->SetActive(!data->chapterOpen);
    }
    if (chapterImg) LoadSpriteManager::LoadSpriteByName(chapterImg.get(), data->Icon, false);
    opened_ = DataManager::getCount(data->id) > 0;
    // Filling the card also writes data: a chapter numbered below 2 with no stored count gets
    // count 1 here, which opens it without any condition.
    if (!opened_ && data->chapter < 2) {
        DataManager::setCount(data->id, 1);
        opened_ = true;
    }
    const int stars = GameCommonLogicMgr::CalculateChapterStarNum(data->chapter);
    const int all = GameCommonLogicMgr::CalculateChapterAllStarNum(data->chapter);
    // A chapter without any stars to earn gives 0 instead of a division by zero.
    const float ratio = all > 0 ? float(stars) / float(all) : 0.f;
    if (starNumTxt) starNumTxt->text = std::to_string(stars) + "/" + std::to_string(all);
    if (starSld) starSld->SetValueWithoutNotify(ratio);
    if (starParent) {
        // Spreads the ratio over the child images from left to right. With 3 children and a ratio
        // of 0.5 the values are 1.5, 0.5 and -0.5: the first is full, the second half filled and
        // the third empty. A child without an Image is skipped but still takes its share.
        const int n = starParent->childCount();
        for (int k = 0; k < n; ++k)
            if (auto* img = starParent->GetChild(k)->gameObject()->GetComponent<engine::Image>())
                img->fillAmount = (ratio - float(k) / float(n)) * float(n);
    }
    // The conditions are measured on the chapter before this one, and reaching a number exactly is
    // enough.
    const int previous = data->chapter - 1;
    const bool starsMet = GameCommonLogicMgr::CalculateChapterStarNum(previous) >= data->starOpen;
    const bool levelMet = ChapterDataManager::GetChapterLevel(previous) >= data->levelOpen;
    // A chapter that is already open stays so even if its stars or level no longer meet the row's
    // conditions.
    const bool unlockable = opened_ || (starsMet && levelMet);
    SetActive(lockObj.get(), false);
    SetActive(btnObj.get(), false);
    SetActive(topObj.get(), data->chapterOpen && unlockable);
    // Conditions are shown only for a chapter that is available but still locked; with chapterOpen
    // false both texts stay hidden.
    const bool showConditions = !unlockable && data->chapterOpen;
    LocalizationManager& texts = LocalizationManager::Instance();
    if (lockDesTxt) {
        lockDesTxt->text = texts.GetLocalizationText("staropen", previous, data->starOpen, data->levelOpen);
        lockDesTxt->gameObject()->SetActive(showConditions);
    }
    if (levelOpenTxt) {
        levelOpenTxt->text = texts.GetLocalizationText("chapterLevelOpen", data->levelOpen);
        levelOpenTxt->gameObject()->SetActive(showConditions);
    }
    SetActive(desImg1.get(), starsMet);
    SetActive(falseImg1.get(), !starsMet);
    SetActive(desImg2.get(), levelMet);
    SetActive(falseImg2.get(), !levelMet);
    if (cupImg) LoadSpriteManager::ChangeSpriteGray(cupImg.get(), !chapters.JudgeChapterIsOpen(data), false);
    if (chapterImg) {
        LoadSpriteManager::ChangeSpriteGray(chapterImg.get(), !unlockable, false);
        // The chapter being played is marked by a slightly transparent picture.
        if (unlockable && chapters.GetChapter() == data->chapter) chapterImg->color.a = 0.785f;
    }
    // The endless entry appears only if the chapter has an endless id, that id has a row, and the
    // level reached in this same chapter, not the previous one, is at least openCondition. With
    // openCondition 12, level 12 shows it and level 11 does not.
    bool endless = false;
    const int endlessId = chapters.FindChapterEndlessId(data->chapter);
    if (endlessId > 0) {
        if (const UDataEndLessLevel* row = DataManagerLevel::Instance().GetEndLessData(endlessId)) {
            endless = ChapterDataManager::GetChapterLevel(data->chapter) >= row->openCondition;
            if (endlessNameTxt) endlessNameTxt->text = row->name;
        } else {
            engine::Debug::LogError("无尽关卡配置错误：" + std::to_string(endlessId));
        }
    }
    SetActive(endlessObj.get(), endless);
}

// Goes by opened_ as it was at the last fill, so a count raised since then is seen only after
// InitIconData runs again.
void ChapterIcon::OnIconClick() {
    if (!chapterData) return;
    if (!opened_) {
        TipsUIManager::Instance().ShowTips(chapterData->chapterOpen ? "ChapterNoOpen" : "ComingSoon");
        return;
    }
    if (IconBackFunc) IconBackFunc(chapterData);
}

void ChapterIcon::OnBoxAwardClick() {
    if (!chapterData) return;
    if (ChapterDataManager::CheckChapterOpenAward(chapterData->chapter)) {
        TipsUIManager::Instance().ShowTips("AwardGetAlready");
        return;
    }
    // Stays empty while the chapter is not open: the award window still shows the contents, but
    // gets no function to claim them with.
    std::function<void(int)> claim;
    if (ChapterDataManager::Instance().JudgeChapterIsOpen(chapterData)) {
        engine::Ref<ChapterIcon> self = this;
        // The answer can come after the card is gone, so the reference is checked before it is
        // used.
        claim = [self](int index) {
            if (ChapterIcon* icon = self.get(); engine::IsAlive(icon)) icon->OnGetAwardBackFunc(index);
        };
    }
    AwardDisPlayUI::Show(chapterData->nextChapterAward, 0, std::move(claim), nullptr, false);
}

// Nothing is recorded here; the owner's callback gets the row and has to store the claim, as
// ChapterUI::OnGetAwardBackFunc does.
void ChapterIcon::OnGetAwardBackFunc(int /*awardIndex*/) {
    if (chapterAwardFunc) chapterAwardFunc(chapterData);
}

// The level condition is checked again in EnterCookGame, which also tells the player when it is
// not met, so the result is not needed here.
void ChapterIcon::OnEndlessLevelClick() {
    if (chapterData) ChapterUIManager::Instance().EnterCookGame(chapterData->chapter, false);
}

ENGINE_REGISTER(ChapterIcon, engine::Component) {
    type.Field("cupImg", &ChapterIcon::cupImg);
    type.Field("starParent", &ChapterIcon::starParent);
    type.Field("starSld", &ChapterIcon::starSld);
    type.Field("starNumTxt", &ChapterIcon::starNumTxt);
    type.Field("chapterName", &ChapterIcon::chapterName);
    type.Field("chapterImg", &ChapterIcon::chapterImg);
    type.Field("lockObj", &ChapterIcon::lockObj);
    type.Field("btnObj", &ChapterIcon::btnObj);
    type.Field("desTxt", &ChapterIcon::desTxt);
    type.Field("lockDesTxt", &ChapterIcon::lockDesTxt);
    type.Field("topObj", &ChapterIcon::topObj);
    type.Field("endlessNameTxt", &ChapterIcon::endlessNameTxt);
    type.Field("endlessObj", &ChapterIcon::endlessObj);
    type.Field("levelOpenTxt", &ChapterIcon::levelOpenTxt);
    type.Field("desImg1", &ChapterIcon::desImg1);
    type.Field("falseImg1", &ChapterIcon::falseImg1);
    type.Field("desImg2", &ChapterIcon::desImg2);
    type.Field("falseImg2", &ChapterIcon::falseImg2);
    type.Method("OnIconClick", &ChapterIcon::OnIconClick);
    type.Method("OnBoxAwardClick", &ChapterIcon::OnBoxAwardClick);
    type.Method("OnEndlessLevelClick", &ChapterIcon::OnEndlessLevelClick);
}
