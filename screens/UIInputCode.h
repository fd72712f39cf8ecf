#pragma once
// UIInputCode: the redeem-code entry. Get with an empty field only shows the toast
// "uicode_writecode"; otherwise the code goes to the publisher service (which grants the rewards
// and shows its own messages) and the dialog closes. Closing (also the back key) plays the
// popup's close and destroys the dialog 0.3 s later.
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "framework/UPanelBase.h"

class Popup;

class UIInputCode : public UPanelBase<UIInputCode> {
public:
    static constexpr const char* c_name = "UIInputCode";

    engine::Ref<Popup> popAnim;
    engine::Ref<engine::InputField> m_fieldInputCode;

    static void Show();
    static UIInputCode* instance() { return Instance(); }

    void init();
    void OnClickGet();
    void OnClose();

protected:
    void _Awake() override;
};
