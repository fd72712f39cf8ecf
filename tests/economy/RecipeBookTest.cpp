// The recipe book on the shipped dishes (21 shown in the book, by the level that unlocks them):
// the spread it opens on, the page past the last dish, page turns and their fades, the reveal of
// newly unlocked dishes and a dish that no level orders.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManagerFood.h"
#include "data/PlayerPrefKey.h"
#include "data/StuffDataManager.h"
#include "economy/BookUI.h"
#include "framework/UPlayerUtils.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using screenkit::kPopupRoot;

// Ends in a slash so a test can append "Left/..." or "Right/..." directly. As a std::string it
// also joins with the const char* page names of the reveal test.
const std::string kBook = std::string(kPopupRoot) + "BookUI/Book/";

class RecipeBookTest : public screenkit::LevelScreensFixture {
protected:
    // The dishes in the book's order: by unlocking level, table order among equals.
    std::vector<UDataFood*> sorted;

    // The order is taken once, before a test changes any row. The pointers are the book's own
    // rows: tests compare them with ShownDish by address and edit the dishes through them.
    void SetUp() override {
        LevelScreensFixture::SetUp();
        sorted = DataManagerFood::Instance().GetAllDisPlayFoodData();
        std::stable_sort(sorted.begin(), sorted.end(), [](const UDataFood* a, const UDataFood* b) {
            return StuffDataManager::Instance().CalculateFoodDeLockLevel(a->id) <
                   StuffDataManager::Instance().CalculateFoodDeLockLevel(b->id);
        });
    }
    // Runs one frame after Show before handing out the panel, so checks start from a book that has
    // had its first update.
    BookUI* Open(std::function<void()> back = nullptr) {
        BookUI::Show(std::move(back));
        h.Frame();
        return UPanelBase<BookUI>::Instance();
    }
    // Writes both saved lists as ids joined by semicolons, so {3, 7} becomes "3;7" and an empty
    // list "". Call it before Open, because the opening spread depends on what is stored.
    static void Unlocked(std::initializer_list<int> ids, std::initializer_list<int> fresh) {
        auto join = [](std::initializer_list<int> list) {
            std::string s;
            for (int id : list) s += (s.empty() ? "" : ";") + std::to_string(id);
            return s;
        };
        UPlayerUtils::Save(PlayerPrefKey::FoodDeBlockingList, join(ids));
        UPlayerUtils::Save(PlayerPrefKey::FoodNewBlockList, join(fresh));
    }
    // A missing object, image or sprite gives "", so a comparison with a picture's name fails
    // without dereferencing null.
    static std::string Sprite(const std::string& path) {
        auto* img = Find(path) ? Find(path)->GetComponent<engine::Image>() : nullptr;
        return img && img->sprite ? img->sprite->name() : "";
    }
    // Unlike Sprite, a missing label has its own marker, so expecting "" proves that the label
    // exists and is empty.
    static std::string TextAt(const std::string& path) {
        auto* t = Find(path) ? Find(path)->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(missing)";
    }
};

TEST_F(RecipeBookTest, ItOpensOnTheFirstNewDishAndEndsOnComingSoon) {
    ASSERT_EQ(sorted.size(), 21u);
    BookUI* book = Open();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->totleCnt, 21);
    // foodIndex is the dish on the left page and moves in twos. The right page shows foodIndex +
    // 1, and page numbers are one higher than the index.
    EXPECT_EQ(book->foodIndex, 0) << "nothing new: the first spread";
    EXPECT_EQ(book->ShownDish(false), sorted[0]);
    EXPECT_EQ(book->ShownDish(true), sorted[1]);
    EXPECT_EQ(TextAt(kBook + "Left/PageNum"), "1");
    EXPECT_FALSE(Shown(std::string(kPopupRoot) + "BookUI/Book/Left/PrevBtn"));
    EXPECT_TRUE(Shown(std::string(kPopupRoot) + "BookUI/Book/Right/NextBtn"));
    // locked: the question mark and the level that unlocks it
    EXPECT_EQ(Sprite(kBook + "Left/Food"), BookUI::wenhao);
    EXPECT_EQ(TextAt(kBook + "Left/LevelOpen"), LocalizationManager::Instance().GetLocalizationText("lvOpen", 1));
    EXPECT_EQ(TextAt(kBook + "Left/Des"), "");

    // Ten turns of two dishes go from 0 to 20, the last of 21. The right page would need index 21,
    // so it has no dish but still carries number 22. Each wait outlasts the fade, as a click
    // during it would be dropped.
    for (int turn = 0; turn < 10; ++turn) {
        book->OnRightChangeClick();
        Seconds(0.6);
    }
    EXPECT_EQ(book->foodIndex, 20);
    EXPECT_EQ(book->ShownDish(false), sorted[20]);
    EXPECT_EQ(book->ShownDish(true), nullptr);
    const std::string soon = LocalizationManager::Instance().GetLocalizationText("ComingSoon");
    EXPECT_EQ(TextAt(kBook + "Right/Name"), soon);
    EXPECT_EQ(TextAt(kBook + "Right/Des"), soon);
    EXPECT_EQ(TextAt(kBook + "Right/PageNum"), "22");
    EXPECT_FALSE(Shown(std::string(kPopupRoot) + "BookUI/Book/Right/NextBtn"));
    // Calls the handler directly, since the hidden button could not be tapped; the handler itself
    // has to stop at the end.
    book->OnRightChangeClick();
    EXPECT_EQ(book->foodIndex, 20) << "no spread after the last";

    // reopened with the sixth dish waiting to be revealed: the third spread
    int back = 0;
    book->OnCloseClick();
    UPanelManager::Instance()->HidePanel(BookUI::C_NAME, true);
    h.Frame();
    // Index 5 is a right page, so the book opens on the even index below it, 4, after spreads 0
    // and 2.
    Unlocked({sorted[5]->id}, {sorted[5]->id});
    book = Open([&] { ++back; });
    EXPECT_EQ(book->foodIndex, 4);
    engine::testkit::Back();
    Seconds(0.4);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(Panel(BookUI::C_NAME), nullptr);
}

