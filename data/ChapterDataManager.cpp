#include "data/ChapterDataManager.h"

#include <algorithm>
#include <string>

#include "data/ACChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/PrefPairList.h"
#include "data/UDataAcChapter.h"
#include "engine/core/Log.h"
#include "framework/TavroLog.h"
#include "framework/UDataManager.h"

void ChapterDataManager::InitData() {
    chapterList = UDataManager::Find<UDataChapter>("", "");
    std::stable_sort(chapterList.begin(), chapterList.end(),
                     [](const UDataChapter* a, const UDataChapter* b) { return a->id < b->id; });
    for (size_t i = 0; i < chapterList.size(); ++i) {
        if (chapterList[i]->chapter != static_cast<int>(i) + 1) {
            engine::Debug::LogError("章节编号不连续: 第" + std::to_string(i + 1) + "行是章节 " +
                                    std::to_string(chapterList[i]->chapter) + " (id " +
                                    std::to_string(chapterList[i]->id) + ")");
            break;
        }
    }
}

void ChapterDataManager::SetChapter(int chapter) {
    curChapter = chapter;
    PlayerDataManager::curChapter = chapter;
}

UDataChapter* ChapterDataManager::GetChapterDataById(int chapterId) const {
    if (chapterId < 1 || chapterId > static_cast<int>(chapterList.size())) return nullptr;
    UDataChapter* row = chapterList[chapterId - 1];
    if (row->chapter == chapterId) return row;
    for (UDataChapter* other : chapterList)
        if (other->chapter == chapterId) return other;
    return nullptr;
}

UDataChapter* ChapterDataManager::GetChapterDataByIndex(int curIndex) const {
    if (curIndex < 0 || curIndex >= static_cast<int>(chapterList.size())) return nullptr;
    return chapterList[curIndex];
}

int ChapterDataManager::GetChapterLevel(int chapterId) {
    PrefPairList list = PrefPairList::Load(PlayerPrefKey::chapterLevel);
    const PrefPairList::Entry* entry = list.Find(chapterId);
    return entry ? entry->second : 0;
}

int ChapterDataManager::ChapterMoneyTypeOf(int chapterId) {
    if (chapterId >= kFirstActivityChapter) {
        if (const UDataAcChapter* row = ACChapterDataManager::Instance().GetBaseDataByChapterID(chapterId))
            return row->currencyType;
    } else if (const UDataChapter* row = Instance().GetChapterDataById(chapterId)) {
        return row->chapterMoney;
    }
    return 0;
}

int ChapterDataManager::GetChapterMoneyType() const {
    int type = ChapterMoneyTypeOf(curChapter);
    if (type == 0) TavroLog::Error("章节货币不存在:", curChapter);
    return type;
}

int ChapterDataManager::GetChapterMoney() const { return DataManager::getCount(GetChapterMoneyType()); }
