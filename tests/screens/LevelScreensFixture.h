#pragma once
// The game's content with the panel root and the catalogs, for the chapter map, the pre-level
// window and the level's result screens. Rows changed in a test are reloaded by the next test's
// harness.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/PlayerDataManager.h"
#include "data/UserJudgeManager.h"
#include "economy/PowerTimeManager.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "kit/TipsUIManager.h"
#include "framework/LocalizationManager.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "sdk/KVXSDK.h"
#include "tests/ads/FakeAdvertWrapper.h"

namespace screenkit {

constexpr const char* kPopupRoot = "UIScene/Canvas/_PopupRoot/";
constexpr const char* kNormalRoot = "UIScene/Canvas/_NormalRoot/";

class LevelScreensFixture : public ::testing::Test {
protected:
    engine::testkit::Harness h;

    void SetUp() override {
        DataManager::Init();
        USoundManager::LoadScene("Menu");
        USoundManager::LoadScene("Game");
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
    }

    // The energy timer, a full energy bar, and a paying player (who sees no forced video; the
    // tests of low spenders say so). Adverts answer through a scripted SDK when asked for.
    void PlayerSetUp() {
        engine::GameObject::Create("PowerTimeManager")->AddComponent<PowerTimeManager>();
        UserJudgeManager::Instance().InitUser(true, 20, 15);
        PlayerDataManager::SetGamePower(5);
    }
    FakeAdvertWrapper* InstallAdverts() {
        auto wrapper = std::make_unique<FakeAdvertWrapper>();
        FakeAdvertWrapper* ads = wrapper.get();
        KVXSDK::SetPush(std::move(wrapper));
        return ads;
    }

    // A failed test shows what the game logged.
    void TearDown() override {
        if (HasFailure()) std::cout << h.log.Text() << "\n";
    }

    static UDataLevel* Level(int number) { return DataManagerLevel::Instance().GetLevelDataByLevelId(number); }
    static void Stars(int number, int stars) { LevelDataSup::SetPassLevelStar(Level(number), stars, false); }
    static void Passed(int chapter, int level) { ChapterDataManager::SetChapterLevel(chapter, level); }

    static engine::GameObject* Panel(const std::string& name) {
        UPanelManager* mgr = UPanelManager::Instance();
        engine::GameObject* go = mgr ? mgr->GetPanel(name) : nullptr;
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    static engine::GameObject* Find(const std::string& path) { return engine::testkit::FindByPath(path); }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // A toast with the text of key (filled with args) is rising.
    static bool Toasted(const std::string& key, const std::vector<UFormatArg>& args = {}) {
        const std::string text = LocalizationManager::Instance().GetLocalizationTextArgs(key, args);
        for (auto& label : TipsUIManager::Instance().showList)
            if (label && label->text == text) return true;
        return false;
    }
    // Steps for that many seconds of game time.
    void Seconds(double s) { h.Frames(int(s * 64 + 0.5)); }
};

}  // namespace screenkit
