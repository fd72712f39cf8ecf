// The kitchen of a running level over a fixture kitchen holding every station kind
// (fixtures/kitchen, made from fixtures/kitchen/description.py): building the stations by kind,
// make and burn timers with their figures and boosters, taps, discards, cups, trays, and the
// station sounds paired per slot.
#include <functional>
#include <typeindex>

#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "data/UDataSkill.h"
#include "data/UserDynDiManager.h"
#include "framework/UDataManager.h"
#include "economy/GameLvUpManager.h"
#include "framework/SoundManager.h"
#include "level/LevelNPCMgr.h"
#include "level/stations/SpecialStuffSingleAutoHand.h"
#include "level/stations/StuffMuchSingle.h"
#include "level/stations/StuffSingle.h"
#include "level/stations/StuffSingleAutoHand.h"
#include "level/stations/StuffSingleDisplay.h"
#include "level/stations/StuffSingleMuch.h"
#include "level/stations/StuffSpecialSingleMuch.h"
#include "KitchenTestSupport.h"
#include "KrPaths.h"

namespace {

using kitchen_test::State;

// Stations of the fixture kitchen.
constexpr int kPlate = 10002, kSteamer = 10003, kCups = 10004, kTeaEgg = 10005, kWarmer = 10006, kFryer = 10007,
              kKettle = 10008, kRack = 10009, kDough = 10010, kMachine = 10011, kRice = 10012, kStrips = 10013,
              kTray = 10014;
constexpr int kQuickBooster = 2000;     // Reduce_MackFood, effectVal 1.0
constexpr int kNonStickBooster = 2002;  // Add_FoodStick
constexpr int kSecond = 64;             // frames

// Runs every test against the fixture's rows: the base SetUp loads the UI scene first, then
// switches the content root and calls DataManager::Init, so the tables come from the fixture
// folder. A test changes a row, level or slot count before Open when the stations must be built
// with the new value.
class KitchenTest : public kitchen_test::KitchenFixture {
protected:
    KitchenTest() : KitchenFixture(KR_TEST_FIXTURES "/kitchen") {}
    // The tutorial flags are static and outlive the fixture. An ASSERT that fails while isInGuide
    // is true leaves the test body at once, so the reset has to happen here and not at the end of
    // the test.
    void TearDown() override {
        DataManagerGuide::isInGuide = false;
        DataManagerGuide::guideData = nullptr;
    }
    // Returns the shared table row itself, not a copy, so a write through it stays in force for
    // every later Open in the same test.
    static UDataStuff* Row(int id) { return StuffDataManager::Instance().GetStuff(id); }
    static void Slots(int id, int num) { StuffDataSup::SetStuffNum(Row(id), num); }
    // Both counters are read through ui, so they can only be asked while a level is open; Close
    // sets ui to null.
    int Burnt() const { return ui->npcMgr->stickFoodNum; }
    int Discarded() const { return ui->npcMgr->discardFoodNum; }
    // Frames until the discarded count moves (at most 60).
    int FramesUntilDiscardCounts() {
        // Returns 60 when the count never moves. A caller that checks only a lower bound, such as
        // 18 frames, must therefore also check the count itself.
        int before = Discarded(), frames = 0;
        while (Discarded() == before && frames < 60) {
            h.Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(KitchenTest, EveryKindIsBuiltWithItsBehaviour) {
    ASSERT_NE(Open(6), nullptr);
    const std::pair<int, std::type_index> kinds[] = {
        {kPlate, typeid(StuffMuchSingle)},
        {kSteamer, typeid(StuffMuchSingle)},
        {kCups, typeid(StuffSingleMuch)},
        {kTeaEgg, typeid(StuffSingle)},
        {kWarmer, typeid(StuffSingleAutoHand)},
        {kFryer, typeid(StuffMuchSingle)},
        {kKettle, typeid(SpecialStuffSingleAutoHand)},
        {kRack, typeid(StuffSingle)},
        {kMachine, typeid(StuffSingleDisplay)},
        {kTray, typeid(StuffSpecialSingleMuch)},
    };
    for (auto& [id, kind] : kinds) {
        SCOPED_TRACE(id);
        ASSERT_NE(Station(id), nullptr);
        // typeid on the dereferenced item yields the dynamic type, so this compares the class the
        // station was really built with, not the declared base.
        EXPECT_EQ(std::type_index(typeid(*Station(id)->item)), kind);
    }
    // Thirteen is the number of station ids named at the top, 10002 to 10014. The table above
    // covers only ten of them; the dough, rice and strips stations are counted here but their
    // class is not compared.
    EXPECT_EQ(ui->stuffMgr->GetStuffBindVOList().size(), 13u);
    EXPECT_TRUE(Station(kPlate)->isFood);
    EXPECT_FALSE(Station(kSteamer)->isFood);
    // Nobody orders the bare plate, but its picture is pooled like every dish of the plate.
    EXPECT_NE(ui->stuffMgr->GetFoodTrans(9000), nullptr);
    EXPECT_NE(ui->stuffMgr->GetFoodTrans(9007), nullptr);  // the tray's, a single-slot kind
    EXPECT_NE(ui->stuffMgr->GetStickFoodTran(kSteamer), nullptr);
    EXPECT_EQ(ui->stuffMgr->GetFoodTrans(424242), nullptr);
}

TEST_F(KitchenTest, StationsWhoseChainEndsInNoDishOfTheLevelGoWithTheirFeeders) {
    UDataLevel* row = (DataManagerLevel::Instance().GetLevelDataByLevelId(6));
    ASSERT_NE(row, nullptr);
    // The row is changed before Open because the choice of stations follows from the dishes the
    // level lists when it is built.
    row->foodLib = "9002";  // soy milk only: the cups, and the machine that feeds them
    // Opened without playing through the countdown, since only the set of built stations matters
    // here.
    ASSERT_NE(Open(6, false), nullptr);
    h.Frame();
    EXPECT_NE(Station(kCups), nullptr);
    EXPECT_NE(Station(kMachine), nullptr);
    for (int gone : {kPlate, kRack, kSteamer, kDough, kTray, kKettle}) {
        EXPECT_EQ(Station(gone), nullptr) << gone;
        // The scene node is looked up as well as the binding: a station may lose its binding and
        // still leave its node standing, as the next test shows for a kind without behaviour.
        EXPECT_EQ(TavroMonoUtil::FindChild(ui->stuffMgr->stuffParentTrans.get(), std::to_string(gone)), nullptr)
            << gone;
    }
}

TEST_F(KitchenTest, ANeededStationWithoutBehaviourStaysUnboundAndTheLevelStarts) {
    // The order matters: the log is not cleared between the passes, so type 0, which must log
    // nothing, has to come before type 12, which logs the error.
    for (int type : {0, 12}) {
        Row(kTeaEgg)->modelType = type;
        ASSERT_NE(Open(6), nullptr);
        EXPECT_EQ(Station(kTeaEgg), nullptr);
        // Unbound does not mean removed: the station is needed by the level, so its node stays in
        // the scene although GetBindVO finds nothing for it.
        EXPECT_NE(TavroMonoUtil::FindChild(ui->stuffMgr->stuffParentTrans.get(), std::to_string(kTeaEgg)), nullptr);
        EXPECT_NE(Station(kPlate), nullptr);
        EXPECT_EQ(type == 12, h.log.Contains(engine::LogType::Error, "原料类型错误:")) << h.log.Text();
        Close();
    }
}

// Bad rows never hang or stop a level: each is logged and the level starts.
TEST_F(KitchenTest, BadRowsAreLoggedAndTheLevelStarts) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* logged;
    };
    // The spoiled rows are not restored between cases. The second case still has the rack and
    // dough pointing at each other, and the code after the loop relies on the machine's nextStuff
    // still being 0.
    const Case cases[] = {
        {"a nextStuff cycle", [] { Row(kRack)->nextStuff = kDough, Row(kDough)->nextStuff = kRack; }, "原料链循环:"},
        {"cups without feeder", [] { Row(kMachine)->nextStuff = 0; }, "杯子没有前置原料:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        h.log.Clear();
        ASSERT_NE(Open(6), nullptr);
        EXPECT_TRUE(h.log.Contains(engine::LogType::Error, c.logged)) << h.log.Text();
        // Open does not report whether its wait for the countdown ran out, so the state is checked
        // here to prove that the level really started.
        EXPECT_EQ(GameStateManger::Instance().GetGameState(), GameStateType::Enter);
        EXPECT_NE(Station(kPlate), nullptr);
        Close();
    }
    // The cups then take their own row for the feeder's: one cup, filling.
    ASSERT_NE(Open(6), nullptr);
    EXPECT_EQ(Station(kCups)->GetItemCount(), 1);
    EXPECT_EQ(Slot(kCups)->GetItemState(), State::MAKE_TIME);
}

// ---- timers

TEST_F(KitchenTest, MakeDurationFollowsLevelAndDifficultyAndAZeroGivesNoTimer) {
    DataManager::setLevel(kSteamer, 2);  // makeTime 5;4;3
    ASSERT_NE(Open(6), nullptr);
    // Set after Open, which works because GetMackTime applies the factor when it is called. Level
    // 2 picks 4 from 5;4;3, and a factor of 0.1 adds a tenth: 4 * 1.1 = 4.4.
    UserDynDiManager::Instance().favourFix = 0.1f;
    EXPECT_FLOAT_EQ(Station(kSteamer)->item->GetMackTime(), 4.4f);
    // The order of this list is relied on elsewhere: index 1 is taken as the burn timer in the
    // tests below.
    EXPECT_EQ(Slot(kSteamer)->GettimeModelList().size(), 2u);  // make, then burn
    EXPECT_FALSE(Slot(kPlate)->HasTimers());                    // makeTime "0"
    EXPECT_FLOAT_EQ(Station(kPlate)->item->GetMackTime(), 0.f);
}

TEST_F(KitchenTest, QuickBoosterMakesEveryMakeRunOneSecondSpecialStartsIncluded) {
    LevelInfoManager::Instance().AddGameSkill(kQuickBooster);
    DataManagerGuide::isInGuide = true;  // level 10's steamer starts with a short tutorial run
    ASSERT_NE(Open(10), nullptr);
    // The flag is needed only while the level is opened. It goes back to false before the kettle
    // is tapped, so the rest of the test runs outside the tutorial.
    DataManagerGuide::isInGuide = false;
    ASSERT_EQ(Slot(kSteamer)->GetItemState(), State::MAKE_TIME);
    EXPECT_FLOAT_EQ(Slot(kSteamer)->MakeTimer()->timeTotal, StuffTimeModel::kSpecialTime);
    // Brackets the end of the run: after 62 frames it must still be going, and at most 4 more may
    // pass before it ends, so it finishes close to frame 64.
    h.Frames(kSecond - 2);
    EXPECT_EQ(Slot(kSteamer)->GetItemState(), State::MAKE_TIME);
    EXPECT_TRUE(UntilState(kSteamer, 0, State::FAIL_TIME, 4));
    // The burn timer keeps its own time.
    EXPECT_FLOAT_EQ(Slot(kSteamer)->GettimeModelList()[1]->timeTotal, 7.f);
    // A machine's run is a make run too (level 1's 2 s).
    ASSERT_TRUE(TapStation(kKettle));
    h.Frames(kSecond - 4);
    EXPECT_EQ(Slot(kKettle)->GetItemState(), State::MAKE_TIME);
    // The end of the kettle's run is read from the tray, because a machine hands its product on as
    // soon as it is ready and does not keep it in its own slot.
    EXPECT_TRUE(h.Until([&] { return Slot(kTray)->GetItemState() == State::COMPLETE; }, 8));
}

TEST_F(KitchenTest, ARunOfNoDurationEndsOnTheNextFrameThatAdvances) {
    // The booster's row, made to last nothing.
    auto* quick = const_cast<UDataSkill*>(UDataManager::GetValueById<UDataSkill>(kQuickBooster));
    ASSERT_NE(quick, nullptr);
    quick->effectVal = 0;
    LevelInfoManager::Instance().AddGameSkill(kQuickBooster);
    ASSERT_NE(Open(6), nullptr);
    // Pausing first separates starting a run from advancing it. The tap still puts the dough in,
    // but a timer of zero length must not finish while the level is paused.
    ui->SetGameSate(GameStateType::Pause);
    ASSERT_TRUE(TapStation(kDough));
    h.Frames(4);
    EXPECT_EQ(Slot(kSteamer)->GetItemState(), State::MAKE_TIME);  // the level stands still
    ui->SetGameSate(GameStateType::Running);
    // Exactly one frame: a run without duration must not need a second one to end.
    h.Frame();
    EXPECT_EQ(Slot(kSteamer)->GetItemState(), State::FAIL_TIME);
}

TEST_F(KitchenTest, TheWarningShowsFromTheFirstFrameAtTwoThirdsAndOnlyWhereLaidOut) {
    ASSERT_NE(Open(6), nullptr);
    ASSERT_TRUE(TapStation(kDough));
    StuffTimeModel* make = Slot(kSteamer)->MakeTimer();
    StuffTimeModel* burn = Slot(kSteamer)->GettimeModelList()[1].get();
    // The steamer's make timer has no warning laid out while its burn timer has one, so one slot
    // covers both cases.
    EXPECT_EQ(make->redState.get(), nullptr);
    ASSERT_NE(burn->redState.get(), nullptr);
    ASSERT_TRUE(UntilState(kSteamer, 0, State::FAIL_TIME, 6 * kSecond));
    float lastFill = 0;
    // Steps one frame at a time so that the loop stops on the very first frame at or past the
    // threshold; the warning must be on in that same frame. With a 7 s burn, two thirds is reached
    // after about 299 frames.
    while (burn->proImg->fillAmount < StuffTimeModel::kWarnFill) {
        EXPECT_FALSE(burn->redState->activeSelf()) << burn->proImg->fillAmount;
        lastFill = burn->proImg->fillAmount;
        h.Frame();
    }
    EXPECT_LT(lastFill, StuffTimeModel::kWarnFill);
    EXPECT_TRUE(burn->redState->activeSelf());
    EXPECT_FLOAT_EQ(burn->redProImg->fillAmount, burn->proImg->fillAmount);
}

TEST_F(KitchenTest, TimersStandInTheCountdownPauseAndOverAndRunInEnter) {
    ASSERT_NE(Open(6, false), nullptr);
    // Fills the slot through the station's item, without a tap, so that a make timer exists before
    // the countdown has ended.
    ASSERT_TRUE(Station(kSteamer)->item->ShowNextStuff(0));  // put in during the countdown
    StuffTimeModel* make = Slot(kSteamer)->MakeTimer();
    h.Frames(kSecond);
    EXPECT_EQ(make->timeCurr, 0.f);
    h.Until([] { return GameStateManger::Instance().GetGameState() == GameStateType::Enter; }, 1000);
    h.Frames(kSecond);
    float ran = make->timeCurr;
    // The tolerance is two frames, about 0.03 s, because the wait above ends on a frame boundary
    // and the frame in which Enter arrives may or may not count.
    EXPECT_NEAR(ran, 1.f, 2.f / kSecond);
    for (GameStateType stop : {GameStateType::Pause, GameStateType::Over}) {
        ui->SetGameSate(stop);
        h.Frames(kSecond);
        // Compared for exact equality: even one frame of progress in Pause or Over would change
        // the value.
        EXPECT_EQ(make->timeCurr, ran);
    }
    ui->SetGameSate(GameStateType::Running);
    h.Frame();
    EXPECT_GT(make->timeCurr, ran);
}

TEST_F(KitchenTest, BurningCountsFromLevelSixAndNeverWithTheNonStickBooster) {
    struct Case {
        int level;
        int booster;
        bool burns;
    };
    const Case cases[] = {{6, 0, true}, {5, 0, false}, {6, kNonStickBooster, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Boosters live in the level info singleton and not in the panel, so without this one
        // case's booster could carry over into the next.
        LevelInfoManager::Instance().ClearGameSkill();
        if (c.booster) LevelInfoManager::Instance().AddGameSkill(c.booster);
        ASSERT_NE(Open(c.level), nullptr);
        ASSERT_TRUE(TapStation(kDough));
        // Cooking and burning take 12 s together, so 13 s leaves 64 spare frames. A place that
        // cannot burn stays in FAIL_TIME, which is the state of cooked food that can still be
        // handed over; DISUSE is the burnt state.
        h.Frames(13 * kSecond);  // 5 s to cook, 7 s to burn
        EXPECT_EQ(Slot(kSteamer)->GetItemState(), c.burns ? State::DISUSE : State::FAIL_TIME);
        EXPECT_EQ(Burnt(), c.burns ? 1 : 0);
        if (c.burns) { EXPECT_EQ(ui->npcMgr->foodStickObj.get(), Slot(kSteamer)->stickTran->gameObject()); }
        Close();
    }
}

// ---- taps

TEST_F(KitchenTest, ADoubleTapOnAReadyPlaceDiscardsItAndCountsWhenItLands) {
    ASSERT_NE(Open(6), nullptr);
    ASSERT_TRUE(TapStation(kStrips));  // the fryer fills at once
    ASSERT_EQ(Slot(kFryer)->GetItemState(), State::COMPLETE);
    // The rack was never tapped, so the strips have no plate to go to. This failed tap also opens
    // the window in which a second one discards.
    EXPECT_FALSE(TapSlot(kFryer, 1));  // no plate to put it on: a shake
    EXPECT_FALSE(TapSlot(kFryer, 1));  // within the window: thrown away
    // The slot is free at once, while the discarded count follows only when the thrown food lands,
    // 18 to 20 frames or about 0.3 s later.
    EXPECT_EQ(Slot(kFryer)->GetItemState(), State::NONE);
    EXPECT_EQ(Discarded(), 0);
    int frames = FramesUntilDiscardCounts();
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(Discarded(), 1);
    EXPECT_EQ(ui->npcMgr->foodDiscardObj.get(), TavroMonoUtil::FindChild(Station(kFryer)->trans(), "Num_1/ClickBtn")->gameObject());
}

TEST_F(KitchenTest, ABurningPlaceSurvivesDoubleTapsAndABurntOneGoesWithOneTap) {
    ASSERT_NE(Open(6), nullptr);
    ASSERT_TRUE(TapStation(kDough));
    ASSERT_TRUE(UntilState(kSteamer, 0, State::FAIL_TIME, 6 * kSecond));
    // Both taps return false because nothing moves to a plate, and here the pair must not discard
    // either: food that is burning can still be served.
    EXPECT_FALSE(TapSlot(kSteamer, 1));
    EXPECT_FALSE(TapSlot(kSteamer, 1));
    EXPECT_EQ(Slot(kSteamer)->GetItemState(), State::FAIL_TIME);
    ASSERT_TRUE(UntilState(kSteamer, 0, State::DISUSE, 8 * kSecond));
    // False again, although this tap does clear the slot: the result tells whether the product
    // moved on, not whether the tap had an effect.
    EXPECT_FALSE(TapSlot(kSteamer, 1));
    EXPECT_EQ(Slot(kSteamer)->GetItemState(), State::NONE);
    // Only the lower bound is checked here; the count on the next line rules out the helper having
    // simply run out of frames.
    EXPECT_GE(FramesUntilDiscardCounts(), 18);
    EXPECT_EQ(Discarded(), 1);
}

TEST_F(KitchenTest, TheBurntLimitEndsTheLevelAndItsRescueClearsTheBurntPlaces) {
    UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(6);
    ASSERT_NE(row, nullptr);
    // The limits have to be in the row before Open. With them a single burnt place is enough to
    // lose.
    row->lostCondition = "1;1;1";
    row->discardCnt = 1;
    engine::Transform* pointed = nullptr;
    int offers = 0;
    // Replaces the fail panel: it records the node the panel would point at and closes at once, so
    // the level goes on without a player.
    LevelLinks::Get().failUIShow = [&](EnumManager::LevelLostCondition lost, engine::Transform* node,
                                       std::function<void()> onClose) {
        EXPECT_EQ(lost, EnumManager::LevelLostCondition::StickNum);
        pointed = node;
        onClose();
    };
    // Replaces the rescue offer and accepts it at once with the kind offered. The other callback
    // is left unnamed and never called.
    LevelLinks::Get().useItemUIShow = [&](EnumManager::eItemType kind, std::function<void()>,
                                          std::function<void(EnumManager::eItemType)> use, GameLevelMgr*) {
        ++offers;
        use(kind);
    };
    ASSERT_NE(Open(6), nullptr);
    ASSERT_TRUE(TapStation(kDough));
    ASSERT_TRUE(UntilState(kSteamer, 0, State::DISUSE, 13 * kSecond));
    // Kept before the rescue so that the same picture can be checked afterwards, both as the node
    // pointed at and as hidden again.
    engine::Transform* burnt = Slot(kSteamer)->stickTran.get();
    ASSERT_TRUE(burnt->gameObject()->activeInHierarchy());
    h.Frame();  // the lose test acts in the next level step
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(pointed, burnt);
    EXPECT_EQ(Slot(kSteamer)->GetItemState(), State::NONE);
    EXPECT_FALSE(burnt->gameObject()->activeInHierarchy());
    // The rescue must take the burnt count back too. At the limit of one, a count left standing
    // would keep the lose condition met.
    EXPECT_EQ(Burnt(), 0);
    EXPECT_EQ(GameStateManger::Instance().GetGameState(), GameStateType::Running);
    EXPECT_FALSE(ui->npcMgr->isAccount);
}

TEST_F(KitchenTest, ToppingsGoOntoAPlateOneStationShort) {
    // Two plates are needed to show which one a topping picks when both could take it.
    Slots(kPlate, 2);
    ASSERT_NE(Open(6), nullptr);
    EXPECT_FALSE(TapStation(kTeaEgg));  // no plate yet
    ASSERT_TRUE(TapStation(kRack));     // both plates at once
    EXPECT_EQ(Slot(kPlate, 0)->GetItemInd(), 0);
    EXPECT_EQ(Slot(kPlate, 1)->GetItemInd(), 0);
    ASSERT_TRUE(TapStation(kDough));
    ASSERT_TRUE(UntilState(kSteamer, 0, State::FAIL_TIME, 6 * kSecond));
    ASSERT_TRUE(TapSlot(kSteamer, 1));  // the bun onto the first plate
    // GetItemInd is only a position within the station, and EntryFood turns it into a dish id.
    // Index 0 is the bare plate, so a change of dish shows how the plate was filled.
    EXPECT_EQ(Station(kPlate)->EntryFood(Slot(kPlate, 0)->GetItemInd()), 9001);
    // The first egg completes the bun on plate 0 into 9004, the second makes 9003 on the bare
    // plate 1, and the third finds no plate it fits and is refused.
    ASSERT_TRUE(TapStation(kTeaEgg));  // the lowest plate that fits: bun and egg, not a bare egg
    EXPECT_EQ(Station(kPlate)->EntryFood(Slot(kPlate, 0)->GetItemInd()), 9004);
    ASSERT_TRUE(TapStation(kTeaEgg));
    EXPECT_EQ(Station(kPlate)->EntryFood(Slot(kPlate, 1)->GetItemInd()), 9003);
    EXPECT_FALSE(TapStation(kTeaEgg));  // no plate a tea egg finishes
    // The warmer hands its rice on by itself, and loses it when no plate is bare.
    ASSERT_TRUE(TapStation(kRice));
    // The warmer's run gets 130 frames, 2 s and two frames over. Its empty slot together with two
    // unchanged plates shows that the rice was dropped, not kept waiting.
    h.Frames(2 * kSecond + 2);
    EXPECT_EQ(Slot(kWarmer)->GetItemState(), State::NONE);
    EXPECT_EQ(Station(kPlate)->EntryFood(Slot(kPlate, 0)->GetItemInd()), 9004);
    EXPECT_EQ(Station(kPlate)->EntryFood(Slot(kPlate, 1)->GetItemInd()), 9003);
}

TEST_F(KitchenTest, AMachineRefusesATapWhileItRunsAndFillsTheWholeTray) {
    Slots(kTray, 3);
    ASSERT_NE(Open(6), nullptr);
    ASSERT_TRUE(TapStation(kKettle));
    EXPECT_FALSE(TapStation(kKettle));
    // Waits on the last slot, index 2, and then checks all three, so a tray filled only in part
    // fails the test.
    ASSERT_TRUE(h.Until([&] { return Slot(kTray, 2)->GetItemState() == State::COMPLETE; }, 3 * kSecond));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(kTray, i)->GetItemState(), State::COMPLETE);
    EXPECT_TRUE(TapStation(kKettle));  // it starts again once its run is over
}

// ---- cups and trays

TEST_F(KitchenTest, CupsFollowTheirMachinesLevelAtTheChildrenOfItsPlaces) {
    // Level 0 also gives one cup, through the max below, so the cups' station is not left without
    // a slot when its machine has no level.
    for (int level : {3, 1, 0}) {
        SCOPED_TRACE(level);
        DataManager::setLevel(kMachine, level);
        ASSERT_NE(Open(6), nullptr);
        StuffBindVO* cups = Station(kCups);
        int shown = std::max(level, 1);
        EXPECT_EQ(cups->GetItemCount(), shown);
        // Each count of cups has its own layout node. With three, cup 2 stands at child 1 of pos3;
        // with one, pos1 is itself the place and has no child to ask for.
        engine::Transform* places = TavroMonoUtil::FindChild(cups->trans(), "MovePos/pos" + std::to_string(shown));
        ASSERT_NE(places, nullptr);
        for (int n = 1; n <= 4; ++n) {
            engine::Transform* cup = TavroMonoUtil::FindChild(cups->trans(), "Num_" + std::to_string(n));
            EXPECT_EQ(cup->gameObject()->activeSelf(), n <= shown) << n;
            if (n > shown) continue;
            engine::Transform* place = shown == 1 ? places : places->GetChild(n - 1);
            EXPECT_EQ(cup->position(), place->position()) << n;
        }
        // Every cup fills by itself; taking one refills it at once.
        EXPECT_EQ(Slot(kCups)->GetItemState(), State::MAKE_TIME);
        ASSERT_TRUE(UntilState(kCups, 0, State::COMPLETE, 4 * kSecond));
        // Calls the station's own callback for a product that was taken. No customer comes in
        // these tests, so nothing else would empty the cup.
        cups->item->OnMoveCallback(0);
        EXPECT_EQ(Slot(kCups)->GetItemState(), State::MAKE_TIME);
        Close();
    }
}

TEST_F(KitchenTest, AfterAnUpgradeATrayShowsItsSlotCountAndTheNewOnesStartEmpty) {
    Slots(kTray, 1);
    ASSERT_NE(Open(6), nullptr);
    ASSERT_TRUE(TapStation(kKettle));
    ASSERT_TRUE(h.Until([&] { return Slot(kTray)->GetItemState() == State::COMPLETE; }, 3 * kSecond));
    // The slot count changes while the level is open. The tray has to follow once its row is
    // handed to the upgrade manager and the upgrade logic is run.
    Slots(kTray, 3);
    GameLvUpManager::Instance().AddStuffData(Row(kTray));
    GameLvUpManager::Instance().GameLevelUpLogic();
    StuffBindVO* tray = Station(kTray);
    EXPECT_EQ(tray->GetItemCount(), tray->item->GetNum());
    EXPECT_EQ(tray->GetItemCount(), 3);
    // Adds up the active flags of the nodes, so the slots on screen are compared separately from
    // the count the station reports.
    int shown = 0;
    for (int n = 1; n <= 3; ++n)
        shown += TavroMonoUtil::FindChild(tray->trans(), "Num_" + std::to_string(n))->gameObject()->activeSelf();
    EXPECT_EQ(shown, 3);
    // The product made before the upgrade must survive it; only the slots that are new start
    // empty.
    EXPECT_EQ(Slot(kTray, 0)->GetItemState(), State::COMPLETE);
    EXPECT_EQ(Slot(kTray, 1)->GetItemState(), State::NONE);
    EXPECT_EQ(Slot(kTray, 2)->GetItemState(), State::NONE);
    EXPECT_EQ(GameStateManger::Instance().GetGameState(), GameStateType::Running);
}

// ---- station sounds

// Each station's cookAudio users equal its running make timers, its countDownAudio users its
// ready places (a machine's product is handed on the moment it is ready), after every step.
TEST_F(KitchenTest, StationSoundsArePairedWithRunningTimersAndReadyPlaces) {
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // These helpers return closures and do not act at once: the ids are captured by value and the
    // action runs when the loop reaches its step, after that sequence's level has been opened.
    auto tap = [this](int id) { return [this, id] { TapStation(id); }; };
    auto tapSlot = [this](int id, int n) { return [this, id, n] { TapSlot(id, n); }; };
    // The cast drops the fraction: 5.2 s is 332.8 frames and becomes 332, still past the 320 of a
    // 5 s cook.
    auto wait = [this](float seconds) { return [this, seconds] { h.Frames(int(seconds * kSecond)); }; };
    auto refill = [this] { Station(kCups)->item->OnMoveCallback(0); };
    // Together the sequences go through the ways a sound can start or stop: a hand-over, a refill,
    // a burn with its discard, a double tap, a first tap on each of two places, a refused machine,
    // and rice with and without a plate to receive it.
    const std::vector<std::vector<Step>> sequences = {
        {{"rack", tap(kRack)}, {"dough", tap(kDough)}, {"cook", wait(5.2f)}, {"hand over", tapSlot(kSteamer, 1)}},
        {{"cups fill", wait(3.2f)}, {"refill", refill}, {"fill again", wait(3.2f)}},
        {{"dough", tap(kDough)}, {"cook and burn", wait(12.5f)}, {"discard", tapSlot(kSteamer, 1)}, {"land", wait(0.5f)}},
        {{"fryer", tap(kStrips)}, {"tap", tapSlot(kFryer, 1)}, {"double", tapSlot(kFryer, 1)}},
        {{"fryer", tap(kStrips)}, {"first", tapSlot(kFryer, 1)}, {"second place", tapSlot(kFryer, 2)}},
        {{"kettle", tap(kKettle)}, {"refused", tap(kKettle)}, {"boil", wait(2.2f)}, {"again", tap(kKettle)},
         {"half", wait(1.f)}},
        {{"rice", tap(kRice)}, {"warm", wait(2.2f)}, {"rack", tap(kRack)}, {"rice", tap(kRice)}, {"warm", wait(2.2f)}},
    };
    // The fifth sequence taps the fryer's second place, so two slots must exist before any level
    // is opened.
    Slots(kFryer, 2);
    for (size_t s = 0; s < sequences.size(); ++s) {
        ASSERT_NE(Open(6), nullptr);
        for (const Step& step : sequences[s]) {
            step.run();
            // Every station is checked after each step, not just the one acted on, because a step
            // may start or end runs elsewhere, as the cups filling by themselves do.
            for (auto& station : ui->stuffMgr->GetStuffBindVOList()) {
                const UDataStuff* row = station->stuffData();
                int running = 0, ready = 0;
                for (auto& slot : station->itemVOList) {
                    // A slot without timers returns null from MakeTimer, hence the test before the
                    // call. Each true adds one to the count.
                    running += slot->MakeTimer() && slot->MakeTimer()->IsAleradyShowTime();
                    // Machines of this kind are left out because their product is handed on as
                    // soon as it is ready and holds no ready sound.
                    ready += Ready(slot.get()) && station->modelType != StuffModelType::特殊单品自动分发;
                }
                auto users = [](const std::string& name) {
                    auto& dic = SoundManager::Instance().stuffAudioDic;
                    auto it = dic.find(name);
                    // A missing name counts as no users, so a sound that was never started and one
                    // that was fully released compare alike.
                    return it == dic.end() ? 0 : it->second;
                };
                std::string where = "sequence " + std::to_string(s) + " after " + step.what + ", station " +
                                    std::to_string(station->stuffId());
                // Users are counted by sound name but running timers by station, so this holds
                // only while no two stations of the fixture share a sound. A row without a sound
                // has nothing to compare.
                if (!row->cookAudio.empty()) { EXPECT_EQ(users(row->cookAudio), running) << where; }
                if (!row->countDownAudio.empty()) { EXPECT_EQ(users(row->countDownAudio), ready) << where; }
            }
        }
        Close();
        // Checked after the panel has gone: an entry still in the map must have a user. A count of
        // zero would be an entry not removed, and a negative one a release without its start.
        for (auto& [name, count] : SoundManager::Instance().stuffAudioDic) EXPECT_GT(count, 0) << name;
    }
}

}  // namespace
