// Chapter progress on the shipped tables: a campaign through chapter 1, the passed-level record,
// the current chapter choice, opening awards, boxes and the chapter currency.
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/PlayerDataManager.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;

// Every test gets a new harness and a full DataManager::Init, then moves progress on either
// through Win or by saving keys directly with UPlayerUtils. Expectations look at the managers'
// answers and also at the raw saved strings, so a change of the saved format fails here even when
// the getters still agree with each other.
class ChapterDataManagerTest : public ::testing::Test {
protected:
    // GoogleTest calls SetUp after the members are constructed, so the harness already exists when
    // the tables are loaded.
    void SetUp() override {
        DataManager::Init();
    }
    engine::testkit::Harness h;
    ChapterDataManager& chapters = ChapterDataManager::Instance();
    // The saved passed-level record: chapter_level pairs joined by semicolons. "1_5;2_72" means
    // level 5 in chapter 1 and level 72 in chapter 2.
    static std::string Record() { return UPlayerUtils::GetString("chapterLevel", ""); }

    // What the result screen does after a won normal level.
    void Win(int levelNumber, int stars) {
        const UDataLevel* level = DataManagerLevel::Instance().GetLevelDataByLevelId(levelNumber);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_NE(level, nullptr) << levelNumber;
        // Stars and the level record are written before CheckIsOpenNextChapter, which has to see
        // the result of this win. The level is booked to the current chapter, so a test must
        // choose one before its first Win.
        LevelDataSup::SetPassLevelStar(level, stars, true);
        LevelDataSup::SetPassLevelCnt(level, LevelDataSup::GetPassLevelCnt(level) + 1);
        ChapterDataManager::SetChapterLevel(chapters.GetChapter(), levelNumber);
        chapters.CheckIsOpenNextChapter();
    }
};

