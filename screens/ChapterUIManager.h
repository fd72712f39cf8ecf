#pragma once
// ChapterUIManager: small helpers shared by the level's screens: the icon of a level's win
// target and of its lose condition, the icon of the current chapter's currency, and the way into
// a chapter's endless level (its pre-level window). No state.
#include "data/UDataLevel.h"
#include "engine/ui/Image.h"
#include "framework/TavroInstanceEasy.h"

class ChapterUIManager : public TavroInstanceEasy<ChapterUIManager> {
public:
    // The target type of the level's current target entry (1 coins, 2 likes, 3 orders), and the
    // image set to its icon: "leveltarget_praise" for likes, the chapter coin for coins, else
    // "leveltarget_order". A null image only answers.
    int InitWinImg(engine::Image* winImg, const UDataLevel* uLevel);
    // The level's current lose condition: none hides the image and answers false; 1-4 show it
    // with that condition's icon and answer true; any other value is logged and answers true.
    bool InitFailImg(engine::Image* failImg, const UDataLevel* uLevel);
    // The icon of the current chapter's currency item.
    void SetChapterMoneyImage(engine::Image* img);
    // Opens the pre-level window of the chapter's endless level when its condition is reached
    // (true); otherwise a log line or the toast "levelOpenin12" with the condition, and false.
    bool EnterCookGame(int chapterId, bool recored);
};
