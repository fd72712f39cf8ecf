/*
 * Turns a level's target and lose condition into icons and guards the way into the endless level.
 * The two Init methods work out their answer whether or not an image is given, so a caller can use
 * them just to ask. What they read comes from the level and chapter managers on each call.
 */
#include "screens/ChapterUIManager.h"

#include "data/ChapterDataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/UDataFormat.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroLog.h"
#include "kit/TipsUIManager.h"
#include "level/LevelInfoManager.h"
#include "screens/LevelInfoUI.h"

int ChapterUIManager::InitWinImg(engine::Image* winImg, const UDataLevel* uLevel) {
    int type = UDataFormat::PartInt(LevelDataSup::FindLevelTarget(uLevel), 0);
    std::string sprite;
    if (type == int(EnumManager::LevelWinCondition::FavorNum)) sprite = "leveltarget_praise";
    else if (type == int(EnumManager::LevelWinCondition::GoldNum)) sprite = ChapterDataManager::Instance().GetChapterMoneyImage();
    else sprite = "leveltarget_order";
    if (winImg) LoadSpriteManager::LoadSpriteByName(winImg, sprite, false);
    return type;
}

bool ChapterUIManager::InitFailImg(engine::Image* failImg, const UDataLevel* uLevel) {
    int lost = LevelInfoManager::Instance().FindLevelFailCondition(uLevel);
    const char* sprite = nullptr;
    switch (EnumManager::LevelLostCondition(lost)) {
        case EnumManager::LevelLostCondition::None:
            if (failImg) failImg->gameObject()->SetActive(false);
            return false;
        case EnumManager::LevelLostCondition::StickNum: sprite = "npc_paste"; break;
        case EnumManager::LevelLostCondition::DiscardNum: sprite = "npc_throw"; break;
        case EnumManager::LevelLostCondition::NPCAngerNum: sprite = "npc_angry"; break;
        case EnumManager::LevelLostCondition::NPCAngerLeaveNum: sprite = "npc_leave"; break;
        default:
            // An unknown value leaves before the image is touched, so it keeps its old icon and
            // visibility. Every case that reaches the code below has set sprite.
            TavroLog::Error("关卡失败类型错误：", lost);
            return true;
    }
    if (failImg) {
        // An image reused from a level without a lose condition was hidden, so it has to be shown
        // again.
        failImg->gameObject()->SetActive(true);
        LoadSpriteManager::LoadSpriteByName(failImg, sprite, false);
    }
    return true;
}

void ChapterUIManager::SetChapterMoneyImage(engine::Image* img) {
    const UDataItem* item = ChapterDataManager::Instance().GetChapterMoneyItemData();
    if (img && item) LoadSpriteManager::LoadSpriteByName(img, item->icon, false);
}

// The checks run from configuration to progress. A missing endless id or row is only logged; too
// low a level is the one refusal the player sees. With openCondition 12, level 12 opens the
// window, and level 11 gives the toast with the number 12.
bool ChapterUIManager::EnterCookGame(int chapterId, bool recored) {
    int levelId = ChapterDataManager::Instance().FindChapterEndlessId(chapterId);
    if (levelId <= 0) {
        TavroLog::Error("本章节不存在无尽关卡");
        return false;
    }
    const UDataEndLessLevel* endless = DataManagerLevel::Instance().GetEndLessData(levelId);
    if (!endless) {
        TavroLog::Error("无尽关卡配置错误：", levelId);
        return false;
    }
    if (ChapterDataManager::GetChapterLevel(chapterId) >= endless->openCondition) {
        LevelInfoUI::Show(levelId, recored);
        return true;
    }
    TipsUIManager::Instance().ShowTips("levelOpenin12", {endless->openCondition});
    return false;
}
