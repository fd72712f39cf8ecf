#pragma once
// AutoBuffBuyWindows: the buffs on offer, bought with idle money, opened by the idle screen's
// money button. At most 8 unbought buffs at a time, in table order; after each purchase the
// bought one leaves, the list is topped up from the table and the slots are drawn again. A slot
// without an offer hides (for the rest of the window's life: offers only ever run out). Closing
// destroys the window.
#include <vector>

#include "data/UDataAutoBuff.h"
#include "engine/core/Object.h"
#include "framework/UPanelBase.h"

class AutoBuffItem;

class AutoBuffBuyWindows : public UPanelBase<AutoBuffBuyWindows> {
public:
    static constexpr const char* C_NAME = "AutoBuffBuyWindows";

    // ---- layout
    std::vector<engine::Ref<AutoBuffItem>> buffItemUIList;

    // ---- state
    std::vector<UDataAutoBuff*> curBuffList;

    // The window while it is shown, else null.
    static AutoBuffBuyWindows* Shown();
    // The window while it exists (shown or hidden), else null.
    static AutoBuffBuyWindows* Live();

    void UpdateData();
    void UpdateBuffList();
    void UpdateUI() { UpdateBuffList(); }
    // After removeData was bought: the list topped up and drawn, the screen's money dot and
    // income refreshed.
    void ClickBuyCall(const UDataAutoBuff& removeData);
    void RemoveData(const UDataAutoBuff& removeData);
    void ClickClose();

protected:
    void _Awake() override;
    void _OnEnable() override;
};
