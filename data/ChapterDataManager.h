#pragma once
// ChapterDataManager: the chapter catalog and the current chapter (the chapter progress keeper;
// so far the parts the counters and the catalogs need at start-up).
//
// Chapter n sits at index n − 1 of chapterList (rows sorted by id). A look-up checks the index
// and the row's chapter number; a table whose numbering has a gap is reported once when the
// catalog is built, and its chapters are then found by search, so a gap never hands out the
// wrong chapter.
#include <vector>

#include "data/UDataChapter.h"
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

    // The level of the first "chapterLevel" entry of the chapter: the highest level number passed
    // there; 0 when none.
    static int GetChapterLevel(int chapterId);

    // Currency item of the current chapter: the activity chapter's currencyType above 21000, else
    // the chapter row's chapterMoney. 0, logged, with no chapter chosen or no row for it.
    int GetChapterMoneyType() const;
    // The currency item of a chapter (as GetChapterMoneyType; 0, not logged, when it has none).
    static int ChapterMoneyTypeOf(int chapterId);
    // DataManager::getCount of that item.
    int GetChapterMoney() const;

    int GetCurLevelID() const { return curLevelD; }
    void SetCurLevelID(int curID) { curLevelD = curID; }
};
