// The upgrade screen, its detail window, the rescue offer, the item purchase and the recipe book
// drawn offscreen on the game's content, each with a labelled control's lettering found where
// the layout puts it: white on the upgrade and use buttons, brown on the cream windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ScreenshotFixture.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/DataManagerShop.h"
#include "data/PlayerDataManager.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "data/UserJudgeManager.h"
#include "economy/BookUI.h"
#include "economy/BuyUI.h"
#include "economy/LevelInfoWindows.h"
#include "economy/LevelUI.h"
#include "economy/LevelUp.h"
#include "economy/UpGradeUI.h"
#include "economy/UseItemUI.h"
#include "engine/core/Assets.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "level/GameLevelMgr.h"
#include "screens/NoticeGuide.h"
#include "sdk/pay/UPaymentConfigManager.h"

namespace {

using sdltest::Around;
using sdltest::Box;
using sdltest::Pixel;

// All three channels must exceed 225, so a blended edge pixel such as (210, 230, 230) is left out.
// The counts below therefore see the solid strokes of the glyphs, and their minimums are set far
// under the area of the box.
bool White(Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; }
// The windows' brown lettering.
bool Lettering(Pixel p) { return p.r > 70 && p.r < 170 && p.g < 120 && p.b < 80; }

// Both prefixes end in a slash, so an object's path is appended directly. They are plain pointers:
// each use wraps them in std::string first, because two char pointers cannot be added.
constexpr const char* kNormal = "UIScene/Canvas/_NormalRoot/";
constexpr const char* kPopups = "UIScene/Canvas/_PopupRoot/";

// Each test calls Shoot first and only then Around and Count. The Count used here takes no
// surface, and Around looks up live objects, so both depend on the panels Shoot has left standing.
class UpgradeWindowsScreenshot : public sdltest::ScreenshotFixture {
protected:
    // The panel root, the catalogs and a player in chapter 1 past level 6, then setup, then
    // frames in the offscreen window; the last one is the picture.
    SDL_Surface* Shoot(const std::function<void()>& setup, int frames) {
        // The state every test shares goes in as the first callback and the test's own setup as
        // the second, so a test can replace a value given here: the shortfall test puts count 2 at
        // 20 in place of 480.
        return PanelPicture([] {
            USDKUtils::UPaymentConfigManager::Initialize();
            ChapterDataManager::Instance().SetChapter(1);
            ChapterDataManager::SetChapterLevel(1, 6);
            UserJudgeManager::Instance().InitUser(true, 20, 15);
            PlayerDataManager::SetGamePower(5);
            DataManager::setCount(2, 480);
            DataManager::setCount(1, 35);
        }, setup, frames);
    }
};

// Called only inside setup callbacks, so the lookup happens once the shared state is in place and
// not while the test is still building Shoot's arguments.
const UDataStuff* Stuff(int id) { return StuffDataManager::Instance().GetStuff(id); }

TEST_F(UpgradeWindowsScreenshot, TheUpgradeScreenShowsItsCardsAndCosts) {
    ASSERT_NE(Shoot([] {
        StuffDataSup::SetStuffLv(Stuff(10003));
        StuffDataSup::SetStuffLv(Stuff(10003));
        LevelUI::Show(1, nullptr);
    }, 8), nullptr) << h.log.Text();
    const std::string cards = std::string(kNormal) + "LevelUI/Cards/Content/";
    // Around halves the reference coordinates and flips y: a centre at (300, 1000) becomes (150,
    // 460), and half-sizes 40 and 14 give the box 110 to 190 by 446 to 474. More than 40 of its
    // 2240 pixels must be white.
    EXPECT_GT(Count(Around(cards + "10003/LvBtn/CostText", 40, 14), White), 40) << "the steamer's price";
    EXPECT_GT(Count(Around(cards + "10003/Name", 50, 14), Lettering), 40) << "the steamer's name";
    EXPECT_GT(Count(Around(std::string(kNormal) + "LevelUI/Title", 100, 22), Lettering), 100) << "the title";
}

TEST_F(UpgradeWindowsScreenshot, TheDetailWindowShowsItsRowsCostAndButton) {
    ASSERT_NE(Shoot([] {
        StuffDataSup::SetStuffLv(Stuff(10003));
        LevelUI::Show(1, nullptr);
        // Opened after the upgrade screen and placed under the other root, so the two are on
        // screen together and the window's parts are searched for under kPopups.
        LevelInfoWindows::Show(nullptr, Stuff(10003), true, false);
    }, 30), nullptr) << h.log.Text();
    const std::string window = std::string(kPopups) + "LevelInfoWindows/Window/";
    EXPECT_GT(Count(Around(window + "LvBtn/Text", 60, 20), White), 80) << "the upgrade button's label";
    EXPECT_GT(Count(Around(window + "Name", 60, 22), Lettering), 80) << "the station's name";
}

TEST_F(UpgradeWindowsScreenshot, TheRescueOfferShowsTheItemAndThePackBesideIt) {
    // Declared outside the callback because the offer is handed its address: it has to outlive the
    // frames that Shoot runs after setup returns.
    GameLevelMgr level;
    ASSERT_NE(Shoot([&] {
        PlayerDataManager::SetFirstCharge();  // no first-charge pack pushed over the offer
        level.Init(2);
        DataManager::setCount(108, 1);
        UseItemUI::Show(EnumManager::eItemType::TIME_NotEnough, nullptr, nullptr, &level);
    }, 40), nullptr) << h.log.Text();
    const std::string window = std::string(kPopups) + "UseItemUI/Window/";
    EXPECT_GT(Count(Around(window + "Item/UseBtn/Text", 50, 20), White), 60) << "the use button's label";
    EXPECT_GT(Count(Around(window + "Title", 120, 24), Lettering), 100) << "the title";
}

TEST_F(UpgradeWindowsScreenshot, TheItemPurchaseShowsItsPriceAndButtons) {
    ASSERT_NE(Shoot([] {
        // The record supplies both the icon and the item id and is read at once, so the shop
        // content must hold an entry of type 1.
        const UDataStage* stage = DataManagerShop::GetStageDataByType(1);
        BuyUI::Show(stage, stage->Icon, stage->itemId, nullptr, nullptr);
    }, 30), nullptr) << h.log.Text();
    const std::string window = std::string(kPopups) + "BuyUI/Window/";
    EXPECT_GT(Count(Around(window + "Buttons/BuyBtn/Text", 50, 20), White), 60) << "the buy button's label";
    EXPECT_GT(Count(Around(window + "Price/Text", 30, 20), Lettering), 40) << "the price";
}

TEST_F(UpgradeWindowsScreenshot, TheRecipeBookShowsTwoPages) {
    ASSERT_NE(Shoot([] {
        StuffDataManager::Instance().CheckHaveNewFoodDeLock(DataManagerLevel::Instance().GetLevelDataByLevelId(1));
        BookUI::Show(nullptr);
    }, 160), nullptr) << h.log.Text();
    const std::string book = std::string(kPopups) + "BookUI/Book/";
    EXPECT_GT(Count(Around(book + "Left/Name", 80, 20), Lettering), 80) << "the first dish's name";
    // Stricter on green than Lettering: a brown such as (140, 100, 60) passes there but fails
    // here, so a label in that plain brown would not satisfy this check.
    EXPECT_GT(Count(Around(book + "Right/LevelOpen", 80, 14), [](Pixel p) { return p.r > 120 && p.g < 90; }), 40)
        << "the second dish's opening level";
}

TEST_F(UpgradeWindowsScreenshot, TheOlderPanelShowsItsCards) {
    ASSERT_NE(Shoot([] { LevelUp::Show(nullptr, GameStateType::Enter, 1); }, 8), nullptr) << h.log.Text();
    const std::string cards = std::string(kNormal) + "LevelUp/Scroll/Content/";
    EXPECT_GT(Count(Around(cards + "10003/Title", 50, 14), Lettering), 40) << "the steamer's title";
    EXPECT_GT(Count(Around(cards + "10003/UpBtn/Pay/Price/Label", 30, 14), White), 30) << "its price";
}

TEST_F(UpgradeWindowsScreenshot, TheOlderPanelsShortfallWindowShowsItsCostAndButton) {
    ASSERT_NE(Shoot([] {
        DataManager::setCount(2, 20);
        UpGradeUI::Show(Stuff(10003), nullptr);
    }, 30), nullptr) << h.log.Text();
    const std::string window = std::string(kPopups) + "UpGradeUI/Window/";
    EXPECT_GT(Count(Around(window + "Level/UpBtn/Text", 60, 20), White), 60) << "the upgrade button's label";
    EXPECT_GT(Count(Around(window + "Title", 80, 22), Lettering), 80) << "the title";
}

// The tutorial's upgrade step: the screen darkened around the steamer's card, lifted with its
// button, the finger pointing at the button.
TEST_F(UpgradeWindowsScreenshot, TheTutorialStepLiftsTheSteamersCard) {
    ASSERT_NE(Shoot([] {
        // Set before the screen is shown, so that the step is already current when the screen
        // opens.
        DataManagerGuide::SetGuideStep(12);
        LevelUI::Show(1, nullptr);
    }, 30), nullptr) << h.log.Text();
    // Checked before any path under the guide is used: Around falls back to a box at the picture's
    // corner when it gets no centre, which would make the later failures misleading.
    ASSERT_TRUE(NoticeGuide::IsShow());
    const std::string guide = std::string(kPopups) + "NoticeGuide/";
    // While lifted, the card is found under the guide's own parent and not in the screen's card
    // list, so this path also proves the move.
    const Box button = Around(guide + "GuideParent/10003/LvBtn", 100, 30);
    const Box finger = Around(guide + "Finger", 30, 30);
    // Green above 100 tells lifted from darkened: a green of 180 passes, while the same colour at
    // half brightness, 90, does not.
    EXPECT_GT(Count(button, [](Pixel p) { return p.g > 100 && p.r < 80; }), 2000) << "the lifted button, undimmed green";
    // The middle of each box gives back the object's centre, and only the height is compared:
    // centres at 500 and 570 pass, 500 and 580 do not.
    EXPECT_LT(std::abs((finger.y0 + finger.y1) / 2 - (button.y0 + button.y1) / 2), 80) << "the finger at the button";
    EXPECT_GT(Count(finger, [](Pixel p) { return p.r > 230 && p.g > 200 && p.b > 160; }), 200) << "the finger's skin";
}

}  // namespace
