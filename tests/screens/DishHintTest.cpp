// The first-dish hint inside a running level of the shipped content (level 12, whose bun and egg
// plate is marked for a first-time guide), its tutorial already behind the player: which dish the
// hint looks at, the finger while the dish still needs its guide, and the record once the dish it
// pointed at is served.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "data/DataManagerFood.h"
#include "data/DataManagerGuide.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelStuffMgr.h"
#include "level/npc/NPCVO.h"
#include "level/stations/StuffBindVO.h"
#include "level/stations/StuffItemVO.h"
#include "screens/OptionalGuideManager.h"
#include "screens/WinUI.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

constexpr int kLevel = 12;
constexpr int kBunAndEgg = 9004;  // plate 10002, steamer 10003, egg pot 10005
constexpr int kBun = 9001, kTeaEgg = 9003;
constexpr int kPlate = 10002;

class DishHintTest : public screenkit::LevelScreensFixture {
protected:
    LevelLinks::Scoped links;
    std::vector<std::string> answers;  // every non-empty path the hint gave the level

    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
        DataManagerGuide::SetGuideStep(Level(kLevel)->guideStep);  // the level's tutorial is done
        auto real = LevelLinks::Get().findFoodPath;
        LevelLinks::Get().findFoodPath = [this, real] {
            std::string path = real();
            if (!path.empty()) answers.push_back(path);
            return path;
        };
    }
    void TearDown() override {
        if (GameUI::Live()) {
            UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
            h.Frame();
        }
        LevelScreensFixture::TearDown();
    }

    GameUI* Open() {
        ChapterDataManager::Instance().SetChapter(1);
        LevelInfoManager::Instance().curLevelId = kLevel;
        GameUI::Show();
        GameUI* ui = GameUI::Live();
        if (!ui || !h.Until([ui] { return ui->isRun; }, 64 * 10)) return nullptr;
        return ui;
    }
    static bool FingerShown() {
        GameUI* ui = GameUI::Live();
        return ui && ui->fingerTran && ui->fingerTran->gameObject()->activeInHierarchy();
    }
    static bool ResultShown() { return Panel(WinUI::C_NAME) != nullptr; }
};

// The finger points only at stations that make the dish; the dish it pointed at for serving is
// recorded when served, and from then on the level never shows the finger nor asks again. A level
// whose guided dish is recorded already never shows it.
TEST_F(DishHintTest, TheHintedDishIsRecordedOnItsFirstServeAndTheFingerNeverShowsAgain) {
    for (bool recordedBefore : {false, true}) {
        SCOPED_TRACE(recordedBefore ? "recorded before the level" : "a new dish");
        if (recordedBefore) DataManagerFood::Instance().SetFirstGuide(kBunAndEgg);
        Level(kLevel)->fixFood = std::to_string(kBunAndEgg);  // the first customer orders it
        answers.clear();
        GameUI* ui = Open();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->levelMgr->isExistFoodGuide, !recordedBefore);
        autoplay::AutoPlayer player;
        int shown = 0;
        if (!recordedBefore) {
            ASSERT_TRUE(h.Until([&] {
                player.Tick();
                shown += FingerShown();
                return DataManagerFood::Instance().IsFirstGuide(kBunAndEgg);
            }, 64 * 300)) << "served by " << player.stats().taps << " taps";
            EXPECT_GT(shown, 0);
            EXPECT_EQ(OptionalGuideManager::Instance().foodId, kBunAndEgg);
            EXPECT_FALSE(ui->levelMgr->isExistFoodGuide);
            for (const std::string& path : answers) {
                const std::string station = path.substr(0, path.find('/'));
                EXPECT_TRUE(station == "10009" || station == "10010" || station == "10002" || station == "10003" ||
                            station == "10005")
                    << path;
            }
            shown = 0;
        }
        const size_t asked = answers.size();
        ASSERT_TRUE(h.Until([&] {
            player.Tick();
            shown += FingerShown();
            return ResultShown();
        }, 64 * 600));
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(answers.size(), asked);
        UPanelManager::Instance()->HidePanel(WinUI::C_NAME, true);
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frames(2);
    }
}

