#pragma once
// ACExitTipWindows: the warning shown when the player leaves an activity level ahead of the
// reached-level record. For now a titled window that records what it was shown for: exit (from
// the pause window) leaves the level; close runs the caller's action at once and 0.3 s later,
// from the pause window, lets the level run again, otherwise goes back to the activity map; try
// again reloads the level.
#include <functional>
#include <optional>

#include "data/UDataLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/UPanelBase.h"

class Popup;

class ACExitTipWindows : public UPanelBase<ACExitTipWindows> {
public:
    static constexpr const char* C_NAME = "ACExitTipWindows";

    engine::Ref<engine::GameObject> tryBtn, exitBtn;
    engine::Ref<Popup> popAnim;
    const UDataLevel* curLevelData = nullptr;
    std::function<void()> OnBackFunc;
    bool isPaseIn = false;

    struct Shown {
        const UDataLevel* curLevel;
        bool hasCallBack;
        bool isPaseIn;
    };
    static inline std::optional<Shown> lastShown;

    static void Show(const UDataLevel* curLevel, std::function<void()> exutCallBack, bool isPaseIn);
    void ClickTryAgain();
    void ClickExit();
    void ClickClose();
};
