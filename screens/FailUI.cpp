/*
 * Shows the lose banner, places it and sees to its end. Show stores the callback and InitUI sets
 * picture, position, text, ring and timer. The timer and the back key both end in CLoseUI, where
 * closed_ lets only the first one through to the callback.
 */
#include "screens/FailUI.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "kit/OpenPanel.h"
#include "engine/motion/UiTweens.h"
#include "framework/LocalizationManager.h"
#include "framework/UPanelManager.h"
#include "level/GameUI.h"
#include "level/GameLevelMgr.h"
#include "screens/ChapterUIManager.h"
#include "sdk/ULogSender.h"

const char* FailUI::TextKey(EnumManager::LevelLostCondition failType) {
    switch (failType) {
        case EnumManager::LevelLostCondition::StickNum: return "foodDiffuse";
        case EnumManager::LevelLostCondition::DiscardNum: return "foodStick";
        case EnumManager::LevelLostCondition::NPCAngerNum: return "npcanger";
        case EnumManager::LevelLostCondition::NPCAngerLeaveNum: return "npcLeave";
        default: return "";
    }
}

void FailUI::Show(EnumManager::LevelLostCondition failType, engine::Transform* tranParent, std::function<void()> OnUIClose) {
    FailUI* ui = OpenPanel<FailUI>(C_NAME);
    if (!ui) return;
    ui->OnCloseUI = std::move(OnUIClose);
    ui->InitUI(failType, tranParent);
}

void FailUI::_Awake() {
    engine::Ref<FailUI> self = this;
    SetSpecialBackFunction([self] {
        if (FailUI* ui = self.get(); engine::IsAlive(ui)) ui->CLoseUI();
    });
    USDKUtils::ULogSender::SendPageLog(false, "游戏界面", "条件失败界面", "");
}

void FailUI::_OnDisable() { SetSpecialBackFunction(nullptr); }

void FailUI::InitUI(EnumManager::LevelLostCondition failType, engine::Transform* tranParent) {
    closed_ = false;
    GameUI* level = GameUI::Live();
    const UDataLevel* row = level && level->levelMgr ? level->levelMgr->UData() : nullptr;
    ChapterUIManager::Instance().InitFailImg(failImg.get(), row);
    if (failTran) {
        // Setting the world position and reading back the local one converts the target's place
        // into the parent's space, where the depth, the lift and the limits below apply. Without a
        // target the banner starts from where it already is.
        if (tranParent) failTran->SetPosition(tranParent->position());
        engine::Vector3 p = failTran->localPosition();
        p.z = -500;
        if (failType == EnumManager::LevelLostCondition::NPCAngerNum || failType == EnumManager::LevelLostCondition::NPCAngerLeaveNum)
            p.y += 40;
        // Over the condition's icon, but whole on the screen: an icon near an edge shifts it in.
        auto* own = engine::RectTransform::Of(failTran->gameObject());
        auto* area = failTran->parent() ? engine::RectTransform::Of(failTran->parent()->gameObject()) : nullptr;
        if (own && area) {
            // The limits are the positions at which the scaled banner touches the area's edges.
            // With an area from -400 to 400 and a banner from -100 to 100 at scale 1, x stays
            // within -300 to 300, so 380 becomes 300. A banner wider than the area would give an
            // upper limit below the lower one, which std::clamp does not allow; std::max raises it
            // to the lower limit, and the banner lines up with the area's lower edge.
            const engine::Rect r = own->rect(), a = area->rect();
            const float sx = failTran->localScale().x, sy = failTran->localScale().y;
            p.x = std::clamp(p.x, a.x - r.x * sx, std::max(a.x - r.x * sx, a.xMax() - r.xMax() * sx));
            p.y = std::clamp(p.y, a.y - r.y * sy, std::max(a.y - r.y * sy, a.yMax() - r.yMax() * sy));
        }
        failTran->SetLocalPosition(p);
    }
    if (selectTran) {
        // Emptied first so that the fill runs from 0. With the default UICLoseTime of 3 the ring
        // stays full for about 2 s before the close.
        selectTran->fillAmount = 0;
        engine::UiTweens::DoFillAmount(selectTran.get(), 1, 1);
    }
    LocalizationManager::Instance().SetTextLocalization(failDesTxt.get(), TextKey(failType));
    // A timer left from an earlier setup would close this banner too soon.
    if (closeCall_) CancelInvoke(closeCall_);
    closeCall_ = Invoke([this] {
        // The id is cleared first because this timer is already firing, and CLoseUI would
        // otherwise try to cancel it.
        closeCall_ = 0;
        CLoseUI();
    }, UICLoseTime);
}

void FailUI::CLoseUI() {
    if (closed_) return;
    closed_ = true;
    if (closeCall_) CancelInvoke(closeCall_);
    closeCall_ = 0;
    // The callback is moved to a local before the panel is destroyed, so the last line reads no
    // member of a panel that may be gone.
    auto onClose = OnCloseUI;
    OnCloseUI = nullptr;
    HidePanelSelf(true);
    if (onClose) onClose();
}

ENGINE_REGISTER(FailUI, UVisualPanel) {
    type.Field("failTran", &FailUI::failTran);
    type.Field("failDesTxt", &FailUI::failDesTxt);
    type.Field("selectTran", &FailUI::selectTran);
    type.Field("failImg", &FailUI::failImg);
    type.Field("failFlyTime", &FailUI::failFlyTime);
    type.Field("UICLoseTime", &FailUI::UICLoseTime);
    type.Method("CLoseUI", &FailUI::CLoseUI);
}