// Which dish the hint looks at: a ready dish that a waiting customer ordered first; else the most
// urgent customer's first dish other than 9008 (9008 when it is all the order holds), and only
// while it needs its guide.
TEST_F(DishHintTest, TheDishLookedAtIsAReadyOneFirstElseTheMostUrgentCustomersFirst) {
    GameUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    std::vector<NPCVO*> seats;
    ASSERT_TRUE(h.Until([&] {
        seats.clear();
        for (auto& seat : ui->npcMgr->GetAllNpcVO())
            if (seat->state == NPCState::WAIT) seats.push_back(seat.get());
        return seats.size() == 2;
    }, 64 * 40));
    NPCVO* urgent = seats[0];
    NPCVO* calm = seats[1];
    urgent->curWaitTime = urgent->waitTime * 0.6f;
    calm->curWaitTime = calm->waitTime * 0.2f;
    h.Frame();  // the patience bars show it
    ASSERT_LT(urgent->GetSliderTime(), calm->GetSliderTime());
    StuffBindVO* plate = ui->stuffMgr->GetBindVO(kPlate);
    ASSERT_NE(plate, nullptr);
    int bunAndEggEntry = -1;
    for (int e = 0; bunAndEggEntry < 0 && plate->stuffVO() && e < int(plate->stuffVO()->foodList.size()); ++e)
        if (plate->EntryFood(e) == kBunAndEgg) bunAndEggEntry = e;
    ASSERT_GE(bunAndEggEntry, 0);
    StuffItemVO* slot = plate->GetItemVO(0);

    struct Case {
        const char* name;
        std::vector<int> urgentOrder, calmOrder, guided;
        bool readyOnPlate;  // a finished bun-and-egg plate stands on the first plate
        int looked;
    };
    const std::vector<Case> cases = {
        {"9008 and 9020: 9020", {9008, 9020}, {kBun}, {9020}, false, 9020},
        {"9008 and 9020, 9020 guided already: none", {9008, 9020}, {kBun}, {9008}, false, 0},
        {"9008 alone: 9008", {9008}, {kBun}, {9008}, false, 9008},
        {"only the first dish of the order counts", {kBun, kBunAndEgg}, {kTeaEgg}, {kBunAndEgg}, false, 0},
        {"a ready dish the calmer customer ordered comes first", {kBun}, {kBunAndEgg}, {kBun, kBunAndEgg}, true, kBunAndEgg},
        {"a ready dish nobody waits for does not", {kBun}, {kTeaEgg}, {kBun, kBunAndEgg}, true, kBun},
    };
    OptionalGuideManager& hint = OptionalGuideManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        urgent->foodList = c.urgentOrder;
        calm->foodList = c.calmOrder;
        hint.curLevelGuideFoodList = c.guided;
        slot->itemState = c.readyOnPlate ? EnumManager::StuffItemState::COMPLETE : EnumManager::StuffItemState::NONE;
        slot->itemInd = c.readyOnPlate ? bunAndEggEntry : -1;
        EXPECT_EQ(hint.ChooseFood(), c.looked);
    }
    // The ready plate is what the finger points at, and the dish becomes the one to record.
    calm->foodList = {kBunAndEgg};
    slot->itemState = EnumManager::StuffItemState::COMPLETE;
    slot->itemInd = bunAndEggEntry;
    hint.foodId = 0;
    EXPECT_EQ(hint.FindFoodPath(), std::to_string(kPlate) + "/Num_1");
    EXPECT_EQ(hint.foodId, kBunAndEgg);
    slot->itemState = EnumManager::StuffItemState::NONE;
    slot->itemInd = -1;
}

}  // namespace
