#pragma once
// ChapterIcon: a richer chapter card (star bar, endless-level entry, the chapter's opening award)
// that the game carries but nothing fills: the list uses ChapterChild. Kept whole so that a list
// built on it works as designed: InitIconData fills it, its taps answer through the two callbacks.
#include <functional>

#include "data/UDataChapter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class ChapterIcon : public engine::Component {
public:
    using ChapterAction = std::function<void(UDataChapter*)>;

    engine::Ref<engine::Image> cupImg;
    engine::Ref<engine::Transform> starParent;
    engine::Ref<engine::Slider> starSld;
    engine::Ref<engine::Text> starNumTxt, chapterName;
    engine::Ref<engine::Image> chapterImg;
    engine::Ref<engine::GameObject> lockObj, btnObj;
    engine::Ref<engine::Text> desTxt, lockDesTxt;
    engine::Ref<engine::GameObject> topObj;
    engine::Ref<engine::Text> endlessNameTxt;
    engine::Ref<engine::GameObject> endlessObj;
    engine::Ref<engine::Text> levelOpenTxt;
    engine::Ref<engine::GameObject> desImg1, falseImg1, desImg2, falseImg2;
    UDataChapter* chapterData = nullptr;
    ChapterAction IconBackFunc, chapterAwardFunc;

    // openId is not used.
    void InitIconData(UDataChapter* chapterData, int openId, ChapterAction BackFunc, ChapterAction awardBackFunc);
    void OnIconClick();
    void OnBoxAwardClick();
    void OnGetAwardBackFunc(int awardIndex);
    void OnEndlessLevelClick();

private:
    bool opened_ = false;
};
