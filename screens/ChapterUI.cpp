/*
 * Builds the chapter list when the panel wakes and moves it with the arrows. _Awake has to load
 * chapterList before AdpateParSize and CreateChapterIcon, since one sizes the container by its
 * length and the other makes a card for each entry. The view's change event then updates the
 * arrows, both for drags and for the tween started by ScrollTo. Closing and choosing a chapter
 * both end in ReturnToMap.
 */
#include "screens/ChapterUI.h"

#include <algorithm>

#include "data/ChapterDataManager.h"
#include "data/EnumManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/SoundManager.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPanelManager.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "screens/ChapterChild.h"
#include "screens/GuideDataManager.h"
#include "screens/MenuUI.h"

void ChapterUI::Show() { OpenPanel<ChapterUI>(C_NAME); }

// Being static, it also serves cards that hold no pointer to the panel. The map is shown even when
// no list is open.
void ChapterUI::ReturnToMap() {
    if (ChapterUI* ui = Instance(); ui && engine::IsAlive(ui)) ui->HidePanelSelf(true);
    MenuUI::Show();
}

void ChapterUI::_Awake() {
    SoundManager::Instance().PlayBgSound("菜单背景音乐");
    SetBackKey(this, &ChapterUI::OnCloseUI);
    chapterList = ChapterDataManager::Instance().GetAllChapterDataList();
    // The listener's id is kept so that it is added once and OnDestroy can remove it.
    if (s_Rect && !scrollListener_) {
        engine::Ref<ChapterUI> self = this;
        scrollListener_ = s_Rect->onValueChanged.AddListener([self](engine::Vector2 p) {
            if (ChapterUI* ui = self.get(); engine::IsAlive(ui)) ui->OnScrollValChange(p.x, p.y);
        });
    }
    AdpateParSize();
    CreateChapterIcon();
}

void ChapterUI::Start() {
    GuideDataManager::Instance().CheckCurUIGuide(C_NAME, int(EnumManager::UIConditionType::NONE));
}

void ChapterUI::OnDestroy() {
    // The tween writes to the scroll view each frame, so it must end with the panel.
    scrollTween_.Kill();
    if (s_Rect && scrollListener_) s_Rect->onValueChanged.RemoveListener(scrollListener_);
    scrollListener_ = 0;
}

void ChapterUI::AdpateParSize() {
    // The cast gives null both for a missing container and for one that is not a RectTransform;
    // either way the size is left alone.
    auto* rect = dynamic_cast<engine::RectTransform*>(iconParent.get());
    auto* grid = iconParent ? iconParent->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!rect || !grid) {
        engine::Debug::LogError("ChapterUI: the card container has no grid layout");
        return;
    }
    const float n = float(chapterList.size());
    // There is one gap fewer than there are cells: 4 cells of 200 with a spacing of 20 give 800 +
    // 60 = 860. The test for 0 keeps an empty list from getting a negative height.
    const float height = n > 0 ? grid->cellSize.y * n + grid->spacing.y * (n - 1) : 0;
    rect->SetSizeDelta({1000, height});
}

void ChapterUI::CreateChapterIcon() {
    if (!iconParent) return;
    const engine::GameObject* prefab = engine::Assets::Load(kCardPrefab);
    if (!prefab) {
        engine::Debug::LogError("ChapterUI: no card layout " + std::string(kCardPrefab));
        return;
    }
    // Starts at the number of cards already made, so another call adds only the missing ones. The
    // index is passed to InitUI, which fetches the row itself, so chapterList must have the same
    // order as GetChapterDataByIndex.
    for (size_t i = chapterIconList.size(); i < chapterList.size(); ++i) {
        engine::GameObject* card = engine::Instantiate(prefab, iconParent.get());
        TavroMonoUtil::ResetLocal(card->transform());
        card->SetName("ChapterIcon" + std::to_string(i));
        // The card is stored before its component is looked up, which keeps card and row indexes
        // in step even when ChapterChild is missing.
        chapterIconList.push_back(card);
        if (auto* child = card->GetComponent<ChapterChild>()) child->InitUI(int(i));
        else engine::Debug::LogError("ChapterUI: the card layout has no ChapterChild");
    }
}

void ChapterUI::OnScrollValChange(float x, float /*y*/) {
    if (s_Rect && s_Rect->isDragging()) scrollTween_.Kill();
    // Each arrow hides within a tenth of its own end: at 0.05 only the right one shows, at 0.5
    // both do.
    if (leftObj) leftObj->SetActive(x > 0.1f);
    if (rightObj) rightObj->SetActive(x < 0.9f);
}

void ChapterUI::ScrollTo(float position) {
    // Two tweens must not drive the view at once, so a new move replaces the running one and
    // starts from where the view is now.
    scrollTween_.Kill();
    if (!s_Rect) return;
    engine::Ref<engine::ScrollRect> view = s_Rect;
    scrollTween_ = engine::Tweens::To<float>(
                       [view] { return view ? view->horizontalNormalizedPosition() : 0.f; },
                       [view](float v) {
                           if (view) view->SetHorizontalNormalizedPosition(v);
                       },
                       position, moveTime)
                       .SetTarget(this);
}

// The target counts from the present position, not from the last target: with moveVal 0.5, a tap
// at 0.7 aims for 0.2, and one at 0.3 stops at 0 instead of -0.2.
void ChapterUI::OnLeftChangeClick() {
    if (s_Rect) ScrollTo(std::max(s_Rect->horizontalNormalizedPosition() - moveVal, 0.f));
}

void ChapterUI::OnRightClick() {
    // Works like the left arrow, with 1 as the limit: from 0.2 the target is 0.7, from 0.8 it is
    // 1.
    if (s_Rect) ScrollTo(std::min(s_Rect->horizontalNormalizedPosition() + moveVal, 1.f));
}

void ChapterUI::OnCloseUI() { ReturnToMap(); }

// Stores the choice before the map opens, in the same order as a tap on a ChapterChild.
void ChapterUI::OnItemClickBackFunc(UDataChapter* chapterData) {
    if (!chapterData) return;
    ChapterDataManager::Instance().SetChapter(chapterData->chapter);
    ReturnToMap();
}

void ChapterUI::OnGetAwardBackFunc(UDataChapter* chapterData) {
    if (chapterData) ChapterDataManager::SetChapterOpenAward(chapterData->chapter);
}

ENGINE_REGISTER(ChapterUI, UVisualPanel) {
    type.Field("moveVal", &ChapterUI::moveVal);
    type.Field("moveTime", &ChapterUI::moveTime);
    type.Field("leftObj", &ChapterUI::leftObj);
    type.Field("rightObj", &ChapterUI::rightObj);
    type.Field("iconParent", &ChapterUI::iconParent);
    type.Field("s_Rect", &ChapterUI::s_Rect);
    type.Method("OnLeftChangeClick", &ChapterUI::OnLeftChangeClick);
    type.Method("OnRightClick", &ChapterUI::OnRightClick);
    type.Method("OnCloseUI", &ChapterUI::OnCloseUI);
}
