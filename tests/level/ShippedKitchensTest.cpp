// The shipped kitchens by taps: every dish of every shipped level (chapters 1 and 2, the endless
// levels, the activity) is built on its dish station, station by station, as a player would; and
// every station button takes a tap at its centre; and every kitchen lies inside the screen at each
// portrait shape, its station buttons apart.
#include <map>
#include <set>
#include <sstream>

#include "data/ChapterDataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/StuffDataManager.h"
#include "data/UDataFood.h"
#include "engine/services/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/Text.h"
#include "level/npc/NPCVO.h"
#include "level/LevelNPCMgr.h"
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

// Each kitchen opened at a level that binds every station it has (the chapters' endless levels,
// the activity's last), on a screen of 9:16 (the window's), 1:2 and 3:4, headless: every station,
// each of its places and buttons, each seat where its customer stands with its bubble and patience
// bar, each coin pile and like, the counter, the bin and the top bar's counters lie inside the
// screen, and no two buttons of the kitchen (stations, places, coin piles) overlap.
TEST_F(ShippedKitchensTest, EveryKitchenFitsThePortraitScreensWithItsButtonsApart) {
    struct Shape {
        int width, height;
    };
    const Shape shapes[] = {{1080, 1920}, {1080, 2160}, {768, 1024}};
    const int levels[] = {1001, 1002, 320};
    for (const Shape& shape : shapes)
        for (int number : levels) {
            const UDataLevel* level = DataManagerLevel::Instance().GetLevelDataByLevelId(number);
            ASSERT_NE(level, nullptr) << number;
            SCOPED_TRACE(level->levelPrefab + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
            engine::Device::SetScreenSize(shape.width, shape.height);
            ChapterDataManager::Instance().SetChapter(level->chapter);
            ASSERT_NE(Open(level->level), nullptr);
            engine::Canvas::UpdateRootCanvases();
            const engine::Vector2 screen = engine::Canvas::ReferenceSize();
            std::ostringstream outside;
            auto inside = [&](engine::Transform* t, const std::string& what) {
                auto* rt = t ? engine::RectTransform::Of(t->gameObject()) : nullptr;
                if (!rt) {
                    outside << what << ": missing\n";
                    return;
                }
                const engine::Rect r = rt->WorldRect();
                if (r.xMin() < -0.5f || r.yMin() < -0.5f || r.xMax() > screen.x + 0.5f || r.yMax() > screen.y + 0.5f)
                    outside << what << " " << t->gameObject()->Path() << ": " << r.x << "," << r.y << " " << r.width << "x"
                            << r.height << "\n";
            };
            std::vector<std::pair<std::string, engine::Rect>> buttons;
            int stations = 0;
            for (auto& station : ui->stuffMgr->GetStuffBindVOList()) {
                ++stations;
                inside(station->trans(), "station");
                for (const auto& child : station->trans()->gameObject()->children())
                    if (child->name().starts_with("Num_")) inside(child->transform(), "place");
                for (auto* b : station->trans()->gameObject()->GetComponentsInChildren<engine::Button>(true))
                    buttons.emplace_back(b->gameObject()->Path(), engine::RectTransform::Of(b->gameObject())->WorldRect());
            }
            engine::Transform* stuff = TavroMonoUtil::FindChild(ui->LevelParent.get(), level->levelPrefab + "/Stuff");
            ASSERT_NE(stuff, nullptr);
            EXPECT_EQ(stations, int(stuff->childCount())) << "every station of the kitchen is bound";
            for (auto& seat : ui->npcMgr->GetAllNpcVO()) {
                auto* rt = engine::RectTransform::Of(seat->modelParentTrans->gameObject());
                const engine::Vector2 walkingFrom = rt->anchoredPosition();
                rt->SetAnchoredPosition(seat->endPos);  // where its customer stands
                inside(seat->modelParentTrans.get(), "seat");
                rt->SetAnchoredPosition(walkingFrom);
            }
            for (int i = 0; i < 4; ++i) {
                auto* bubble = ui->stuffMgr->GetFoodGroup(i);
                ASSERT_NE(bubble, nullptr);
                inside(bubble->trans.get(), "bubble");
                inside(TavroMonoUtil::FindChild(bubble->trans.get(), "SliderBg"), "patience bar");
                auto* pile = ui->stuffMgr->GetFoodGoldVO(i);
                inside(pile->trans.get(), "coin pile");
                buttons.emplace_back(pile->trans->gameObject()->Path(), engine::RectTransform::Of(pile->trans->gameObject())->WorldRect());
                inside(ui->stuffMgr->GetNpcFoodFavorVO(i)->trans.get(), "like");
            }
            inside(ui->deskImg->transform(), "counter");
            inside(ui->diffuseTran.get(), "bin");
            for (engine::Text* counter : {ui->targetNum.get(), ui->npcNumTxt.get(), ui->specialScoreTxt.get()})
                inside(counter->transform(), "top bar counter");
            EXPECT_EQ(outside.str(), "");
            for (size_t a = 0; a < buttons.size(); ++a)
                for (size_t b = a + 1; b < buttons.size(); ++b) {
                    const engine::Rect &p = buttons[a].second, &q = buttons[b].second;
                    const float w = std::min(p.xMax(), q.xMax()) - std::max(p.xMin(), q.xMin());
                    const float hgt = std::min(p.yMax(), q.yMax()) - std::max(p.yMin(), q.yMin());
                    EXPECT_FALSE(w > 0.5f && hgt > 0.5f) << buttons[a].first << " overlaps " << buttons[b].first;
                }
            Close();
        }
}

}  // namespace
