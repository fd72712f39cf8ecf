// The economy's windows drawn offscreen on the game's content, each once: a labelled control's
// lettering is found on its plate and the window's pictures are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ScreenshotFixture.h"
#include "app/gallery/Gallery.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerShop.h"
#include "data/PlayerDataManager.h"
#include "data/UserJudgeManager.h"
#include "data/PlayerPrefKey.h"
#include "economy/BuyPowerUI.h"
#include "economy/DailyTask.h"
#include "economy/GiftPushManager.h"
#include "economy/ItemCostUI.h"
#include "economy/ItemDescribeUI.h"
#include "economy/LevelEnergyGiftWindows.h"
#include "economy/ServerGiftWindows.h"
#include "economy/ShopUI.h"
#include "economy/TaskDataManager.h"
#include "economy/TimeGiftWindows.h"
#include "engine/core/Assets.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "framework/ULanguageManager.h"
#include "framework/UPlayerUtils.h"
#include "sdk/pay/UPaymentConfigManager.h"

namespace {

using sdltest::Around;
using sdltest::Box;
using sdltest::Pixel;

// These tests open the economy's popups one at a time, render each to a picture and count pixels
// of an expected kind around named controls. Shoot prepares the player, runs the test's own setup
// and returns the picture. The test must check that for null before it counts, since the counts
// read the same picture. Paths start at the popup root below, and the colour tests decide which
// pixels count. The thresholds are lower bounds: they show that something of the right colour was
// drawn there, not that the text is correct.
constexpr const char* kPopups = "UIScene/Canvas/_PopupRoot/";

// The brown lettering on the cream windows and the yellow buttons; the white labels on dark plates.
bool Lettering(Pixel p) { return p.r > 60 && p.r < 170 && p.g < 120 && p.b < 80; }
// All three channels must pass, so a cream pixel such as (255, 245, 215) fails on blue, and so
// does a half-blended glyph edge at (200, 200, 200).
bool White(Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }
// Greys fail at any brightness, so plain white or black areas add nothing to a picture's count.
// Red and blue are not compared directly: (200, 150, 140) passes with a gap of 50, but (100, 70,
// 40) fails because both neighbouring gaps are 30.
bool Coloured(Pixel p) { return std::abs(p.r - p.g) > 40 || std::abs(p.g - p.b) > 40; }

class EconomyWindowsScreenshot : public sdltest::ScreenshotFixture {
protected:
    // The panel root on the game's content, a paying player with 2 energy, then setup, then
    // frames drawn in the offscreen window; the last one is the picture.
    SDL_Surface* Shoot(const std::string& name, const std::function<void()>& setup, int frames = 40) {
        // Each test passes a different name, so that one window's picture does not take another's
        // path.
        path_ = sdltest::TempPath(name + ".png");
        // The first function sets the state common to all the windows and the second is the test's
        // setup. A test that needs other data sets it in its setup, before it opens its window.
        return PanelPicture([] {
            USDKUtils::UPaymentConfigManager::Initialize();
            ChapterDataManager::Instance().SetChapter(1);
            UserJudgeManager::Instance().InitUser(true, 20, 15);
            PlayerDataManager::SetGamePower(2);
        }, setup, frames);
    }
};

// The label colours differ by button: the refill's price is brown, while the video button's label
// is white and needs the other colour test.
TEST_F(EconomyWindowsScreenshot, TheEnergyWindow) {
    ASSERT_NE(Shoot("buy-power", [] { BuyPowerUI::Show(); }), nullptr) << h.log.Text();
    const std::string w = std::string(kPopups) + "BuyPowerUI/Window/";
    EXPECT_GT(Count(Around(w + "Title", 150, 20), Lettering), 150) << "the title";
    EXPECT_GT(Count(Around(w + "BuyBtn/Text", 40, 16, 15), Lettering), 80) << "the refill's price";
    EXPECT_GT(Count(Around(w + "VideoBtn/Text", 60, 14, 20), White), 80) << "the video button's label";
    EXPECT_GT(Count(Around(w + "Icon", 40, 40), Coloured), 2000) << "the energy picture";
}

TEST_F(EconomyWindowsScreenshot, TheLevelEnergyGift) {
    ASSERT_NE(Shoot("level-gift", [] { LevelEnergyGiftWindows::Show(3); }), nullptr) << h.log.Text();
    const std::string w = std::string(kPopups) + "LevelEnergyGiftWindows/Window/";
    EXPECT_GT(Count(Around(w + "GetBtn/Text", 50, 16), Lettering), 80) << "the take button's label";
    EXPECT_GT(Count(Around(w + "Progress", 150, 14), Lettering), 100) << "the progress";
    EXPECT_GT(Count(Around(w + "Icon", 40, 40), Coloured), 2000) << "the gift's picture";
}

TEST_F(EconomyWindowsScreenshot, TheShopsItemTab) {
    // The language is set before the window opens, so the shop is built in it. Opening straight on
    // the item tab means that the cards checked below are that tab's, with no tap needed to
    // switch.
    ASSERT_NE(Shoot("shop", [] { ULanguageManager::SetLanguage(engine::SystemLanguage::ChineseSimplified); ShopUI::ShowUI(nullptr, ShopUI::shopType::eItem); }), nullptr) << h.log.Text();
    const std::string w = std::string(kPopups) + "ShopUI/Window/";
    EXPECT_GT(Count(Around(w + "Tabs/ItemTab/Text", 50, 14), Lettering), 60) << "the tab's label";
    // The header's number is white, unlike the brown lettering of the tab and the prices.
    EXPECT_GT(Count(Around(w + "Header/Power/Num", 30, 14), White), 40) << "the energy in the header";
    EXPECT_GT(Count(Around(w + "Cards/Content/ShopIcon0/BuyBtn/Text", 40, 12), Lettering), 60) << "a card's price";
    EXPECT_GT(Count(Around(w + "Cards/Content/ShopIcon0/Icon", 30, 30), Coloured), 1000) << "a card's picture";
}

TEST_F(EconomyWindowsScreenshot, TheItemDescription) {
    // The item is looked up inside the setup, not before Shoot, so the lookup runs only after the
    // content and the common state are in place.
    ASSERT_NE(Shoot("item-describe", [] { ItemDescribeUI::Show(DataManagerShop::GetItemDataById(108)); }), nullptr) << h.log.Text();
    const std::string w = std::string(kPopups) + "ItemDescribeUI/Window/";
    EXPECT_GT(Count(Around(w + "Name", 150, 20), Lettering), 150) << "the item's name";
    EXPECT_GT(Count(Around(w + "OkBtn/Text", 30, 14), Lettering), 40) << "the OK button's label";
    EXPECT_GT(Count(Around(w + "Icon", 25, 25), Coloured), 800) << "the item's picture";
}

TEST_F(EconomyWindowsScreenshot, TheItemCount) {
    ASSERT_NE(Shoot("item-cost", [] {
        // The count is stored before the window opens, so the number checked below comes from a
        // known stock of 12 and not from whatever the player data held.
        DataManager::setCount(108, 12);
        ItemCostUI::Show(DataManagerShop::GetItemDataById(108), nullptr);
    }), nullptr) << h.log.Text();
    const std::string w = std::string(kPopups) + "ItemCostUI/Window/";
    EXPECT_GT(Count(Around(w + "Num", 30, 18), Lettering), 60) << "the owned count";
    EXPECT_GT(Count(Around(w + "UseBtn/Text", 40, 14), Lettering), 40) << "the use button's label";
}

// The gift data is initialised before the panel is asked for a pack. The pack's title, price and
// banner are found under its own Gift20001 node, but the contents row hangs directly under the
// window, so its path leaves that node out.
TEST_F(EconomyWindowsScreenshot, APaidGiftPack) {
    ASSERT_NE(Shoot("gift-paid", [] {
        GiftPushManager::Instance().InitBaseData();
        TimeGiftWindows::ShowPanel(EnumManager::ItemID::厨师大礼包, false, false, EnumManager::ItemID::更多机会);
    }), nullptr) << h.log.Text();
    const std::string w = std::string(kPopups) + "TimeGiftWindows/Window/";
    EXPECT_GT(Count(Around(w + "Gift20001/Title", 150, 20), Lettering), 150) << "the pack's title";
    EXPECT_GT(Count(Around(w + "Gift20001/BuyBtn/Text", 40, 16), Lettering), 60) << "its price";
    EXPECT_GT(Count(Around(w + "Gift20001/Banner", 60, 40), Coloured), 3000) << "its banner";
    EXPECT_GT(Count(Around(w + "Contents", 150, 60), Lettering), 40) << "its contents' counts";
}

// This differs from the paid pack in the second argument, which is true here. The button then
// carries a video count in white where the paid pack has a brown price, hence the other colour
// test.
TEST_F(EconomyWindowsScreenshot, AVideoGiftPack) {
    ASSERT_NE(Shoot("gift-video", [] {
        GiftPushManager::Instance().InitBaseData();
        TimeGiftWindows::ShowPanel(EnumManager::ItemID::视频道具礼包, true, false, EnumManager::ItemID::更多时间);
    }), nullptr) << h.log.Text();
    const std::string w = std::string(kPopups) + "TimeGiftWindows/Window/Gift20009/";
    EXPECT_GT(Count(Around(w + "Title", 150, 20), Lettering), 150) << "the pack's title";
    EXPECT_GT(Count(Around(w + "BuyBtn/Text", 30, 16, 18), White), 40) << "its videos so far";
    EXPECT_GT(Count(Around(w + "DesIcon", 60, 30), Coloured), 1000) << "what it pays";
}

// Two packs are offered before the window opens because the arrow check below depends on there
// being a second card to move to.
TEST_F(EconomyWindowsScreenshot, TheServerOffer) {
    ASSERT_NE(Shoot("server-gift", [] {
        gallery::OfferTwoServerPacks();
        ServerGiftWindows::Show();
    }), nullptr) << h.log.Text();
    const std::string w = std::string(kPopups) + "ServerGiftWindows/Window/";
    EXPECT_GT(Count(Around(w + "Title", 150, 20), Lettering), 150) << "the title";
    EXPECT_GT(Count(Around(w + "BuyBtn/Text", 40, 16), Lettering), 60) << "the buy button's label";
    EXPECT_GT(Count(Around(w + "RightArrow", 20, 30), Coloured), 500) << "the arrow to the second card";
    EXPECT_GT(Count(Around(w + "Slider", 150, 80), Coloured), 10000) << "the first card's picture";
}

// The order in the setup matters: the saved task entry is written before the manager is used here,
// and the progress is added before the window opens, so the rows are drawn from fixed data.
TEST_F(EconomyWindowsScreenshot, TheDailyTasks) {
    ASSERT_NE(Shoot("daily-task", [] {
        UPlayerUtils::Save(PlayerPrefKey::DailyTaskData, "1_8_5");
        TaskDataManager::Instance().AddDailyTaskData(TaskType::Level_Gold, 320);
        TaskDataManager::Instance().AddDailyTaskData(TaskType::Skill_Time, 1);
        DailyTask::Show(nullptr);
    }), nullptr) << h.log.Text();
    const std::string w = std::string(kPopups) + "DailyTask/Window/";
    EXPECT_GT(Count(Around(w + "Title", 150, 20), Lettering), 150) << "the title";
    // The countdown's digits depend on when the test runs, so only the amount of ink is checked
    // and no particular time is expected.
    EXPECT_GT(Count(Around(w + "Time", 50, 14, -25), Lettering), 60) << "the countdown";
    EXPECT_GT(Count(Around(w + "Tasks/TaskIcon/Name", 80, 14, -50), Lettering), 60) << "a task's title";
    EXPECT_GT(Count(Around(w + "BoxBtn/Text", 50, 14), Lettering), 60) << "the box button's label";
}

}  // namespace
