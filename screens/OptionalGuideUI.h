#pragma once
// OptionalGuideUI: the screen hint, a finger pointing at one interface object (a station card of
// the upgrade screen) after a tutorial sequence that ends with a hint number. It never blocks
// input; the upgrade screen hides it (HideUI) and shows the finger only on the row's tab.
#include "data/UDataOptionalGuide.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/UPanelBase.h"

class OptionalGuideUI : public UPanelBase<OptionalGuideUI> {
public:
    static constexpr const char* C_NAME = "OptionalGuideUI";
    static constexpr float kFingerDelay = 0.3f;

    engine::Ref<engine::Transform> fingerTran;
    // The hint row shown, none when the panel is closed.
    static inline UDataOptionalGuide* guideData = nullptr;

    static void Show(int step);
    void HideUI();
    void SetFingerTranActive(bool active);

protected:
    void _OnDisable() override { guideData = nullptr; }

private:
    void ShowStep(int step);
};
