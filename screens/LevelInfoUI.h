#pragma once
// LevelInfoUI: the pre-level window between the chapter map and a level: the level's name with
// the star it is about to earn, the stars earned, the win target and lose condition, the level
// type and the boosters to take along; for an endless level the tries used today and the
// challenge tickets. It may offer a gift pack beside the level card, and it runs the start of a
// level: endless tries and tickets, the energy check with its offers, a forced video for
// low-spending players, the energy deduction with the flying energy icon, and the scene switch.
//
// Index: layout references; state; opening; buttons; the start of a level.
//
// Input: every button but the booster refresh is ignored while isCanClick is false: from the
// start of the opening until 0.03 s after the open animation ends, and from the start of the
// energy animation until the level loads. A window opened for a level without a row logs it,
// shows nothing more and stays closable.
//
// Stored: "IsShowKeyAnim" (id list: levels whose golden-key animation has played),
// "BounceGiftCount" (+1 per paid gift offer shown here), "VideoCheifGiftCount" (plain store: videos
// towards the video chef pack, 0..2).
#include <array>
#include <string>
#include <vector>

#include "data/EnumManager.h"
#include "data/UDataLevel.h"
#include "data/UDataPushGift.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"
#include "kit/Popup.h"

class LevelInfoUI : public UPanelBase<LevelInfoUI> {
public:
    static constexpr const char* C_NAME = "LevelInfoUI";
    static constexpr const char* IsShowKeyAnim = "IsShowKeyAnim";
    static constexpr const char* BounceGiftCount = "BounceGiftCount";
    static constexpr const char* VideoCheifGiftCount = "VideoCheifGiftCount";
    static constexpr int kShownTriesCap = 2;  // the tries line never shows more used tries
    static constexpr float kCloseDelay = 0.3f;

    // ---- layout references (declaration order)
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Transform> starParent;
    engine::Ref<engine::Image> successImg;
    engine::Ref<engine::Text> targetNumTxt;
    engine::Ref<engine::Image> failImg;
    engine::Ref<engine::Image> levelTypeImg;
    engine::Ref<engine::Transform> itemParent;
    engine::Ref<engine::GameObject> redDotObj;
    engine::Ref<Popup> popAnim;
    engine::Ref<engine::GameObject> healthObj;
    engine::Ref<engine::GameObject> powerObj;
    engine::Ref<engine::Transform> goldKeyTran;
    engine::Ref<engine::Transform> keyPosTran;
    engine::Ref<engine::Transform> levelInfoObj;
    engine::Ref<engine::Text> chellengeTimesTxt;
    engine::Ref<engine::Text> endlessDes;
    engine::Ref<engine::Text> challageCountUI;
    engine::Ref<engine::Transform> levelGiftObj;
    engine::Ref<engine::Text> giftNameTxt, giftPriceTxt, giftTimeTxt;
    std::vector<engine::Ref<engine::GameObject>> giftInfoObj;
    float giftMoveTime = 0.3f;

    // ---- state
    const UDataLevel* levelData = nullptr;
    int curChapterId = 1;
    engine::Vector3 initPos{};
    bool isRecored = false;
    bool isCanClick = true;
    const UDataPushGift* curPushData = nullptr;
    std::array<EnumManager::ItemID, 2> curRandomGift{EnumManager::ItemID::美味大礼包, EnumManager::ItemID::香辣大礼包};
    bool isPlay = false;

    static void Show(int levelId, bool isRecored);
    // Reopens the window as it was (back from the upgrade screen).
    static void Show();

    // ---- buttons
    void OnBattleClick();
    void OnItemClick(engine::GameObject* itemObj);
    void OnLevelUpInfoClick();
    void CloseLevelInfo();
    void ClickGiftBtn();

    void OnItemCountChange(int num);
    void OnBuyChallengeSuccess();
    // Index of a pack's card variant: 20002 → 0, 20003 → 1, 20010 → 2, 20006 → 3, else −1.
    static int GiftVariantIndex(int packId);

protected:
    void _Awake() override;
    void _OnDisable() override;

private:
    void InitLevelInfoData(int levelId);
    void FillEndless();
    void FillLevel();
    void FillBoosterSlots();
    void ShowUIinAnim();
    void OnOpenAnimPlayEnd();
    void PlayKeyAnim();
    void ShowLeveGift();
    void ShowGiftVariant(int packId);
    void NotEnergyFull();
    void LowUserEnter();
    void PlayPowerAnim(bool isVideoIn);
    void LoadGame();
    void OnLevelUpBackFunc();

    bool closing_ = false;
    bool starting_ = false;
};
