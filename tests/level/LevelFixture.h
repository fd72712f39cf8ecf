#pragma once
// A level of the shipped content with its row and customer kinds changed in memory, opened in a
// level panel and played past its start countdown, with the difficulty factors at 0. Rows are
// reloaded by each test's harness, so the changes never outlive the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/DataManagerNPC.h"
#include "data/UDataFormat.h"
#include "data/UserDynDiManager.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/UPanelManager.h"
#include "level/GameUI.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"

namespace levelkit {

class LevelFixture : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    LevelLinks::Scoped links;
    UDataLevel* row = nullptr;
    GameUI* ui = nullptr;

    void SetUp() override {
        DataManager::Init();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
        // A plain level of the first kitchen: no tutorial step, no endless or activity rules.
        for (UDataLevel* r : DataManagerLevel::Instance().GetAllLevelData())
            if (r->chapter == 1 && !r->specialLevel && !r->isAcLevel && r->guideStep == 0 && r->level > 3) {
                row = r;
                break;
            }
        ASSERT_NE(row, nullptr);
        row->lostCondition = "0;0;0";
        row->fixFood.clear();
        row->specialFood.clear();
    }

    // The panel goes before the harness resets the tables its stations still name.
    void TearDown() override {
        if (GameUI::Live()) {
            UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
            h.Frame();
        }
    }

    // The level's customers: these kinds, each with this patience and anger point.
    void Kinds(const std::vector<int>& ids, float waitTime, float angerTime) {
        row->npcLib.clear();
        for (int id : ids) {
            UDataNPC* kind = DataManagerNPC::GetNPC(id);
            ASSERT_NE(kind, nullptr);
            kind->waitTime = waitTime;
            kind->angerTime = angerTime;
            row->npcLib += (row->npcLib.empty() ? "" : ";") + std::to_string(id);
        }
    }

    // Opens the level and steps until its start countdown has ended.
    void Start() {
        ChapterDataManager::Instance().SetChapter(row->chapter);
        LevelInfoManager::Instance().curLevelId = row->level;
        GameUI::Show();
        ui = GameUI::Live();
        ASSERT_NE(ui, nullptr);
        UserDynDiManager& diff = UserDynDiManager::Instance();
        diff.npcWaiteFix = diff.npcAngerFix = diff.coinFix = diff.npcOrderFix = diff.favourFix = 0;
        ASSERT_TRUE(h.Until([&] { return ui->isRun; }, 64 * 10));
    }

    // Steps until a customer waits at the counter (calm or angry); null after `seconds`.
    NPCVO* WaitForCustomer(int seconds = 30) {
        NPCVO* seat = nullptr;
        h.Until(
            [&] {
                for (auto& s : ui->npcMgr->GetAllNpcVO())
                    if (s->state == NPCState::WAIT || s->state == NPCState::AngerWait) seat = s.get();
                return seat != nullptr;
            },
            64 * seconds);
        return seat;
    }

    // Pools a picture of each of the level's dishes, as the dish stations do, under a station
    // object of the panel, which it returns: where dishes handed to CheckFood start from.
    engine::GameObject* PoolDishPictures() {
        engine::GameObject* station = engine::GameObject::Create("Station", ui->transform());
        station->AddComponent<engine::RectTransform>();
        for (int dish : FoodLib()) {
            engine::GameObject* picture = engine::GameObject::Create("Dish" + std::to_string(dish), station->transform());
            picture->AddComponent<engine::RectTransform>();
            picture->AddComponent<engine::Image>();
            ui->stuffMgr->AddFoodLib(dish, picture->transform());
        }
        return station;
    }
    std::vector<int> FoodLib() const {
        std::vector<int> out;
        for (std::string_view piece : UDataFormat::Split(row->foodLib, ';')) out.push_back(std::stoi(std::string(piece)));
        return out;
    }

    // Seconds of play (the customers' clock).
    double Play() const { return ui->npcMgr->levelRunTime; }
    // Steps until the play clock reaches t, calling each() after every frame.
    void PlayUntil(double t, const std::function<void()>& each = {}) {
        ASSERT_TRUE(h.Until(
            [&] {
                if (each) each();
                return Play() >= t - 1e-9;
            },
            int(64 * (t - Play() + 5))));
    }
};

}  // namespace levelkit
