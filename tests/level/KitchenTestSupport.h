#pragma once
// A level opened in the level panel for the kitchen tests, with the helpers they share: stations
// by id, taps on their buttons at the buttons' centres (through the engine's input), and frames
// stepped until a slot reaches a state.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/services/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPanelManager.h"
#include "level/GameStateManger.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "level/LevelStuffMgr.h"
#include "level/stations/StuffBindVO.h"
#include "level/stations/StuffItemBase.h"

namespace kitchen_test {

using State = EnumManager::StuffItemState;

class KitchenFixture : public ::testing::Test {
protected:
    // root: a content folder in place of the game's (the panel root still comes from the game's).
    explicit KitchenFixture(std::string root = "") : root_(std::move(root)) {}

    engine::testkit::Harness h;
    LevelLinks::Scoped links;
    GameUI* ui = nullptr;

    void SetUp() override {
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
        if (!root_.empty()) engine::Resources::SetRoot(root_);
        DataManager::Init();
    }

    // Opens the level; with play, steps through the start countdown (the level then runs).
    // No customer comes, so nothing takes a dish from the kitchen.
    GameUI* Open(int level, bool play = true) {
        LevelInfoManager::Instance().curLevelId = level;
        GameUI::Show();
        ui = GameUI::Live();
        if (!ui) return nullptr;
        ui->test = true;
        if (play) h.Until([] { return GameStateManger::Instance().GetGameState() == GameStateType::Enter; }, 1000);
        return ui;
    }
    void Close() {
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
        ui = nullptr;
    }

    StuffBindVO* Station(int id) const { return ui ? ui->stuffMgr->GetBindVO(id) : nullptr; }
    StuffItemVO* Slot(int id, int ind = 0) const {
        StuffBindVO* s = Station(id);
        return s ? s->GetItemVO(ind) : nullptr;
    }
    // The button of the station node, or of its slot node "Num_" + n.
    static std::string ButtonPath(StuffBindVO* station, int n = 0) {
        std::string node = n > 0 ? "Num_" + std::to_string(n) + "/" : "";
        engine::Transform* button = TavroMonoUtil::FindChild(station->trans(), node + "ClickBtn");
        return button ? button->gameObject()->Path() : "";
    }
    // A tap at the button's centre; true when the product moved (the tap handler leaves its result
    // in the tutorial's shared flag).
    static bool TapMoved(const std::string& path) {
        DataManagerGuide::isCanClick = false;
        return engine::testkit::Tap(path) && DataManagerGuide::isCanClick;
    }
    bool TapStation(int id) { return TapMoved(ButtonPath(Station(id))); }
    bool TapSlot(int id, int n) { return TapMoved(ButtonPath(Station(id), n)); }
    // Steps frames until slot ind of the station is in the state (at most maxFrames).
    bool UntilState(int id, int ind, State state, int maxFrames = 2000) {
        return h.Until([&] { return Slot(id, ind) && Slot(id, ind)->GetItemState() == state; }, maxFrames);
    }
    static bool Ready(const StuffItemVO* slot) {
        return slot && (slot->GetItemState() == State::COMPLETE || slot->GetItemState() == State::FAIL_TIME);
    }

private:
    std::string root_;
};

}  // namespace kitchen_test
