#pragma once
// ConfirmUI: the dialog shown when a price in coins or diamonds cannot be paid. OK goes on; the
// video offer earns the currency (goldVideoAward coins of the current chapter, diamondVideoAward
// diamonds) and shows it in the reward window; for coins outside a paused level a third button
// opens the chapter's endless level instead.
//
// The answer (m_callback) is given at most once per Show: OK true; the endless button, a watched
// video, the close and the X (also the back key) false, the last two 0.3 s after the close
// animation starts. A video that succeeds after the X was pressed still pays but does not answer
// again. The dialog is hidden without destroy and reused.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"
#include "kit/CallBack_Void_B.h"

class Popup;

class ConfirmUI : public UPanelBase<ConfirmUI> {
public:
    static constexpr const char* c_name = "ConfirmUI";
    enum class TypeVideo : int { None = 0, Diamond = 1, Coin = 2 };

    // ---- layout references
    engine::Ref<engine::Text> m_labelTitle;
    engine::Ref<engine::Image> m_spriteItem;
    engine::Ref<engine::GameObject> m_buttonOK, m_buttonCancel;
    engine::Ref<engine::Text> m_labelOK, m_labelCancel, m_labelInfo;
    engine::Ref<Popup> popAnim;
    engine::Ref<engine::GameObject> goldVideoObj, diamondVideoObj;
    engine::Ref<engine::Text> awardNumTxt;
    engine::Ref<engine::GameObject> videoObj;
    int goldVideoAward = 200;
    int diamondVideoAward = 20;
    engine::Ref<engine::Text> m_labelInfoItem;

    // ---- state
    CallBack_Void_B m_callback;
    int m_type = 0;  // 0 not yet set, 1 diamonds, 2 coins

    // The finger hints are not used. depth -1 places the dialog at zero, any other value is its z.
    static void Show(const std::string& tile, const std::string& info, const std::string& spriteName,
                     const std::string& ok, const std::string& cancel, CallBack_Void_B callback,
                     bool fingerOK = false, bool fingerCancel = false, int depth = -1, int type = 1);
    static void Hide();

    void OnClickOK();
    void OnClickCancle();
    void OnWatchVideoClick();
    void OnClose();
    void OnCloseX();

protected:
    void _Awake() override;
    void _OnDisable() override;

private:
    void Fill(const std::string& tile, const std::string& info, const std::string& spriteName, const std::string& ok,
              CallBack_Void_B callback, int depth, int type);
    void Answer(bool isOk);
    void ClosePopup();
    // Runs fn 0.3 s from now unless the dialog was shown again meanwhile.
    void AfterClose(std::function<void(ConfirmUI&)> fn);

    bool answered_ = false;
    int showCount_ = 0;  // bumped by every Show: a delayed step of an earlier showing is dropped
};