TEST_F(ChapterDataManagerTest, CampaignThroughChapterOneOpensChapterTwo) {
    // Besides returning the chapter this call also selects it, which is what lets Win use
    // GetChapter below.
    EXPECT_EQ(chapters.CalculateCurChapterId(), 1);
    for (int level = 1; level <= 70; ++level) Win(level, 3);

    EXPECT_EQ(UPlayerUtils::GetInt("ChapterNum", 0), 2);
    // Chapter 2 enters the record at 70, one below its first level 71, so none of its own levels
    // counts as passed yet.
    EXPECT_EQ(Record(), "1_70;2_70");
    EXPECT_EQ(UPlayerUtils::GetInt("HaveNewChapterOpen", 0), 2);
    // The saved section is the first level of the newly opened chapter.
    EXPECT_EQ(UPlayerUtils::GetInt("IsOpenSection", 0), 71);
    EXPECT_EQ(DataManager::getCount(14002), 1);
    EXPECT_EQ(ChapterDataManager::GetChapterLevel(2), 70);
    // The count is the recorded level less the chapter's first level: 70 - 1 = 69 here and 70 - 71
    // = -1 for chapter 2. It is therefore one below the number of levels passed, and -1 means
    // none.
    EXPECT_EQ(ChapterDataManager::GetChapterPaseLevelCount(1), 69);
    EXPECT_EQ(ChapterDataManager::GetChapterPaseLevelCount(2), -1);
    EXPECT_EQ(ChapterDataManager::GetMaxPassLevelID(), 70);
    EXPECT_TRUE(chapters.JudgeChapterIsOpen(chapters.GetChapterDataById(1)));
    // Being the newest chapter in ChapterNum is not enough for this check: right after the opening
    // it still answers false for chapter 2.
    EXPECT_FALSE(chapters.JudgeChapterIsOpen(chapters.GetChapterDataById(2)));
    EXPECT_EQ(LevelDataSup::GetPassLevelCnt(DataManagerLevel::Instance().GetLevelDataByLevelId(70)), 1);

    // Replaying an older chapter opens nothing and changes nothing.
    Win(70, 3);
    // Win has already run the check once; calling it again shows the return value, and the count
    // of 14002 staying at 1 shows that nothing is granted twice.
    EXPECT_FALSE(chapters.CheckIsOpenNextChapter());
    EXPECT_EQ(Record(), "1_70;2_70");
    EXPECT_EQ(DataManager::getCount(14002), 1);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(ChapterDataManagerTest, NotEnoughStarsOpensNothing) {
    chapters.SetChapter(1);
    for (int level = 1; level <= 70; ++level) Win(level, 1);  // 70 stars < 100
    EXPECT_EQ(ChapterDataManager::GetChapterNum(), 1);
    // The last level is recorded although the stars fall short, so passing levels and opening the
    // next chapter are separate matters.
    EXPECT_EQ(Record(), "1_70");
}

TEST_F(ChapterDataManagerTest, OlderChapterWithEnoughStarsDoesNotOpen) {
    UPlayerUtils::Save("ChapterNum", 2);
    UPlayerUtils::Save("chapterLevel", "1_130;2_130");
    chapters.SetChapter(1);
    // Chapter 2 gets full stars, so missing stars cannot be the reason for the refusal. What
    // differs is the chosen chapter, 1, which lies below the saved ChapterNum of 2.
    for (const UDataLevel* level : DataManagerLevel::Instance().FindAllChapterLevel(2))
        LevelDataSup::SetPassLevelStar(level, 3, false);
    EXPECT_FALSE(chapters.CheckIsOpenNextChapter());
    EXPECT_EQ(ChapterDataManager::GetChapterNum(), 2);
    EXPECT_EQ(DataManager::getCount(14003), 0);
}

TEST_F(ChapterDataManagerTest, LastOpenChapterLogsTheMissingNextRow) {
    UPlayerUtils::Save("ChapterNum", 3);
    chapters.SetChapter(3);
    // The current chapter equals ChapterNum, so the check goes on to look for chapter 4, finds no
    // row, logs that number and returns false.
    EXPECT_FALSE(chapters.CheckIsOpenNextChapter());
    EXPECT_TRUE(h.log.Contains(LogType::Error, "不存在下一章节数据:4")) << h.log.Text();
}

TEST_F(ChapterDataManagerTest, SetChapterLevelRaisesOnly) {
    // Chapter 1 can be raised here without a prior AddChapterLevel, unlike chapter 2 further down.
    ChapterDataManager::SetChapterLevel(1, 5);
    EXPECT_EQ(Record(), "1_5");
    ChapterDataManager::SetChapterLevel(1, 3);
    EXPECT_EQ(Record(), "1_5");
    ChapterDataManager::SetChapterLevel(2, 80);  // no entry for chapter 2: none is made here
    EXPECT_EQ(Record(), "1_5");
    // Creates the entry for chapter 2, after which SetChapterLevel can raise it from 70 to 72.
    ChapterDataManager::AddChapterLevel(2, 70);
    ChapterDataManager::SetChapterLevel(2, 72);
    EXPECT_EQ(Record(), "1_5;2_72");
}

TEST_F(ChapterDataManagerTest, CurrentChapterChoice) {
    struct Case {
        int chapterNum, guideStep, expect;
    };
    // The newest open chapter is chosen only once the guide step is above 30: step 30 still gives
    // chapter 1 and step 31 gives chapter 2. With one chapter open, step 99 changes nothing.
    const Case cases[] = {{2, 20, 1}, {2, 30, 1}, {2, 31, 2}, {1, 99, 1}};
    for (const Case& c : cases) {
        UPlayerUtils::Save("ChapterNum", c.chapterNum);
        UPlayerUtils::Save("guideStep", c.guideStep);
        // 0 stands for no choice made. Without the reset the later cases would keep the first
        // answer, as the last check of this test shows.
        chapters.curChapter = 0;
        EXPECT_EQ(chapters.CalculateCurChapterId(), c.expect) << c.chapterNum << " " << c.guideStep;
        EXPECT_EQ(PlayerDataManager::curChapter, c.expect);
    }
    chapters.SetChapter(3);
    EXPECT_EQ(chapters.CalculateCurChapterId(), 3);  // chosen already: kept
}

TEST_F(ChapterDataManagerTest, SetChapterNum) {
    ChapterDataManager::SetChapterNum(1);  // not above the stored 1
    // Reading gives 1 even when nothing was saved, so a call with 1 raises nothing and writes no
    // key.
    EXPECT_FALSE(UPlayerUtils::HasKey("ChapterNum"));
    ChapterDataManager::SetChapterNum(2);
    EXPECT_EQ(ChapterDataManager::GetChapterNum(), 2);
    EXPECT_EQ(UPlayerUtils::GetInt("IsOpenSection", 0), 71);
    ChapterDataManager::SetChapterNum(2);
    ChapterDataManager::SetChapterNum(4);  // no fourth chapter: no section, one line
    // The number is stored even though no such chapter exists; only the section stays at 71, the
    // value from chapter 2. The single error belongs to this call, as repeating 2 logs nothing.
    EXPECT_EQ(ChapterDataManager::GetChapterNum(), 4);
    EXPECT_EQ(UPlayerUtils::GetInt("IsOpenSection", 0), 71);
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
}

TEST_F(ChapterDataManagerTest, GeometryAndLookUps) {
    struct Case {
        int chapter, first, last;
    };
    // The ranges join without a gap, and a chapter without a row gives 0 for both ends.
    for (Case c : {Case{1, 1, 70}, Case{2, 71, 130}, Case{3, 131, 190}, Case{0, 0, 0}, Case{4, 0, 0}}) {
        EXPECT_EQ(ChapterDataManager::GetChapterMinLevel(c.chapter), c.first);
        EXPECT_EQ(ChapterDataManager::GetChapterMaxLevel(c.chapter), c.last);
    }
    for (int id : {-1, 0, 4, 21001}) EXPECT_EQ(chapters.GetChapterDataById(id), nullptr) << id;
    ASSERT_NE(chapters.GetChapterDataById(3), nullptr);
    EXPECT_EQ(chapters.GetChapterDataById(3)->id, 14003);
    chapters.SetChapter(1);
    EXPECT_EQ(chapters.FindChapterEndlessId(0), 1001);
    // The argument is not the endless number itself: 0 gives 1001 and 2 gives 1002, and a result
    // of 0 means there is none.
    EXPECT_EQ(chapters.FindChapterEndlessId(2), 1002);
    EXPECT_EQ(chapters.FindChapterEndlessId(3), 0);
}

TEST_F(ChapterDataManagerTest, OpeningAwardsAndBoxes) {
    ChapterDataManager::SetChapterOpenAward(1);
    ChapterDataManager::SetChapterOpenAward(2);
    EXPECT_EQ(ChapterDataManager::GetChapterOpenAward(), "1_2");
    EXPECT_TRUE(ChapterDataManager::CheckChapterOpenAward(2));
    EXPECT_FALSE(ChapterDataManager::CheckChapterOpenAward(3));
    UPlayerUtils::Save("chapterOpenAward", "12");  // whole pieces only: "12" holds neither 1 nor 2
    EXPECT_FALSE(ChapterDataManager::CheckChapterOpenAward(1));
    EXPECT_TRUE(ChapterDataManager::CheckChapterOpenAward(12));

    ChapterDataManager::AddChapterBoxData(1, 2);
    EXPECT_TRUE(ChapterDataManager::JudgeBoxIsOpen(1, 2));
    // Chapter and box are a pair in fixed order: opening box 2 of chapter 1 must not open box 1 of
    // chapter 2.
    EXPECT_FALSE(ChapterDataManager::JudgeBoxIsOpen(2, 1));
    EXPECT_EQ(UPlayerUtils::GetString("chapterData", ""), "1_2");
}

TEST_F(ChapterDataManagerTest, ChapterCurrency) {
    chapters.SetChapter(2);
    EXPECT_EQ(chapters.GetChapterMoneyType(), 21);
    chapters.AddChapterMoney(30);
    EXPECT_EQ(chapters.GetChapterMoney(), 30);
    // The chapter's money is the ordinary counter of its currency item, here 21, and has no store
    // of its own.
    EXPECT_EQ(DataManager::getCount(21), 30);
    chapters.SetChapter(21001);
    EXPECT_EQ(chapters.GetChapterMoneyType(), 24);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    // Neither 0 nor 9 is a chapter, so the currency is 0. The log is cleared in each pass so that
    // both have to produce their own error.
    for (int none : {0, 9}) {
        h.log.Clear();
        chapters.SetChapter(none);
        EXPECT_EQ(chapters.GetChapterMoneyType(), 0);
        chapters.AddChapterMoney(5);
        EXPECT_EQ(chapters.GetChapterMoneyItemData(), nullptr);
        EXPECT_TRUE(h.log.Contains(LogType::Error, "道具数据为空:0")) << h.log.Text();
    }
    // Item 0 means no currency, so the two AddChapterMoney(5) calls must not leave 10 in a counter
    // for it.
    EXPECT_EQ(DataManager::getCount(0), 0);
}

}  // namespace
