#pragma once
// AutoRankSettWindows: the result of a contest season: the player's place and the rewards of its
// tier. Show settles the season in one durable step: the tier's items granted and the season
// left together, so a kill in between neither pays twice nor keeps a paid season. Icons beyond
// the tier's rewards hide. Closing hides it; the idle screen then reads the season again and may
// open the offline window that the result held back.
#include <vector>

#include "data/DataClassManager.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class ItemIcon;

class AutoRankSettWindows : public UPanelBase<AutoRankSettWindows> {
public:
    static constexpr const char* C_NAME = "AutoRankSettWindows";

    engine::Ref<engine::Text> settleInfoText;
    std::vector<engine::Ref<ItemIcon>> rewardUIList;

    int curRank = 0;
    std::vector<ACBirthRewadData> curRankRewardData;

    // Settles the season at that place (from 1) and opens the window showing what was paid.
    static void Show(int rank);
    void ClickClose();

protected:
    void _Awake() override;
    void _OnEnable() override;
};
