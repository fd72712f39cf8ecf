#pragma once
// AutoRankApplyWindows: the sign-up to the street's contest, opened by the ranking button while
// the player is not signed up. Signing up starts a three-day season and opens the table in its
// place; closing only hides it.
#include "framework/UPanelBase.h"

class AutoRankApplyWindows : public UPanelBase<AutoRankApplyWindows> {
public:
    static constexpr const char* C_NAME = "AutoRankApplyWindows";

    void ClickApply();
    void ClickClose();

protected:
    void _Awake() override;
    void _OnEnable() override;
};
