// Fills level play's links into the level's own screens (level/LevelLinks.h): the chapter map,
// the pause window, the result screen, the fail banner, the rescue offer and the target, lose-condition and
// currency icons; and the kit's way into an endless level (kit/KitLinks.h). Runs from a static
// initialiser, so every program linking the screens is wired.
#include "economy/UseItemUI.h"
#include "kit/KitLinks.h"
#include "level/LevelLinks.h"
#include "screens/ChapterUIManager.h"
#include "screens/FailUI.h"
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
    l.failUIShow = [](EnumManager::LevelLostCondition failType, engine::Transform* node, std::function<void()> onClose) {
        FailUI::Show(failType, node, std::move(onClose));
    };
    l.useItemUIShow = [](EnumManager::eItemType kind, std::function<void()> cancel,
                         std::function<void(EnumManager::eItemType)> use, GameLevelMgr* levelMgr) {
        UseItemUI::Show(kind, std::move(cancel), std::move(use), levelMgr);
    };
    l.initFailImg = [](engine::Image* img, const UDataLevel* row) { return ChapterUIManager::Instance().InitFailImg(img, row); };
    l.initWinImg = [](engine::Image* img, const UDataLevel* row) { return ChapterUIManager::Instance().InitWinImg(img, row); };
    l.setChapterMoneyImage = [](engine::Image* img) { ChapterUIManager::Instance().SetChapterMoneyImage(img); };
    KitLinks::Get().enterCookGame = [](int chapterId, bool recored) { ChapterUIManager::Instance().EnterCookGame(chapterId, recored); };
    return true;
}();
}  // namespace
