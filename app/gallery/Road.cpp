/*
 * Drives a harness game through input and waits, one condition at a time, until a wanted screen
 * stands. The steps nest: Level calls LevelWindow, which calls Node, and Map calls Boot, while
 * Node and the calls above it expect the map to be showing already. Waiting goes through Until,
 * which turns seconds into frames at 64 a second and logs what did not come. PrepareProgress
 * writes to the store and restarts the game, so it belongs before Boot. Play and Wait act inside
 * the condition they hand to Until, so the automatic player or the tutorial presses advance along
 * with the frames.
 */
#include "app/gallery/Road.h"

#include <algorithm>
#include <optional>

#include "app/autoplay/LevelRunner.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/EnumManager.h"
#include "data/LevelDataSup.h"
#include "data/PlayerPrefKey.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/services/Device.h"
#include "engine/testing/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TapPoint.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "level/GameUI.h"
#include "screens/GuideDataManager.h"
#include "screens/LevelInfoUI.h"
#include "screens/NoticeGuide.h"

namespace gallery {

namespace {

NoticeGuide* GuidePanel() {
    if (!NoticeGuide::IsShow()) return nullptr;
    UPanelManager* panels = UPanelManager::Instance();
    engine::GameObject* go = panels ? panels->GetPanel(NoticeGuide::C_Name) : nullptr;
    return go ? go->GetComponent<NoticeGuide>() : nullptr;
}

// Nodes are numbered from zero in the scene while levels start at one: level 1 is at
// ".../Level/0/Level".
std::string MapNode(int level) {
    return Road::kNormal + "MenuUI/Map/Content/Map1/Level/" + std::to_string(level - 1) + "/Level";
}

}  // namespace

Road::Road(engine::testkit::Harness& h, int width, int height) : h_(h), width_(width), height_(height) {
    engine::Device::SetScreenSize(width, height);
}

void Road::Restart() {
    h_.Restart();
    engine::Device::SetScreenSize(width_, height_);
}

// With passed = 4 the player arrives at level 5 and levels 1 to 4 get 2, 3, 1 and 2 stars. When
// level passed + 1 has no row, it returns before anything is prepared or restarted.
void Road::PrepareProgress(int passed, int guideStep) {
    DataManager::Init();
    const UDataLevel* next = DataManagerLevel::Instance().GetLevelDataByLevelId(passed + 1);
    if (!next) {
        engine::Debug::LogError("Road: no level " + std::to_string(passed + 1));
        return;
    }
    autoplay::PrepareArrival(*next, 0);
    for (int level = 1; level <= passed; ++level)
        if (const UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(level))
            LevelDataSup::SetPassLevelStar(row, 1 + level % 3, false);
    // Zero counts as a given step; only a negative value takes the other branch.
    if (guideStep >= 0) {
        UPlayerUtils::Save(PlayerPrefKey::guideStep, guideStep);
    } else {
        for (auto idle : {EnumManager::AutoGuideType::基础, EnumManager::AutoGuideType::火车, EnumManager::AutoGuideType::比赛})
            GuideDataManager::Instance().SetGuideAuto(idle);
    }
    Restart();
}

bool Road::Shown(const std::string& path) {
    engine::GameObject* go = engine::testkit::FindByPath(path);
    return go && go->activeInHierarchy();
}

bool Road::Until(const std::function<bool()>& done, double seconds, const std::string& what) {
    // The extra frame makes up for the cut to a whole number, so even a tiny wait gets one: 0.5 s
    // allows 33 frames, 3 s allows 193.
    if (h_.Until(done, int(seconds * 64) + 1)) return true;
    engine::Debug::LogError("Road: no " + what + " within " + std::to_string(int(seconds)) + " s");
    return false;
}

// Rounds to the nearest frame: 0.3 s is 19.2, so 19 frames; 0.2 s is 12.8, so 13.
void Road::Seconds(double seconds) { h_.Frames(int(seconds * 64 + 0.5)); }

bool Road::Tap(const std::string& path) {
    if (engine::testkit::Tap(path)) return true;
    engine::Debug::LogError("Road: the tap on " + path + " did not land");
    return false;
}

bool Road::Opened(const std::string& panelPath, double seconds) {
    if (!Until([&] { return Shown(panelPath); }, seconds, panelPath)) return false;
    Seconds(kOpening);
    // Looked up again because a panel may close during the wait.
    return Shown(panelPath);
}

bool Road::Boot() {
    engine::SceneManager::LoadScene(0);
    return Until([] { return Shown(kNormal + "LoginUI") && !engine::testkit::FindByPath(kNormal + "LoadingGameUI"); }, 10,
                 "title");
}

bool Road::Map() {
    if (!Boot()) return false;
    Tap(kNormal + "LoginUI/Start");  // the title hides itself on the click
    return Until([] { return Shown(kNormal + "MenuUI"); }, 5, "map") && Opened(kNormal + "MenuUI");
}

bool Road::LevelWindow(int level) {
    if (!Node(level)) return false;
    return Until([] {
        auto* ui = UPanelBase<LevelInfoUI>::Instance();
        return ui && engine::IsAlive(ui) && ui->gameObject()->activeInHierarchy() && ui->isCanClick;
    }, 3, "level window");
}

bool Road::Node(int level) {
    const std::string node = MapNode(level);
    // A node under the side buttons is dragged to the middle first, as a player does.
    for (int tries = 0; tries < 4; ++tries) {
        // Found afresh on each try, since the last drag moved the node.
        engine::GameObject* go = engine::testkit::FindByPath(node);
        std::optional<engine::Vector2> at = go ? engine::TapPointOf(go) : std::nullopt;
        // With no node or no tap point there is nothing to drag; the Tap after the loop then fails
        // and logs it.
        if (!at) break;
        engine::GameObject* top = engine::EventSystem::current().Raycast(*at);
        if (top && top->transform()->IsChildOf(go->transform())) break;
        // A slow drag held still before the finger lifts, so the map does not glide on past it.
        const engine::Vector2 from{540, at->y}, to{540 + (540 - at->x), at->y};
        // The drag is level and as long as the node is far from x = 540: a node at x = 100 gives a
        // drag from 540 to 980.
        engine::Input::InjectMouseButton(0, true, from);
        h_.Frame();
        for (int i = 1; i <= 30; ++i) {
            engine::Input::InjectMouseMove(from + (to - from) * (float(i) / 30));
            h_.Frame();
        }
        Seconds(0.3);
        engine::Input::InjectMouseButton(0, false, to);
        Seconds(1);
    }
    return Tap(node);
}

bool Road::Level(int level) {
    if (!LevelWindow(level)) return false;
    Seconds(0.2);
    if (!Tap(kPopups + "LevelInfoUI/Window/StartBtn")) return false;
    return Until([] { return GameUI::Live() && GameUI::Live()->isRun; }, 15, "running level");
}

bool Road::Play(const std::function<bool()>& done, double seconds, const std::string& what) {
    // The player ticks before done is asked, so an action that meets the condition ends the wait
    // in the same check.
    return Until([&] {
        player_.Tick();
        return done();
    }, seconds, what);
}

// A step that is still opening, or covered by an active emptyClick, gives 0, so callers simply ask
// again later.
int Road::StepReady() {
    NoticeGuide* guide = GuidePanel();
    if (!guide || !guide->guideStep || !guide->isCanClick) return 0;
    if (guide->emptyClick && guide->emptyClick->gameObject()->activeInHierarchy()) return 0;
    return guide->guideStep->step;
}

bool Road::PressStep() {
    NoticeGuide* guide = GuidePanel();
    if (!guide || !StepReady()) return false;
    if (guide->guideType == static_cast<int>(EnumManager::GuideType::TextGuide))
        return guide->bgImg && engine::testkit::TapAt(*engine::TapPointOf(guide->bgImg->gameObject()));
    // The finger's tip comes first; the button's own tap point is used only when there is no tip.
    std::optional<engine::Vector2> tip = guide->FingerTip();
    if (!tip && guide->clickBtn) tip = engine::TapPointOf(guide->clickBtn->gameObject());
    return tip && engine::testkit::TouchAt(*tip);
}

bool Road::Wait(const std::function<bool()>& done, double seconds, const std::string& what) {
    return Until([&] {
        // The result of the press is not needed: a step still ready at the next check is pressed
        // again.
        if (StepReady()) PressStep();
        return done();
    }, seconds, what);
}

}  // namespace gallery
