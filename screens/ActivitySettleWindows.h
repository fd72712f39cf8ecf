#pragma once
// ActivitySettleWindows: the result of a birthday activity level: won or lost, the level's name,
// the stage's progress row with the player's marker, and continue, close or try again.
//
// A win raises the reached-level record to the level (the checkpoint too on a stage's last
// level). On a level won for the first time the marker jumps from the slot before to the level's
// slot along userJumpPath in jumpTime; a level passed before shows the marker on its slot at
// once. Close after a loss on a level ahead of the record opens the leave warning; otherwise it
// goes back to the activity map like continue. The back key closes.
//
// Layout contract: "Window/Progress" is the progress row (see ActivityWindowSup); curLevelPos and
// userJumpPath's object lie in that row, whose slots stand kSlotStep apart from kFirstSlotX.
#include <vector>

#include "data/UDataLevel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"
#include "kit/UIClassManager.h"
#include "screens/WalkPathControl.h"

class GameLevelMgr;

class ActivitySettleWindows : public UPanelBase<ActivitySettleWindows> {
public:
    static constexpr const char* C_NAME = "ActivitySettleWindows";
    static constexpr float kSlotStep = 65.f;
    static constexpr float kFirstSlotX = -131.5f;
    static constexpr float kMarkerY = 21.5f;
    static constexpr float kPathY = 0.64f;

    engine::Ref<engine::GameObject> winObj, failObj;
    engine::Ref<engine::Text> levelNameText;
    engine::Ref<engine::Transform> curLevelPos;
    engine::Ref<engine::Image> levelProSlider;
    engine::Ref<engine::Animator> userPosJumpAni;
    engine::Ref<WalkPathControl> userJumpPath;
    engine::Ref<engine::GameObject> useDiaHintObj;
    float jumpTime = 0.6f;
    std::vector<UIClassManager::ActivityProgressUI> progressUIList;
    const UDataLevel* curLevelData = nullptr;
    int curACLevel = 0;
    int maxPassLevelID = 0;
    int rewardMinLevelNum = 0;
    int curBackIndex = 0;
    bool isWin = false;

    // Called by the level when an activity level ends; levelMgr is read only inside the call.
    static void Show(GameLevelMgr* levelMgr, bool isWin);
    void ClickContinue();
    void ClickClose();
    void ClickTryAgain();

protected:
    void _Awake() override;

private:
    void Settle(const UDataLevel* row, bool won);
    void PlaceMarker();

    bool leaving_ = false;
};
