/*
 * Serves chapter rows from a sorted list and keeps the player's progress in stored preference
 * records. Progress is read from those records on each call, so only chapterList, curChapter and
 * curLevelD live in memory. Opening a chapter runs through CheckIsOpenNextChapter, which tests
 * stars and passed level, then raises the chapter number, counts the chapter's item and creates
 * its level entry. Currency calls turn the current chapter into an item id and leave the counting
 * to DataManager. InitData must run before any row look-up, or the list is empty.
 */
#include "data/ChapterDataManager.h"

#include <algorithm>
#include <string>

#include "data/ACChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/DataManagerShop.h"
#include "data/GameCommonLogicMgr.h"
#include "data/UDataFormat.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/PrefPairList.h"
#include "data/UDataAcChapter.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/TavroLog.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"

void ChapterDataManager::InitData() {
    chapterList = UDataManager::Find<UDataChapter>("", "");
    // The sort puts chapter n at index n − 1, which GetChapterDataById tries first; rows with
    // equal ids keep their table order.
    std::stable_sort(chapterList.begin(), chapterList.end(),
                     [](const UDataChapter* a, const UDataChapter* b) { return a->id < b->id; });
    for (size_t i = 0; i < chapterList.size(); ++i) {
        if (chapterList[i]->chapter != static_cast<int>(i) + 1) {
            engine::Debug::LogError("章节编号不连续: 第" + std::to_string(i + 1) + "行是章节 " +
                                    std::to_string(chapterList[i]->chapter) + " (id " +
                                    std::to_string(chapterList[i]->id) + ")");
            // One missing number shifts every row behind it, so only the first mismatch is logged.
            break;
        }
    }
}

// Both copies must change together: this class reads its own, while DataManager::CountTarget reads
// the PlayerDataManager one to decide which currency a coin change goes to.
void ChapterDataManager::SetChapter(int chapter) {
    curChapter = chapter;
    PlayerDataManager::curChapter = chapter;
}

