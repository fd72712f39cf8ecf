#pragma once
// AutoBuildLvWindows: the street's decor, the road (25001) and the train (25002), each raised
// through its levels with idle money; every level bought multiplies the income of every building
// by its entry. One row per decor in list order, each with its level, the multiplier it gives
// now, the next price and the button (ready when the money covers it, "Max" at the top). A level
// is paid, stored and applied in one durable step. Closing destroys the window.
#include <vector>

#include "data/UDataUIBuild.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class AutoBuildLvWindows : public UPanelBase<AutoBuildLvWindows> {
public:
    static constexpr const char* C_NAME = "AutoBuildLvWindows";
    static constexpr const char* kReadySprite = "Btn_ready_01";
    static constexpr const char* kNotReadySprite = "Btn_ready_05";

    // ---- layout, one element per decor in list order
    std::vector<engine::Ref<engine::Text>> buildLvelList;
    std::vector<engine::Ref<engine::Text>> buildBuffList;
    std::vector<engine::Ref<engine::Text>> buildCostList;    // each one's parent holds the price
    std::vector<engine::Ref<engine::Text>> buildlLvBtnText;  // each one's parent is the button
    std::vector<engine::Ref<engine::Image>> buildIcon;

    // ---- state
    std::vector<UDataUIBuild*> curBuildDataList;

    void ShowUI();
    // 0 the road, 1 the train: one level, when affordable and below the top.
    void ClickLvBuild(int buildType);
    void ClickClose();

protected:
    void _Awake() override;
    void _OnEnable() override;
};
