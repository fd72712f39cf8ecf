#pragma once
// The idle screen on the game's layouts, with a street of fixture shops (IdleTables.h), adverts
// answered by the test and the idle guides already seen (a test that wants one clears its flag).
//
//   index  id     opens  income  cycle  achievements
//   0      23001  1      1       10 s   two at 10 (x2, then 10 % cheaper), all x2 at 25
//   1      23002  1      4       60 s   five: 2, 4, 6, 8, 10
//   2      23003  1      10      13 s   three: 3, 6, 9 (its maximum)
//   3      23004  3      20      20 s   one at 20
//   4      23005  4      30      30 s   one at 20
//   5      23006  5      5       0 s    one at 20 (an instant cycle)
//   6      23007  50     50      40 s   one at 20
// The road (25001) gives x3 at its first level, the train x2 at each; buffs cost 1000 x 3^n.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "IdleTables.h"
#include "data/ChapterDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/Input.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoBuildItem.h"
#include "idle/AutoDataSup.h"
#include "idle/AutoModeUI.h"
#include "idle/AutoPrefs.h"
#include "idle/IdleLinks.h"
#include "tests/screens/LevelScreensFixture.h"

namespace idletest {

constexpr const char* kScreen = "UIScene/Canvas/_NormalRoot/AutoModeUI/";
constexpr const char* kPopup = "UIScene/Canvas/_PopupRoot/";

inline const std::vector<Building>& ScreenStreet() {
    static const std::vector<Building> rows = {
        {23001, 1, 50, 1.15, 1, 100, 1.6, 10, 0.05, "10_1_2;10_3_0.1;25_2_2"},
        {23002, 1, 300, 1.16, 4, 500, 1.6, 60, 0.05, "2_1_2;4_1_2;6_1_2;8_1_2;10_2_2"},
        {23003, 1, 100, 1.5, 10, 300, 1.6, 13, 0.05, "3_1_2;6_1_2;9_2_2"},
        {23004, 3, 200, 1.2, 20, 300, 1.6, 20, 0.05, "20_1_2"},
        {23005, 4, 200, 1.2, 30, 300, 1.6, 30, 0.05, "20_1_2"},
        {23006, 5, 200, 1.2, 5, 300, 1.6, 0, 0.05, "20_1_2"},
        {23007, 50, 200, 1.2, 50, 300, 1.6, 40, 0.05, "20_1_2"},
    };
    return rows;
}

class IdleScreenFixture : public screenkit::LevelScreensFixture {
protected:
    FakeAdvertWrapper* ads = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        Start();
        for (int type : {1, 2, 3}) IdleLinks::SetGuideAuto(type);
        Passed(1, 2);  // shops 0-2 open
    }
    // What a start of the game sets up beside the stored state: the player, adverts, the tables.
    void Start() {
        PlayerSetUp();
        ads = InstallAdverts();
        UseBuildings(ScreenStreet());
        UseDecor({{25001, "3_2_2_2_2_2_2_2_2_2", "1;2_1;3_1;4_1;5_1;6_1;7_1;8_1;9_1;10_1;11"},
                  {25002, "2_2_2_2_2_2_2_2_2_2", "5;2_1;3_1;4_1;5_1;6_1;7_1;8_1;9_1;10_1;11"}});
        UseBaseConfig(1000, 3);
        AutoBuildDataManager::Instance().Init();
    }
    // The game quit (with no word to it) and started again on the same store.
    void RestartGame() {
        h.Restart();
        LevelScreensFixture::SetUp();
        Start();
    }

    static AutoBuildDataManager& Idle() { return AutoBuildDataManager::Instance(); }
    static double Money() { return Idle().GetAllBenefit(); }
    static void SetMoney(double m) { Idle().SetBenefit(m - Money()); }
    static const UDataAuto& Row(int index) { return *Idle().BaseAutoDataList().at(size_t(index)); }
    static void Levels(int index, int benefit, int time) {
        UPlayerUtils::Save(AutoPrefs::Key("AutoLevelBene", Row(index).id), benefit);
        UPlayerUtils::Save(AutoPrefs::Key("AutoLevelLevel", Row(index).id), time);
    }

    // Opens (or shows again) the idle screen and lets one frame run.
    AutoModeUI* Show() {
        UPanelManager::Instance()->OpenPanel(AutoModeUI::C_NAME);
        h.Frame();
        return AutoModeUI::Live();
    }
    void Hide() {
        UPanelManager::Instance()->HidePanel(AutoModeUI::C_NAME);
        h.Frame();
    }
    static AutoBuildItem* Item(int index) { return AutoModeUI::Live()->buildUIList.at(size_t(index)).get(); }
    static std::string ItemPath(int index) { return std::string(kScreen) + "Builds/" + std::to_string(Row(index).id); }

    // Steps frames until shops' circles start over: those shops (in order) and what the money rose
    // by in that frame (no shop when none did within the time).
    struct Collect {
        std::vector<int> items;
        double amount = 0;
        bool Only(int item) const { return items == std::vector<int>{item}; }
        bool Has(int item) const { return std::find(items.begin(), items.end(), item) != items.end(); }
    };
    Collect NextCollect(double maxSeconds) {
        AutoModeUI* screen = AutoModeUI::Live();
        std::vector<float> fills;
        for (auto& item : screen->buildUIList) fills.push_back(item->timeCircleImg->fillAmount);
        for (int frame = 0; frame < int(maxSeconds * 64); ++frame) {
            const double before = Money();
            h.Frame();
            Collect c;
            for (size_t i = 0; i < fills.size(); ++i) {
                const float now = screen->buildUIList[i]->timeCircleImg->fillAmount;
                if (now < fills[i] && screen->buildUIList[i]->curAutoData) c.items.push_back(int(i));
                fills[i] = now;
            }
            if (!c.items.empty()) {
                c.amount = Money() - before;
                return c;
            }
        }
        return {};
    }
    // The first collect within the time that shop `item` takes part in.
    Collect CollectOf(int item, double maxSeconds) {
        for (int guard = 0; guard < 1000; ++guard) {
            Collect c = NextCollect(maxSeconds);
            if (c.items.empty() || c.Has(item)) return c;
        }
        return {};
    }

    // A press on a button held for seconds of frames, then released.
    void Hold(const std::string& path, double seconds) {
        auto at = engine::testkit::ReferenceCenter(engine::testkit::FindByPath(path));
        ASSERT_TRUE(at) << path;
        engine::Input::InjectMouseButton(0, true, *at);
        Seconds(seconds);
        engine::Input::InjectMouseButton(0, false, *at);
        h.Frame();
    }
};

}  // namespace idletest