UDataChapter* ChapterDataManager::GetChapterDataById(int chapterId) const {
    if (chapterId < 1 || chapterId > static_cast<int>(chapterList.size())) return nullptr;
    UDataChapter* row = chapterList[chapterId - 1];
    // With rows numbered 1, 3, 4, asking for 3 hits the row of chapter 4 at index 2, and the
    // search then finds 3 at index 1. Asking for 2 finds nothing and gives null.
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

// Ids from 21001 are looked up only among the activity rows and lower ids only among the normal
// ones; a missing row in either falls through to 0.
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

void ChapterDataManager::AddChapterMoney(int money) const {
    int type = GetChapterMoneyType();
    // addCount accepts any id, so without this stop the money would be stored under item 0.
    if (type == 0) return;
    DataManager::addCount(type, money);
}

const UDataItem* ChapterDataManager::GetChapterMoneyItemData() const {
    int type = GetChapterMoneyType();
    // Type 0 skips the look-up but still reaches the log below, so a missing currency and a
    // missing item row both end in null.
    const UDataItem* item = type == 0 ? nullptr : DataManagerShop::GetItemDataById(type);
    if (!item) engine::Debug::LogError("道具数据为空:" + std::to_string(type));
    return item;
}

std::string ChapterDataManager::GetChapterMoneyImage() const {
    const UDataItem* item = GetChapterMoneyItemData();
    return item ? item->icon : std::string();
}

int ChapterDataManager::CalculateCurChapterId() {
    // A choice once made stays: a chapter opened later does not become current until SetChapter is
    // called.
    if (curChapter == 0) SetChapter(DataManagerGuide::GetGuideStep() <= 30 ? 1 : GetChapterNum());
    return curChapter;
}

int ChapterDataManager::GetChapterNum() { return UPlayerUtils::GetInt(PlayerPrefKey::chapterNum, 1); }

void ChapterDataManager::SetChapterNum(int num) {
    // The number only rises, so repeating a call or passing an older chapter writes nothing, not
    // even the map section.
    if (num <= GetChapterNum()) return;
    // Saved before the first level is looked up, so the chapter counts as opened even when the
    // section can't be recorded.
    UPlayerUtils::Save(PlayerPrefKey::chapterNum, num);
    int first = GetChapterMinLevel(num);
    const UDataLevel* level = first > 0 ? DataManagerLevel::Instance().GetLevelDataByLevelId(first) : nullptr;
    if (!level) {
        TavroLog::Error("章节没有首关,不记录开启区域:", num);
        return;
    }
    UPlayerUtils::Save(PlayerPrefKey::IsOpenSection, level->level);
}

int ChapterDataManager::GetChapterMinLevel(int chapterId) {
    return chapterId >= 1 && chapterId <= 3 ? kFirstLevels[chapterId - 1] : 0;
}

int ChapterDataManager::GetChapterMaxLevel(int chapterId) {
    return chapterId >= 1 && chapterId <= 3 ? chapterId * 60 + 10 : 0;
}

int ChapterDataManager::GetMaxPassLevelID() {
    PrefPairList list = PrefPairList::Load(PlayerPrefKey::chapterLevel);
    return list.entries.empty() ? 0 : list.entries.back().second;
}

void ChapterDataManager::AddChapterLevel(int chapterId, int level) {
    PrefPairList::Append(PlayerPrefKey::chapterLevel, chapterId, level);
}

void ChapterDataManager::SetChapterLevel(int chapterId, int level) {
    // Compares with the chapter's first entry only; an equal or lower level leaves the record
    // unwritten.
    if (GetChapterLevel(chapterId) >= level) return;
    PrefPairList list = PrefPairList::Load(PlayerPrefKey::chapterLevel);
    if (list.entries.empty()) {
        list.entries.push_back({chapterId, level});
    } else {
        // A chapter without an entry is not added here, which is why CheckIsOpenNextChapter must
        // append one when it opens a chapter.
        for (PrefPairList::Entry& entry : list.entries)
            if (entry.first == chapterId) entry.second = level;
    }
    list.Save(PlayerPrefKey::chapterLevel);
}

int ChapterDataManager::GetChapterPaseLevelCount(int chapterId) {
    int passed = GetChapterLevel(chapterId);
    int first = GetChapterMinLevel(chapterId);
    return first > 0 ? passed - first : passed;
}

bool ChapterDataManager::CheckIsOpenNextChapter() {
    int current = GetChapterNum();
    // A stored chapter at the end of the int range has no next one; the sum never overflows.
    const int nextNum = engine::Mathf::SaturateToInt(1LL + current);
    // After an opening this also stops a repeat: with chapter 1 current and the number raised from
    // 1 to 2, the next call sees 1 < 2 and returns false.
    if (curChapter < current) return false;
    const UDataChapter* next = GetChapterDataById(nextNum);
    if (!next) {
        engine::Debug::LogError("不存在下一章节数据:" + std::to_string(nextNum));
        return false;
    }
    // Stars and level are those of the chapter being left, measured against the limits in the next
    // chapter's row.
    if (!next->chapterOpen || GameCommonLogicMgr::CalculateChapterStarNum(current) < next->starOpen ||
        GetChapterLevel(current) < next->levelOpen)
        return false;
    SetChapterNum(nextNum);
    DataManager::addCount(next->id, 1);
    UPlayerUtils::Save(PlayerPrefKey::HaveNewChapterOpen, next->chapter);
    int first = GetChapterMinLevel(nextNum);
    // The entry starts one level below the first, so chapter 2 starts at 70 and passing level 71
    // is above it and gets stored.
    if (first > 0) AddChapterLevel(nextNum, first - 1);
    return true;
}

bool ChapterDataManager::JudgeChapterIsOpen(const UDataChapter* chapterData) const {
    if (!chapterData) return false;
    const UDataChapter* next = GetChapterDataById(chapterData->chapter + 1);
    if (!next) return false;
    // Stars come from the given chapter but the level from the next one's own entry, which reads 0
    // until opening creates it.
    return GameCommonLogicMgr::CalculateChapterStarNum(chapterData->chapter) >= next->starOpen &&
           GetChapterLevel(next->chapter) >= next->levelOpen;
}

int ChapterDataManager::FindChapterEndlessId(int chapterId) const {
    if (chapterId == 0) chapterId = curChapter;
    for (const UDataLevel* level : DataManagerLevel::Instance().FindAllChapterLevel(chapterId))
        if (level->specialLevel) return level->level;
    return 0;
}

void ChapterDataManager::AddChapterBoxData(int chapterId, int boxIndex) {
    PrefPairList::Append(PlayerPrefKey::chapterData, chapterId, boxIndex);
}

bool ChapterDataManager::JudgeBoxIsOpen(int chapterId, int boxIndex) {
    return PrefPairList::Load(PlayerPrefKey::chapterData).Contains(chapterId, boxIndex);
}

std::string ChapterDataManager::GetChapterOpenAward() {
    return UPlayerUtils::GetString(PlayerPrefKey::chapterOpenAward, "");
}

void ChapterDataManager::SetChapterOpenAward(int chapterId) {
    std::string text = GetChapterOpenAward();
    // The separator goes only between ids: an empty record becomes "1", then "1_2".
    text += text.empty() ? std::to_string(chapterId) : "_" + std::to_string(chapterId);
    UPlayerUtils::Save(PlayerPrefKey::chapterOpenAward, text);
}

bool ChapterDataManager::CheckChapterOpenAward(int chapterId) {
    std::string id = std::to_string(chapterId);
    std::string record = GetChapterOpenAward();  // Split's views point into it
    for (std::string_view piece : UDataFormat::Split(record, '_'))
        if (piece == id) return true;
    return false;
}
