#pragma once
// AutoRankWindows: the contest table of the running season: 50 rows, highest income per second
// first, the countdown to the season's end, the four reward tiers on a sliding panel, and a jump
// to the player's own row. When the countdown ends while it is shown the season is settled: the
// window hides and the result opens for the player's place. Closing only hides it.
#include <vector>

#include "data/DataClassManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class ItemIcon;
class RankItem;

class AutoRankWindows : public UPanelBase<AutoRankWindows> {
public:
    static constexpr const char* C_NAME = "AutoRankWindows";
    static constexpr int kRowCount = 50;
    static constexpr float kRowPitch = 125;         // the rows' cell height and spacing
    static constexpr float kMyRankBaseY = -2940.785f;  // the list's y that brings row 0 into view
    static constexpr float kRewardOpenX = -382, kRewardClosedX = -900;
    static constexpr float kSlideSeconds = 0.5f;

    // ---- layout
    engine::Ref<engine::Transform> rankPar, rankChild;
    engine::Ref<engine::Text> settlementTimeUI;
    engine::Ref<engine::Transform> rewardObj;
    engine::Ref<engine::GameObject> rewardMask;
    std::vector<engine::Ref<engine::Transform>> rewardUIPar;  // one holder of icons per tier

    // ---- state
    std::vector<engine::Ref<RankItem>> curRankItemUIList;
    std::vector<std::vector<engine::Ref<ItemIcon>>> rewardItemList;
    std::vector<DataClassManager::AutoRankData> curRankDataList;
    int curRankIndex = 0;
    float endTime = 0, reduceTime = 0;
    bool isCanDown = false;
    bool isRewardMoving = false;
    std::vector<std::vector<ACBirthRewadData>> rewardDataList;

    static AutoRankWindows* Shown();

    void InitUI();
    void UpdateUI();
    void ClickClose();
    void ClickRewad();
    void CliclkCloseReward();
    void ClickMyRank();

protected:
    void _Awake() override;
    void _OnEnable() override;
    void Update() override;

private:
    void CreatRankCall(int index, engine::Transform* child);
    void RankTimeEnd();
};
