#pragma once
// ChapterUI: the chapter list (the cities), one ChapterChild card per chapter row in id order in
// a horizontal scroll view, with two arrows that move the view by moveVal over moveTime. Closing
// it (also the back key) destroys it and opens the map; so does choosing an open card.
//
// The arrows' tween is stopped when the player drags the list, not on every value change of the
// view: the tween itself changes the value each frame, and stopping it there would move the list
// by one frame's step instead of moveVal.
#include <vector>

#include "data/UDataChapter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "framework/UPanelBase.h"

class ChapterUI : public UPanelBase<ChapterUI> {
public:
    static constexpr const char* C_NAME = "ChapterUI";
    static constexpr const char* kCardPrefab = "UIPrefabs/ChapterIcon/ChapterChild";

    float moveVal = 0.5f;
    float moveTime = 0.5f;
    engine::Ref<engine::GameObject> leftObj, rightObj;
    engine::Ref<engine::Transform> iconParent;
    engine::Ref<engine::ScrollRect> s_Rect;
    std::vector<UDataChapter*> chapterList;
    std::vector<engine::Ref<engine::GameObject>> chapterIconList;

    static void Show();
    // Hides and destroys the list (when open) and opens the chapter map.
    static void ReturnToMap();

    void AdpateParSize();
    void CreateChapterIcon();
    void OnScrollValChange(float x, float y);
    void OnLeftChangeClick();
    void OnRightClick();
    void OnCloseUI();
    // Meant for the richer card (ChapterIcon), which nothing fills.
    void OnItemClickBackFunc(UDataChapter* chapterData);
    void OnGetAwardBackFunc(UDataChapter* chapterData);

protected:
    void _Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ScrollTo(float position);
    engine::Tween scrollTween_;
    int scrollListener_ = 0;
};
