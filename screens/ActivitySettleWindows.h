#pragma once
// ActivitySettleWindows: the result of an activity level. For now a titled window (won or lost)
// that records what it was shown for: continue (and close) go back to the activity map through
// the menu scene, try again reloads the level.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/UPanelBase.h"

class GameLevelMgr;

class ActivitySettleWindows : public UPanelBase<ActivitySettleWindows> {
public:
    static constexpr const char* C_NAME = "ActivitySettleWindows";

    engine::Ref<engine::GameObject> winObj, loseObj;
    GameLevelMgr* levelMgr = nullptr;  // the level's, read only while the level lives
    bool isWin = false;

    struct Shown {
        GameLevelMgr* levelMgr;
        bool isWin;
    };
    static inline std::optional<Shown> lastShown;

    static void Show(GameLevelMgr* levelMgr, bool isWin);
    void ClickContinue();
    void ClickClose();
    void ClickTryAgain();
};
