#pragma once
// ActivityIntroduceWindows: the rules of the birthday activity, shown over its map on every entry.
// OK, close and the back key hide it with destroy.
#include "framework/UPanelBase.h"

class ActivityIntroduceWindows : public UPanelBase<ActivityIntroduceWindows> {
public:
    static constexpr const char* C_NAME = "ActivityIntroduceWindows";

    void ClickOk();
    void ClickClose();

protected:
    void _Awake() override;
};
