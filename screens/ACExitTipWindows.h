#pragma once
// ACExitTipWindows: the warning shown when the player leaves or gives up a birthday activity
// level that is ahead of the reached-level record: leaving puts the record back to the level
// before the stage's first (ReturnMinLevel; the checkpoint stays), so the stage is played again
// from its start. A retry costs 20 diamonds except on the first level of a stage.
//
// From the pause window (isPaseIn) it offers exit (leave the level now) and close (back to the
// paused level, which runs again 0.3 s later); from the result window, try again and close (back
// to the activity map). The back key closes.
//
// Layout contract: "Window/Progress" is the progress row (see ActivityWindowSup).
#include <functional>
#include <vector>

#include "data/UDataLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"
#include "kit/UIClassManager.h"

class Popup;

class ACExitTipWindows : public UPanelBase<ACExitTipWindows> {
public:
    static constexpr const char* C_NAME = "ACExitTipWindows";

    engine::Ref<engine::Image> levelProSlider;
    engine::Ref<Popup> popAnim;
    engine::Ref<engine::Text> showTipText;
    engine::Ref<engine::GameObject> tryBtn, exitBtn;
    engine::Ref<engine::Transform> backLevelPos;
    engine::Ref<engine::GameObject> useDiaHintObj;
    std::vector<UIClassManager::ActivityProgressUI> progressUIList;
    const UDataLevel* curLevelData = nullptr;
    int curACLevel = 0;
    std::function<void()> OnBackFunc;
    int rewardMinLevelNum = 0;
    int curBackIndex = 0;
    bool isPaseIn = false;

    static void Show(const UDataLevel* curLevel, std::function<void()> exutCallBack, bool isPaseIn);
    void ClickTryAgain();
    void ClickExit();
    void ClickClose();

protected:
    void _Awake() override;

private:
    // The record falls back to the row before the stage's first level.
    void ReturnMinLevel();

    bool leaving_ = false;
};
