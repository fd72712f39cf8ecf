#pragma once
// ACEggWindows: the egg of the birthday activity. At 100 cookies (item 24) the egg can be claimed
// once: diamonds drawn from randomDiaCount (upper bound excluded) and six boosters; the cookies
// stay. Below 100 the button finds more: the window hides and the map opens the next level.
// Each showing reads the cookies again.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class ACEggWindows : public UPanelBase<ACEggWindows> {
public:
    static constexpr const char* C_NAME = "ACEggWindows";

    engine::Ref<engine::Image> eggProSlider;
    engine::Ref<engine::Text> eggProText, btnText;
    int curCookieCount = 0;
    bool isCanGet = false;
    bool isAlreadyGet = false;
    std::array<int, 6> rewardID{107, 108, 109, 150, 151, 152};
    std::array<int, 6> rewardCount{2, 2, 2, 4, 2, 4};
    // Lower and upper (excluded) bound of the egg's diamonds (layout values).
    std::vector<int> randomDiaCount{20, 51};

    void ClickFindOrGet();
    void ClickClose();

protected:
    void _Awake() override;
    void _OnEnable() override;

private:
    void ShowButtonText();
};
