#pragma once
// BuyTipsUI: a confirmation with a message and confirm, cancel and (when the caller passes a
// watch-video action and a video is available) watch-video buttons. Confirm and cancel (also the
// back key) play the popup's close, then hide the dialog with destroy and run their action; the
// video, when watched, hides it and runs the watch action; a failed video leaves it open.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class Popup;

class BuyTipsUI : public UPanelBase<BuyTipsUI> {
public:
    using Action = std::function<void()>;
    static constexpr const char* C_NAME = "BuyTipsUI";

    engine::Ref<engine::Text> tipsTxt;
    engine::Ref<engine::GameObject> watchBtnObj;
    engine::Ref<Popup> popAnim;
    Action ConfiremClick, OnWatchVideo, Cancle;

    static void Show(const std::string& tips, Action confirm, Action OnWatchVideo, Action OnCancle);
    void ClickConfirm();
    void ClickCancel();
    void ClickWatchVideo();

protected:
    void _Awake() override;

private:
    void CloseThen(Action then);
    bool closing_ = false;
};
