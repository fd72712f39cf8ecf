#pragma once
// UIHelp: the help text (localised "help", '@' as line breaks). Closing (also the back key) plays
// the popup's close and destroys the dialog 0.3 s later.
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class Popup;

class UIHelp : public UPanelBase<UIHelp> {
public:
    static constexpr const char* c_name = "UIHelp";

    engine::Ref<Popup> popAnim;
    engine::Ref<engine::Text> helpTxt;

    static void Show();
    void OnClose();

protected:
    void _Awake() override;
    void Start() override;
};
