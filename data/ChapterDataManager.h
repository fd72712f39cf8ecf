#pragma once
// ChapterDataManager: the chapter catalog and the keeper of the player's progress through it.
//
// Stored records:
//   "ChapterNum"          int, 1 when absent: highest chapter opened
//   "chapterLevel"        PrefPairList chapter_level: per chapter the highest level passed; an
//                         entry is created when its chapter opens, with the level before its first
//   "chapterData"         PrefPairList chapter_box: chapter-map star boxes opened
//   "chapterOpenAward"    chapter numbers joined by '_': opening awards taken
//   "HaveNewChapterOpen"  int: the chapter just opened
//   "IsOpenSection"       int: level number where the newly opened part of the map starts
//
// Geometry of the game's three chapters: levels 1-70, 71-130, 131-190 (last = n × 60 + 10);
// other chapters have first and last level 0.
//
// Chapter n sits at index n − 1 of chapterList (rows sorted by id). A look-up checks the index
// and the row's chapter number; a table whose numbering has a gap is reported once when the
// catalog is built, and its chapters are then found by search, so a gap never hands out the
// wrong chapter.
#include <string>
#include <vector>

#include "data/UDataChapter.h"
#include "data/UDataItem.h"
#include "framework/TavroInstanceEasy.h"

class ChapterDataManager : public TavroInstanceEasy<ChapterDataManager> {
public:
    // Every chapter row, sorted by id ascending.
    std::vector<UDataChapter*> chapterList;
    // Current chapter; 0 = none chosen yet; activity chapters use their ids (from 21001).
    int curChapter = 0;
    // Current level number (set when a level is opened).
    int curLevelD = 1;

    static constexpr int kFirstActivityChapter = 21001;

    // Loads chapterList from the table and sorts it by id.
    void InitData();

    // Sets curChapter and PlayerDataManager::curChapter together.
    void SetChapter(int chapter);
    int GetChapter() const { return curChapter; }

    // The row of chapter chapterId; null outside 1..number of chapters or when no row has it.
    UDataChapter* GetChapterDataById(int chapterId) const;
    // The row at an index; null outside the list.
    UDataChapter* GetChapterDataByIndex(int curIndex) const;
    const std::vector<UDataChapter*>& GetAllChapterDataList() const { return chapterList; }

    // The current chapter; when none is chosen yet the highest opened chapter, except 1 while the
    // tutorial step is 30 or lower. The choice is set as current.
    int CalculateCurChapterId();

    // Stored "ChapterNum", 1 when absent.
    static int GetChapterNum();
    // Raises "ChapterNum" to num (nothing when num is not above it) and stores the chapter's first
    // level under "IsOpenSection"; a chapter without a first level (above the third) skips that
    // with one log line.
    static void SetChapterNum(int num);
    // First / last level number of chapters 1-3, else 0.
    static int GetChapterMinLevel(int chapterId);
    static int GetChapterMaxLevel(int chapterId);

    // The level of the first "chapterLevel" entry of the chapter: the highest level number passed
    // there; 0 when none.
    static int GetChapterLevel(int chapterId);
    // The level of the last "chapterLevel" entry (the chapter opened most recently); 0 when empty.
    static int GetMaxPassLevelID();
    static void AddChapterLevel(int chapterId, int level);
    // Raises the chapter's passed level: nothing when already >= level; an empty record becomes
    // chapterId_level; otherwise every entry of the chapter takes level (a chapter without an
    // entry gets none here).
    static void SetChapterLevel(int chapterId, int level);
    // GetChapterLevel minus the first level for chapters 1-3 (−1 right after a chapter opens);
    // the plain passed level for other chapters.
    static int GetChapterPaseLevelCount(int chapterId);
    // Opens the chapter after "ChapterNum" when its row is open and the stars and passed level of
    // chapter "ChapterNum" reach its starOpen / levelOpen; false on an older chapter, when the
    // next row is missing (logged) or not due. True when it opened.
    bool CheckIsOpenNextChapter();
    // The chapter after chapterData's has been opened (its stars and passed level were reached).
    bool JudgeChapterIsOpen(const UDataChapter* chapterData) const;
    // Level number of the chapter's first special level (0 = the current chapter); 0 when none.
    int FindChapterEndlessId(int chapterId) const;

    // Currency item of the current chapter: the activity chapter's currencyType above 21000, else
    // the chapter row's chapterMoney. 0, logged, with no chapter chosen or no row for it.
    int GetChapterMoneyType() const;
    // The currency item of a chapter (as GetChapterMoneyType; 0, not logged, when it has none).
    static int ChapterMoneyTypeOf(int chapterId);
    // DataManager::getCount of that item.
    int GetChapterMoney() const;
    // DataManager::addCount of that item (listeners notified); nothing with no currency (logged).
    void AddChapterMoney(int money) const;
    // The currency's item row; error "道具数据为空:" + id and null when missing.
    const UDataItem* GetChapterMoneyItemData() const;
    // The icon of that item row; "" when missing.
    std::string GetChapterMoneyImage() const;

    static void AddChapterBoxData(int chapterId, int boxIndex);
    static bool JudgeBoxIsOpen(int chapterId, int boxIndex);
    // Raw "chapterOpenAward" ("" when absent).
    static std::string GetChapterOpenAward();
    // An empty record becomes the id; otherwise "_" + id is appended.
    static void SetChapterOpenAward(int chapterId);
    static bool CheckChapterOpenAward(int chapterId);

    static constexpr int kFirstLevels[] = {1, 71, 131};

    int GetCurLevelID() const { return curLevelD; }
    void SetCurLevelID(int curID) { curLevelD = curID; }
};
