// The item purchase window on the shipped item-offer rows: the videos that earn an item (counted
// across openings), the day's cap on video items, the ticket without a video, and a video
// answered after the window is gone.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManagerShop.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "economy/BuyUI.h"
#include "framework/UPlayerUtils.h"
#include "kit/AwardDisPlayUI.h"
#include "tests/economy/UpgradeScreensFixture.h"

namespace {

using engine::testkit::Tap;
using screenkit::kPopupRoot;

const std::string kWindow = std::string(kPopupRoot) + "BuyUI/Window/";

class ItemPurchaseTest : public economykit::PricedScreensFixture {
protected:
    int bought = 0, cancelled = 0;

    // The window for the row of an offer kind (1 time, 3 another chance, 4 energy, 5 ticket).
    BuyUI* Open(int kind) {
        const UDataStage* row = DataManagerShop::GetStageDataByType(kind);
        BuyUI::Show(row, row->Icon, row->itemId, [this] { ++cancelled; }, [this] { ++bought; });
        h.Frame();
        return UPanelBase<BuyUI>::Instance();
    }
    void Watch() {
        ASSERT_TRUE(Tap(kWindow + "Buttons/VideoBtn"));
        ASSERT_FALSE(ads->shown.empty());
        EXPECT_EQ(ads->shown.back().position, -5);
        ads->Answer(ads->shown.size() - 1, AdPlayResultCode::成功);
        h.Frame();
    }
    static std::string Left(int n) { return LocalizationManager::Instance().GetLocalizationText("watchvideogetitem", n); }
};

TEST_F(ItemPurchaseTest, ARowOfThreeVideosCountsDownThenGivesTheItem) {
    BuyUI* ui = Open(4);  // energy: three videos for ten energy
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->titleTxt->text, LocalizationManager::Instance().GetLocalizationText("supplementpower"));
    EXPECT_EQ(ui->itemDes->text, "200");
    EXPECT_EQ(ui->watchVideoTxt->text, Left(3));
    Watch();
    EXPECT_EQ(ui->watchVideoTxt->text, Left(2));
    Watch();
    EXPECT_EQ(ui->watchVideoTxt->text, Left(1));
    EXPECT_EQ(bought, 0);
    ASSERT_NE(Panel(BuyUI::C_NAME), nullptr) << "the window stays open between videos";

    // the count survives a new opening
    UPanelManager::Instance()->HidePanel(BuyUI::C_NAME, true);
    h.Frame();
    ui = Open(4);
    EXPECT_EQ(ui->watchVideoTxt->text, Left(1));
    PlayerDataManager::SetGamePower(0);
    Watch();
    ASSERT_NE(Panel(AwardDisPlayUI::C_NAME), nullptr) << "the reward is shown, and given by its button";
    EXPECT_EQ(bought, 0);
    UPanelBase<AwardDisPlayUI>::Instance()->OnConfirmClick();
    Seconds(0.4);
    EXPECT_EQ(DataManager::getCount(3), 10);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Panel(BuyUI::C_NAME), nullptr);
    EXPECT_EQ(BuyUI::WatchedVideos(DataManagerShop::GetStageDataByType(4)), 0) << "the next item starts from none";
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::allWatchVideoItmeCount, 0), 1);
}

TEST_F(ItemPurchaseTest, TheVideoButtonIsNeverOfferedForATicketNorAfterTheDaysThirdItem) {
    Open(5);
    EXPECT_FALSE(Shown(kWindow + "Buttons/VideoBtn")) << "a challenge ticket";
    UPanelManager::Instance()->HidePanel(BuyUI::C_NAME, true);
    h.Frame();

    UPlayerUtils::Save(PlayerPrefKey::allWatchVideoItmeCount, 2);
    Open(3);  // another chance: one video
    ASSERT_TRUE(Shown(kWindow + "Buttons/VideoBtn"));
    Watch();
    UPanelBase<AwardDisPlayUI>::Instance()->OnConfirmClick();
    Seconds(0.4);
    EXPECT_EQ(DataManager::getCount(109), 1);
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::allWatchVideoItmeCount, 0), 3);
    Open(1);
    EXPECT_FALSE(Shown(kWindow + "Buttons/VideoBtn")) << "three video items today";
    EXPECT_TRUE(Shown(kWindow + "Buttons/BuyBtn"));
}

TEST_F(ItemPurchaseTest, AVideoAnsweredAfterTheWindowIsGoneStillGives) {
    const UDataStage* row = DataManagerShop::GetStageDataByType(3);
    Open(3);
    ASSERT_TRUE(Tap(kWindow + "Buttons/VideoBtn"));
    Tap(kWindow + "CloseBtn");
    Seconds(0.4);
    EXPECT_EQ(Panel(BuyUI::C_NAME), nullptr);
    EXPECT_EQ(cancelled, 1);
    ads->Answer(0, AdPlayResultCode::成功);
    h.Frame();
    ASSERT_NE(Panel(AwardDisPlayUI::C_NAME), nullptr);
    UPanelBase<AwardDisPlayUI>::Instance()->OnConfirmClick();
    Seconds(0.4);
    EXPECT_EQ(DataManager::getCount(row->itemId), 1);
    EXPECT_EQ(bought, 1);
}

// A row that needs no videos gives its item at the first, which still counts against the day's
// three video items.
TEST_F(ItemPurchaseTest, ARowWithoutVideosGivesAtOnceAndCountsForTheDay) {
    DataManagerShop::GetStageDataByType(1)->watchVideo = 0;
    Open(1);
    Watch();
    EXPECT_EQ(Panel(AwardDisPlayUI::C_NAME), nullptr) << "nothing to show first";
    EXPECT_EQ(DataManager::getCount(108), 1);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::allWatchVideoItmeCount, 0), 1);
}

}  // namespace