TEST_F(RecipeBookTest, TapsDuringATurnAreIgnored) {
    BookUI* book = Open();
    book->OnRightChangeClick();
    // The second click comes in the same frame and the third four frames later, both within the
    // first turn's fade. Only one turn counts, so the index is 2, not 6.
    book->OnRightChangeClick();
    h.Frames(4);
    book->OnRightChangeClick();
    EXPECT_EQ(book->foodIndex, 2);
    EXPECT_FALSE(book->isCanClick);
    Seconds(0.6);
    EXPECT_TRUE(book->isCanClick);
    EXPECT_FLOAT_EQ(Find(kBook + "Left/Name")->GetComponent<engine::Text>()->color.a, 1) << "faded back in";
    book->OnLeftChangeClick();
    Seconds(0.6);
    EXPECT_EQ(book->foodIndex, 0);
}

TEST_F(RecipeBookTest, NewDishesOfASpreadRevealTogetherOthersWait) {
    for (UDataFood* dish : sorted) dish->foodIcon = "item_coin";  // a picture that is drawn
    // Three new dishes fill the first spread and the left page of the next, so one must stay in
    // the list after opening.
    Unlocked({sorted[0]->id, sorted[1]->id, sorted[2]->id}, {sorted[0]->id, sorted[1]->id, sorted[2]->id});
    BookUI* book = Open();
    EXPECT_EQ(book->foodIndex, 0);
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::FoodNewBlockList, ""), std::to_string(sorted[2]->id))
        << "the shown pages leave the list at once";
    for (const char* page : {"Left", "Right"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Sprite(kBook + page + "/Food"), BookUI::wenhao);
        EXPECT_NE(TextAt(kBook + page + "/Des"), "") << "unlocked: described";
        EXPECT_FALSE(Shown(kBook + page + "/Effect"));
    }
    // The reveal runs in steps: a question mark at first, the effect showing by 1.1 seconds, and
    // the picture in place by 1.6.
    Seconds(1.1);
    EXPECT_TRUE(Shown(kBook + "Left/Effect"));
    EXPECT_TRUE(Shown(kBook + "Right/Effect"));
    Seconds(0.5);
    EXPECT_EQ(Sprite(kBook + "Left/Food"), "item_coin");
    EXPECT_EQ(Sprite(kBook + "Right/Food"), "item_coin");

    book->OnRightChangeClick();
    Seconds(0.3);
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::FoodNewBlockList, ""), "");
    EXPECT_EQ(Sprite(kBook + "Left/Food"), BookUI::wenhao) << "the third dish's turn";
    // The fourth dish was never put in the unlocked list, so its page keeps the question mark
    // however long the test waits.
    Seconds(1.5);
    EXPECT_EQ(Sprite(kBook + "Left/Food"), "item_coin");
    EXPECT_EQ(Sprite(kBook + "Right/Food"), BookUI::wenhao) << "still locked";
}

TEST_F(RecipeBookTest, ADishNoLevelOrdersOpensWithItsFirstStation) {
    // hot soy milk taken off every level: it opens with its cups (after level 3), not at level 4
    for (UDataLevel* row : DataManagerLevel::Instance().GetAllLevelData()) {
        std::string lib;
        for (int id : row->FoodIds())
            if (id != 9002) lib += (lib.empty() ? "" : ";") + std::to_string(id);
        // The row is rebuilt without 9002, so "9001;9002" becomes "9001". This happens before
        // Open, so the book works out unlocking levels from the changed rows.
        row->foodLib = lib;
    }
    BookUI* book = Open();
    // The changed level can move the dish, and sorted still holds the old order, so the test looks
    // for it on both pages of the first spread.
    const bool right = book->ShownDish(true) && book->ShownDish(true)->id == 9002;
    ASSERT_TRUE(right || (book->ShownDish(false) && book->ShownDish(false)->id == 9002));
    EXPECT_EQ(TextAt(kBook + (right ? "Right" : "Left") + "/LevelOpen"),
              LocalizationManager::Instance().GetLocalizationText("lvOpen", 3));
}

TEST_F(RecipeBookTest, WithoutADishToShowTheBookHasAnEmptyPage) {
    // Hides the dishes after SetUp has collected them, which leaves the book a count of 0. Index 0
    // is then already past the end and must give a null dish.
    for (UDataFood* dish : sorted) dish->desplay = false;
    BookUI* book = Open();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->totleCnt, 0);
    EXPECT_EQ(book->ShownDish(false), nullptr);
    EXPECT_EQ(TextAt(kBook + "Left/Name"), LocalizationManager::Instance().GetLocalizationText("ComingSoon"));
    EXPECT_FALSE(Shown(std::string(kPopupRoot) + "BookUI/Book/Right/NextBtn"));
    book->OnRightChangeClick();
    EXPECT_EQ(book->foodIndex, 0);
}

}  // namespace
