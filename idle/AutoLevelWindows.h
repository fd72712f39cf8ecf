#pragma once
// AutoLevelWindows: the upgrade window of one idle building, opened by a tap on the building. Two
// tracks: income (the benefit level, whose achievements are shown as a row of milestones that
// scrolls to the next one) and speed (the time level, up to 20). A press on a track's button
// buys one level; holding it buys again after 0.5, 0.4, 0.3, 0.2 and 0.1 s, then every frame,
// while the idle money lasts and the track is below its maximum. A hold ends on release, when
// the window hides and on the application's pause notice (a release lost with the focus would
// otherwise keep buying).
//
//   show     Show (static) -> UpdateData, ShowUI: the row (AchieveUIBack, InitAchieveUI,
//            UpdateAchieveUI, UpdataAchieveParPos), UpdateBuildUI, UpdateLevelItem
//   tracks   UpdateBenefitLevelUI, UpdateTimeLevelUI, UpdateLevelBtn (also from the screen's
//            collects), GetAchieveProgress, GetNextBenefitInfo
//   buying   ClickDownLevel (press), ClikcUp (release), AutoLevel (each frame), LevelBenefit,
//            LevelTime; ClikcClose hides the window, which is kept for the next building
//
// A level bought is paid and stored in one durable step. With isNeddLeveCost clear (a layout
// value) levels are free. The row's geometry (its view's width, the items' pitch) is the layout's.
#include <vector>

#include "data/DataClassManager.h"
#include "data/StructManager.h"
#include "data/UDataAuto.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"
#include "kit/UIClassManager.h"

class AutoBuildItem;

class AutoLevelWindows : public UPanelBase<AutoLevelWindows> {
public:
    static constexpr const char* C_NAME = "AutoLevelWindows";
    static constexpr float kFirstHold = 0.5f, kHoldStep = 0.1f;

    // ---- layout
    engine::Ref<engine::Transform> achieveItemPar, achieveItmeChild;
    engine::Ref<engine::Image> buildIcon;
    engine::Ref<engine::Text> buildName, buildLevel, buildSecBene;
    UIClassManager::AutoLevelUI benefitLevelUI, timeLevelUI;
    bool isNeddLeveCost = true;

    // ---- state
    const UDataAuto* curAutoData = nullptr;
    engine::Ref<AutoBuildItem> curAutoBuildItem;
    std::vector<AutoAchieveData> curAchieveDataList;
    int curBenefitLevel = 1;
    StructManager::AutoBenefitLeStru curLevelBenefiyData;
    int maxAchieveLevel = 0;
    std::vector<UIClassManager::AutoAchieveUI> achieveUIList;
    bool isClickLevelBe = false, isClickLevelTime = false;
    float quickTime = kFirstHold;
    float recordLevelPressTime = 0;

    // Opens the window on this building (its item on the screen may be null).
    static void Show(const UDataAuto& autoData, AutoBuildItem* curBuildItem);
    // The window while it is shown, else null.
    static AutoLevelWindows* Shown();

    void UpdateData();
    void ShowUI();
    void AchieveUIBack(int index, engine::Transform* child);
    void InitAchieveUI();
    void UpdateAchieveUI();
    void UpdataAchieveParPos();
    void UpdateBuildUI();
    void UpdateLevelItem();
    void UpdateBenefitLevelUI();
    void UpdateTimeLevelUI();
    void UpdateLevelBtn();
    // The fill of milestone i towards the next one, in [0, 1].
    float GetAchieveProgress(int i) const;
    // What an achievement does, as shown ("Income x2", "All shops x2", "Upgrades -10%").
    static std::string GetNextBenefitInfo(const AutoAchieveData& data);

    void ClickDownLevel(bool isBenefit);
    void ClikcUp(bool isBenefit);
    void ClikcClose();
    void InitUI() {}
    void ResetData() { isClickLevelBe = isClickLevelTime = false; }

    void AutoLevel();
    void LevelBenefit();
    void LevelTime();

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;
    void Update() override { AutoLevel(); }
    void OnDestroy() override;

private:
    // One level of a track: false (nothing changed) at its maximum or without the money.
    bool BuyLevel(bool isBenefit);
    void AfterLevel(bool isBenefit);

    int noticeId_ = 0;
};
