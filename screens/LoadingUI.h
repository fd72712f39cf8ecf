#pragma once
// LoadingUI: the one panel that switches between the menu scene (1) and the level scene (2).
//
// Entering a level (LoadGame) loads scene 2 asynchronously with its activation held until the
// bar, easing towards the load's progress (1 from 0.9 on) by frame time x 15, is within 0.01 of
// full; then the level panel opens and this panel goes. Every way back to the menu (LoadMenu,
// LoadLvUp, EndlessAccountLoadUI, LoadActivitySettle) goes through NormalLoad: the level panel
// is destroyed, the tutorial state a level may leave behind is cleared, scene 1 loads at the end
// of the frame, and the target screen opens at once; the panel opens and goes within the call.
// The back key does nothing while the panel is up: a level load must not be stopped halfway.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "framework/UPanelBase.h"

class LoadingUI : public UPanelBase<LoadingUI> {
public:
    static constexpr const char* C_NAME = "LoadingUI";
    static constexpr float kEaseRate = 15.f;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> m_textProgress;
    std::shared_ptr<engine::AsyncOperation> operation;
    float targetValue = 0;

    static void LoadGame(bool isTry);
    static void LoadMenu();
    static void LoadLvUp(int section);
    static void EndlessAccountLoadUI();
    static void LoadActivitySettle();
    static void NormalLoad();
    static void ClearAudio();

    void OpenLoadScene();

protected:
    void _Awake() override;
    void Update() override;

private:
    static LoadingUI* Open();
    static void HideSelf();
    engine::Routine AsyncLoading();
    void SetBar(float value);

    float bar_ = 0;  // the bar's value, kept without a slider too
};
