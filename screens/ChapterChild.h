#pragma once
// ChapterChild: one card of the chapter list: the city's name, its stars earned of all, its
// picture, and while locked a lock with the two conditions on the previous chapter (its stars,
// its passed level), each marked met or not. Tapping an open card makes its chapter current and
// opens the map; a locked one only toasts.
//
// Layout contract: lockInfoPar holds "Line0" and "Line1", each with "Text", "Success" and "Fail".
#include <array>

#include "data/UDataChapter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "kit/UIClassManager.h"

class ChapterChild : public engine::Component {
public:
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Button> clickBtn;
    engine::Ref<engine::Text> chapterNameText, chapterStarText;
    engine::Ref<engine::Image> chapterBg;
    engine::Ref<engine::GameObject> lockInfoPar;
    std::array<UIClassManager::ChapterLocckDesUI, 2> lockDesUIList;
    UDataChapter* baseChapterData = nullptr;
    bool isChapterOpen = false;

    // Fills the card with the chapter row at list index curIndex.
    void InitUI(int curIndex);
    void ShowLockDesUI();
    void ClickChapterChild();

private:
    void BindLockLines();
    int clickListener_ = 0;
};
