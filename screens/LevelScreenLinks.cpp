// Fills level play's links into the level's own screens (level/LevelLinks.h): the chapter map,
// the pause window, the result screen and the target, lose-condition and currency icons. Runs
// from a static initialiser, so every program linking the screens is wired.
#include "level/LevelLinks.h"
#include "screens/ChapterUIManager.h"
#include "screens/MenuUI.h"
#include "screens/PauseUI.h"
#include "screens/WinUI.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    LevelLinks::Links& l = LevelLinks::Get();
    l.menuShow = [] { MenuUI::Show(); };
    l.pauseUIShow = [](const UDataLevel* row, std::function<void()> back) { PauseUI::Show(row, std::move(back)); };
    l.winUIShow = [](GameLevelMgr* levelMgr, int finishNum, bool isWin, LevelNPCMgr* npcMgr) {
        WinUI::Show(levelMgr, finishNum, isWin, npcMgr);
    };
    l.initFailImg = [](engine::Image* img, const UDataLevel* row) { return ChapterUIManager::Instance().InitFailImg(img, row); };
    l.initWinImg = [](engine::Image* img, const UDataLevel* row) { return ChapterUIManager::Instance().InitWinImg(img, row); };
    l.setChapterMoneyImage = [](engine::Image* img) { ChapterUIManager::Instance().SetChapterMoneyImage(img); };
    return true;
}();
}  // namespace
