#pragma once
// EndlessAccount: the settle of an endless level, opened in place of the result screen when the
// level's time runs out or its lose condition ends it. The level's coins are its score; the panel
// pays score x 1.2 chapter coins (whole coins) and score / 100 diamonds (at most 20, shown only
// when there are any), keeps the best score of the level, sends the game-over log as a win and
// asks for the endless-win interstitial, all once, when it is shown.
//
// Closing (the close button, and the back key while the panel is on top) starts the popup's
// close animation; 0.3 s later the panel is destroyed and the scene flow leaves the level. Only
// the first close acts: a back key after the button does not load the menu a second time.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class GameLevelMgr;
class LevelNPCMgr;

class EndlessAccount : public UPanelBase<EndlessAccount> {
public:
    static constexpr const char* C_NAME = "EndlessAccount";
    static constexpr float kCloseDelay = 0.3f;  // seconds from the close to the scene change

    // ---- layout references
    engine::Ref<engine::Text> awardNumTxt;        // chapter coins paid
    engine::Ref<engine::GameObject> popAnim;      // the object of the open/close animation; may be none
    engine::Ref<engine::GameObject> diamondObj;   // diamond reward group
    engine::Ref<engine::Text> diamondNumTxt;
    engine::Ref<engine::Image> currencyIcon;      // the current chapter's coin

    // ---- the level being settled (owned by the level panel, read only while filling)
    GameLevelMgr* levelMgr = nullptr;
    LevelNPCMgr* npcMgr = nullptr;

    // Opens the panel, hands it the level's managers and fills it (pays the reward).
    static void Show(GameLevelMgr* levelMgr, LevelNPCMgr* npcMgr);

    // The coins and diamonds a score pays; a negative score pays nothing.
    static int RewardOf(int score);
    static int DiamondsOf(int score);

    void CloseUI();
    void OnESCClick() { CloseUI(); }
    bool IsClosing() const { return closing_; }

protected:
    void _Awake() override;
    void _OnDisable() override;

private:
    void InitUIInfo();

    bool closing_ = false;
};
