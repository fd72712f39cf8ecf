#pragma once
// AboutUI: the about box: the localised "about" text ('@' as line breaks) and the player's SDK
// user id. Closing (also the back key) plays the popup's close and destroys the box 0.3 s later.
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class Popup;

class AboutUI : public UPanelBase<AboutUI> {
public:
    static constexpr const char* c_name = "AboutUI";

    engine::Ref<engine::Text> other, uidText;
    engine::Ref<Popup> popAnim;

    static void Show();
    void OnClose();

protected:
    void _OnEnable() override;
};
