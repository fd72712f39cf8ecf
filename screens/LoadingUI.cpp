/*
 * Switches scenes in two ways. For a level, OpenLoadScene starts the AsyncLoading coroutine, which
 * waits on `operation` while Update eases the bar and finally lets the scene activate. For the
 * menu, each entry runs NormalLoad, opens its own target screen and hides the panel within the
 * same call. `operation` is the link between Update and the coroutine, and Update does nothing
 * while it is empty.
 */
#include "screens/LoadingUI.h"

#include <algorithm>
#include <cmath>

#include "data/DataManagerGuide.h"
#include "economy/LevelUI.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "kit/OpenPanel.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"

namespace {
constexpr const char* kMenuPanel = "MenuUI";
constexpr const char* kBirthActivityPanel = "BirthActivityUI";
constexpr int kMenuScene = 1;
constexpr int kLevelScene = 2;
}  // namespace

LoadingUI* LoadingUI::Open() { return OpenPanel<LoadingUI>(C_NAME); }

void LoadingUI::HideSelf() {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->HidePanel(C_NAME, true);
}

void LoadingUI::_Awake() {
    SetSpecialBackFunction([] {});
}

void LoadingUI::LoadGame(bool isTry) {
    LoadingUI* ui = Open();
    UPanelManager* mgr = UPanelManager::Instance();
    // With isTry set the menu panel is left in place; otherwise it is destroyed if it exists.
    if (!isTry && mgr && mgr->GetPanel(kMenuPanel)) mgr->HidePanel(kMenuPanel, true);
    if (ui) ui->OpenLoadScene();
    ClearAudio();
}

void LoadingUI::NormalLoad() {
    Open();
    if (UPanelManager* mgr = UPanelManager::Instance(); mgr && mgr->GetPanel(GameUI::C_NAME))
        mgr->HidePanel(GameUI::C_NAME, true);
    // A guided level left early keeps its tutorial step set; the menu starts without one.
    DataManagerGuide::isInGuide = false;
    DataManagerGuide::guideData = nullptr;
    engine::SceneManager::LoadScene(kMenuScene);
    ClearAudio();
}

void LoadingUI::LoadMenu() {
    NormalLoad();
    LevelLinks::MenuShow();
    HideSelf();
}

void LoadingUI::LoadLvUp(int section) {
    NormalLoad();
    LevelUI::Show(section, nullptr);
    HideSelf();
}

void LoadingUI::EndlessAccountLoadUI() {
    NormalLoad();
    LevelInfoManager::Instance().EndlessAccountUIJump();
    HideSelf();
}

void LoadingUI::LoadActivitySettle() {
    NormalLoad();
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(kBirthActivityPanel);
    HideSelf();
}

void LoadingUI::ClearAudio() {
    // The "Music" group is not stopped, so background music carries on across the switch.
    USoundManager::StopGroup("UI");
    USoundManager::StopGroup("FX");
}

void LoadingUI::OpenLoadScene() {
    SetBar(0);
    targetValue = 0;
    StartCoroutine(AsyncLoading());
}

engine::Routine LoadingUI::AsyncLoading() {
    operation = engine::SceneManager::LoadSceneAsync(kLevelScene);
    operation->allowSceneActivation = false;
    // Finishes only after Update has set allowSceneActivation. The await gets its own shared
    // pointer, separate from the member that Update uses.
    co_await std::shared_ptr<engine::AsyncOperation>(operation);
    // Emptying the member stops Update from moving the bar once the load is over.
    operation.reset();
    GameUI::Show();
    HideSelf();
}

void LoadingUI::SetBar(float value) {
    bar_ = value;
    if (slider) slider->SetValueWithoutNotify(value);
    if (m_textProgress) m_textProgress->text = std::to_string(int(std::floor(value * 100.f))) + "%";
}

void LoadingUI::Update() {
    if (!operation) return;
    // Held activation keeps the progress short of 1, so 0.9 counts as done; otherwise the bar
    // could not come close enough to full to release the scene.
    targetValue = operation->progress() >= 0.9f ? 1.f : operation->progress();
    float bar = bar_;
    if (bar != targetValue) {
        // A frame of 0.02 s gives t = 0.3, moving a bar at 0.5 towards 1 to 0.65. A frame of 0.1 s
        // would give 1.5; the cap makes it land on the target instead of overshooting.
        const float t = std::min(1.f, engine::Time::DeltaTime() * kEaseRate);
        bar = bar + (targetValue - bar) * t;
    }
    SetBar(bar);
    // Easing closes only part of the gap each frame, so a bar of 0.995 is already accepted as
    // full.
    if (std::fabs(1.f - bar) <= 0.01f) operation->allowSceneActivation = true;
}

ENGINE_REGISTER(LoadingUI, UVisualPanel) {
    type.Field("slider", &LoadingUI::slider);
    type.Field("m_textProgress", &LoadingUI::m_textProgress);
}
