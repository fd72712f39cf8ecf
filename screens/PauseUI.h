#pragma once
// PauseUI: the pause window of a running level: it freezes the level, names it, lets the player
// add boosters not chosen before the level (they act once play resumes) and offers to continue or
// to leave.
//
// Continue: the level's own pause-close action runs at once (play resumes at once); 0.3 s later
// the window goes and the boosters taken here are spent and join the level's boosters. Leaving
// drops the boosters taken here unspent.
#include <functional>

#include "data/UDataLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"
#include "kit/Popup.h"

class PauseUI : public UPanelBase<PauseUI> {
public:
    static constexpr const char* C_NAME = "PauseUI";
    static constexpr float kResumeDelay = 0.3f;

    engine::Ref<engine::Text> levelName;
    engine::Ref<engine::Transform> itemParent;
    engine::Ref<engine::Text> testFixInfo;
    const UDataLevel* levelInfo = nullptr;
    engine::Ref<Popup> popAnim;
    std::function<void()> OnUIBackFunc;
    int curPassLevel = 0;

    static void Show(const UDataLevel* levelData, std::function<void()> bacuFunc);

    void OnContinueClick();
    void OnExitClick();
    void OnItemClick(engine::GameObject* itemObj);

    void OnItemCountChange(int num);

protected:
    void _Awake() override;
    void _OnDisable() override;

private:
    void InitUI();
    void SetBackKey();
    bool closing_ = false;
};
