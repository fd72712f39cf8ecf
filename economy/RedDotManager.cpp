/*
 * Answers yes-or-no questions about whether something waits for the player, by comparing stored
 * progress with data rows. The checks are const, keep nothing between calls and don't call one
 * another, so an answer is as fresh as the stores it reads. The endless and upgrade checks share
 * PassedLevel, which depends on the current chapter, so switching chapters can change both.
 */
#include "economy/RedDotManager.h"

#include <string>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataManagerLevel.h"
#include "data/DataManagerTask.h"
#include "data/GameCommonLogicMgr.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/PrefIdList.h"
#include "data/PrefKeyValueMap.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "economy/TaskDataManager.h"
#include "engine/core/Log.h"
#include "framework/UPlayerUtils.h"

namespace {

// The current chapter's highest passed level (the upgrade screen's opening rule reads the same).
int PassedLevel() { return ChapterDataManager::GetChapterLevel(PlayerDataManager::curChapter); }

}  // namespace

bool RedDotManager::CheckEndLessLevelRedPoint() const {
    // An id of 0 or less counts as no endless level and ends the check before the row lookup.
    int level = ChapterDataManager::Instance().FindChapterEndlessId(0);
    if (level <= 0) return false;
    const UDataEndLessLevel* row = DataManagerLevel::Instance().GetEndLessData(level);
    if (!row) return false;
    if (PassedLevel() < row->openCondition) return false;
    return DataManagerLevel::GetEndlessChallengeTime(level) < row->chanllengeCnt;
}

bool RedDotManager::CheckLevelUpRedDot(int stuffSection) const {
    std::vector<UDataStuff*> rows = StuffDataManager::Instance().GetStuffDataListBySection(stuffSection);
    if (rows.empty()) return false;
    std::vector<UDataLevel*> levels = DataManagerLevel::Instance().FindAllLevelDtaByUpgradeSection(stuffSection);
    if (levels.empty()) {
        engine::Debug::LogError("RedDotManager: no level row opens upgrade section " + std::to_string(stuffSection));
        return false;
    }
    // The opening test reads only the first row, so the order of the returned list matters, and
    // the emptiness test above must stay ahead of front(). With a first row at level 12, a passed
    // level of 11 lights nothing.
    int passed = PassedLevel();
    if (passed < levels.front()->level) return false;
    for (const UDataStuff* row : rows)
        if (row->openLevel <= passed && StuffDataSup::GetStuffLv(row) < row->levelMax) return true;
    return false;
}

bool RedDotManager::CheckDailyTaskRedDot() const {
    const PrefKeyValueMap taken = PrefKeyValueMap::Load(PlayerPrefKey::DailyTaskTypeAward);
    const TaskDataManager& tasks = TaskDataManager::Instance();
    int completeTaken = 0;
    for (int type : TaskDataManager::TodayTypes()) {
        const UDataTask* row = DataManagerTask::FindTaskDataByType(type);
        if (!row) {
            engine::Debug::LogError("任务数值查找不到：" + std::to_string(type));
            continue;
        }
        if (tasks.CheckDialyTaskIsCompent(static_cast<TaskType>(type)) < row->taskNum) continue;
        // The first complete task with its reward untaken decides the answer, so the counter below
        // sees only tasks both complete and taken.
        if (taken.Sum(type) != 1) return true;
        ++completeTaken;
    }
    return completeTaken >= 2 && UPlayerUtils::GetInt(PlayerPrefKey::DailyTaskBoxAward, 0) == 0;
}

bool RedDotManager::CheckChapterRedPoint() const {
    if (UPlayerUtils::GetInt(PlayerPrefKey::HaveNewChapterOpen, 0) > 0) return true;
    const ChapterDataManager& chapters = ChapterDataManager::Instance();
    for (const UDataChapter* chapter : chapters.GetAllChapterDataList()) {
        if (!chapter->chapterOpen || ChapterDataManager::CheckChapterOpenAward(chapter->chapter)) continue;
        // Chapter numbers are taken as consecutive. The last chapter has no successor to ask for
        // stars or levels, so it is skipped.
        const UDataChapter* next = chapters.GetChapterDataById(chapter->chapter + 1);
        if (!next) continue;
        // Both demands must hold: if the next chapter asks for 20 stars and level 30, a chapter
        // with 25 stars and passed level 29 stays unlit.
        if (GameCommonLogicMgr::CalculateChapterStarNum(chapter->chapter) >= next->starOpen &&
            ChapterDataManager::GetChapterLevel(chapter->chapter) >= next->levelOpen)
            return true;
    }
    return false;
}

bool RedDotManager::CheckBookUIRedDot() const {
    return !PrefIdList::Load(PlayerPrefKey::FoodNewBlockList).ids.empty();
}
