// The shipped kitchens by taps: every dish of every shipped level (chapters 1 and 2, the endless
// levels, the activity) is built on its dish station, station by station, as a player would; and
// every station button takes a tap at its centre.
#include <map>
#include <set>

#include "data/ChapterDataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/StuffDataManager.h"
#include "data/UDataFood.h"
#include "engine/ui/Button.h"
#include "framework/UDataManager.h"
#include "KitchenTestSupport.h"

namespace {

using kitchen_test::State;

class ShippedKitchensTest : public kitchen_test::KitchenFixture {
protected:
    // The kitchens are played as by a player past the tutorial: no step covers the stations.
    void SetUp() override {
        kitchen_test::KitchenFixture::SetUp();
        DataManagerGuide::SetGuideStep(1000);
    }
    static const UDataStuff* Row(int id) { return StuffDataManager::Instance().GetStuff(id); }
    static const UDataStuff* Feeder(int id) { return StuffDataManager::Instance().FindCurStuffLastStuff(id); }

    // A slot of the station that is ready, or -1.
    int ReadySlot(int id) const {
        StuffBindVO* s = Station(id);
        for (int i = 0; s && i < s->GetItemCount(); ++i)
            if (Ready(s->GetItemVO(i))) return i;
        return -1;
    }
    // The slot node number of a slot (its "Num_" node), for its button.
    int SlotNode(int id, int ind) const {
        engine::Transform* node = Slot(id, ind)->numTranList.front().get();
        return std::stoi(node->gameObject()->name().substr(4));
    }

    // Makes the station hand its product on, as a player would: a dispenser or a machine is
    // tapped; a cooking station is fed, waits until ready and its place is tapped; an automatic
    // station is fed and hands on by itself.
    void Produce(int id) {
        SCOPED_TRACE("station " + std::to_string(id));
        const UDataStuff* row = Row(id);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(Station(id), nullptr) << "not bound";
        switch (row->modelType) {
            case 1:
                ASSERT_TRUE(TapStation(id));
                break;
            case 8:
                ASSERT_TRUE(TapStation(id));
                ASSERT_TRUE(h.Until([&] { return Slot(id)->GetItemState() != State::MAKE_TIME; }, 1000));
                break;
            case 5:
                ASSERT_NE(Feeder(id), nullptr);
                Produce(Feeder(id)->id);
                ASSERT_TRUE(h.Until([&] { return Slot(id)->GetItemState() == State::NONE; }, 1000));
                break;
            case 2:
            case 7: {
                ASSERT_NE(Feeder(id), nullptr);
                Produce(Feeder(id)->id);
                ASSERT_TRUE(h.Until([&] { return ReadySlot(id) >= 0; }, 1000));
                int slot = ReadySlot(id);
                ASSERT_TRUE(TapSlot(id, SlotNode(id, slot)));
                break;
            }
            case 3:
            case 4:
                ASSERT_TRUE(h.Until([&] { return ReadySlot(id) >= 0; }, 1000));
                ASSERT_TRUE(TapStation(id));
                break;
            default:
                FAIL() << "modelType " << row->modelType << " hands nothing on";
        }
    }

    // Builds the dish on its dish station, which then shows it ready on one of its places.
    void Build(const UDataFood& dish) {
        int ds = dish.stuff.front();
        const UDataStuff* row = Row(ds);
        ASSERT_NE(Station(ds), nullptr);
        // The bare station first: set out by its feeder, or ready by itself.
        if (row->modelType != 1 && row->modelType != 3) {
            ASSERT_NE(Feeder(ds), nullptr);
            Produce(Feeder(ds)->id);
        }
        ASSERT_TRUE(h.Until([&] { return ReadySlot(ds) >= 0; }, 1000)) << "no bare " << ds;
        for (size_t i = 1; i < dish.stuff.size(); ++i) Produce(dish.stuff[i]);
        // A topping on a cup pours again before the cup is ready.
        StuffBindVO* station = Station(ds);
        EXPECT_TRUE(h.Until(
            [&] {
                for (auto& slot : station->itemVOList)
                    if (Ready(slot.get()) && station->EntryFood(slot->GetItemInd()) == dish.id) return true;
                return false;
            },
            1000));
    }
};

TEST_F(ShippedKitchensTest, EveryDishOfEveryShippedLevelIsBuiltByTaps) {
    // The first level of each dish, by level number (chapters, endless levels, the activity).
    std::map<int, const UDataLevel*> firstLevel;
    for (const UDataLevel* level : DataManagerLevel::Instance().GetAllLevelData())
        for (int food : level->FoodIds())
            if (!firstLevel.count(food) || level->level < firstLevel[food]->level) firstLevel[food] = level;
    EXPECT_GE(firstLevel.size(), 20u);
    std::set<int> kitchens;
    for (auto& [food, level] : firstLevel) kitchens.insert(level->chapter);
    EXPECT_GE(kitchens.size(), 3u);
    for (auto& [food, level] : firstLevel) {
        SCOPED_TRACE("dish " + std::to_string(food) + " in level " + std::to_string(level->level));
        const UDataFood* dish = UDataManager::GetValueById<UDataFood>(food);
        ASSERT_NE(dish, nullptr);
        ChapterDataManager::Instance().SetChapter(level->chapter);
        ASSERT_NE(Open(level->level), nullptr);
        Build(*dish);
        Close();
    }
}

TEST_F(ShippedKitchensTest, EveryStationButtonTakesATapAtItsCentre) {
    std::set<std::string> seen;
    for (const UDataLevel* level : DataManagerLevel::Instance().GetAllLevelData()) {
        if (!seen.insert(level->levelPrefab).second) continue;
        SCOPED_TRACE(level->levelPrefab);
        ChapterDataManager::Instance().SetChapter(level->chapter);
        ASSERT_NE(Open(level->level), nullptr);
        int buttons = 0;
        for (auto& station : ui->stuffMgr->GetStuffBindVOList())
            for (auto* button : station->trans()->gameObject()->GetComponentsInChildren<engine::Button>()) {
                ++buttons;
                EXPECT_TRUE(engine::testkit::Tap(button->gameObject()->Path())) << button->gameObject()->Path();
            }
        EXPECT_GT(buttons, 0);
        Close();
    }
}

}  // namespace
