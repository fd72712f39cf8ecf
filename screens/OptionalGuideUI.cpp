/*
 * Places a finger over the interface object named by a hint row, a short delay after the panel
 * opens. Show opens the panel and hands the step to ShowStep, which finds the row and its target.
 * The static guideData ties the delayed placement to its row, so clearing or replacing it makes
 * the placement do nothing.
 */
#include "screens/OptionalGuideUI.h"

#include "data/DataManagerGuide.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/TavroLog.h"
#include "framework/UPanelManager.h"
#include "screens/NoticeGuide.h"

void OptionalGuideUI::Show(int step) {
    UPanelManager* mgr = UPanelManager::Instance();
    if (!mgr) return;
    mgr->OpenPanel(C_NAME);
    engine::GameObject* go = mgr->GetPanel(C_NAME);
    if (OptionalGuideUI* panel = go ? go->GetComponent<OptionalGuideUI>() : nullptr) panel->ShowStep(step);
}

void OptionalGuideUI::ShowStep(int step) {
    // A placement still pending from an earlier hint carries this panel as its owner and is
    // dropped here.
    engine::Tweens::Kill(this);
    if (fingerTran) fingerTran->gameObject()->SetActive(false);
    guideData = DataManagerGuide::FindOptionalGuideDataById(step);
    if (!guideData) {
        TavroLog::Error("查找不到界面软引导的数据", step);
        HidePanelSelf(false);
        return;
    }
    // An item already at its top level needs no hint: level 5 with levelMax 5 closes the panel.
    // Without an item row this test is skipped.
    if (const UDataStuff* stuff = StuffDataManager::Instance().GetStuff(guideData->stuffId);
        stuff && StuffDataSup::GetStuffLv(stuff) >= stuff->levelMax) {
        guideData = nullptr;
        HidePanelSelf(false);
        return;
    }
    engine::GameObject* target = engine::GameObject::Find(std::string(NoticeGuide::startPath) + guideData->path);
    if (!target) {
        TavroLog::Error("当前路径下查找不到组件：", guideData->path);
        return;
    }
    const UDataOptionalGuide* row = guideData;
    engine::Ref<engine::Transform> targetRef = target->transform();
    engine::Tweens::DelayedCall(kFingerDelay, [this, row, targetRef] {
        if (guideData != row || !fingerTran || !targetRef) return;
        fingerTran->gameObject()->SetActive(true);
        fingerTran->SetPosition(targetRef->position());
        engine::Vector3 p = fingerTran->localPosition();
        // Local z is flattened before the offset is added, so the offset's own z survives: (120,
        // 40, 7) with offset (10, -5, 2) ends at (130, 35, 2).
        p.z = 0;
        if (auto offset = row->FingerOffset()) p += engine::Vector3(float((*offset)[0]), float((*offset)[1]), float((*offset)[2]));
        fingerTran->SetLocalPosition(p);
    }, this);
}

void OptionalGuideUI::HideUI() {
    guideData = nullptr;
    HidePanelSelf(false);
}

void OptionalGuideUI::SetFingerTranActive(bool active) {
    if (fingerTran) fingerTran->gameObject()->SetActive(active);
}

ENGINE_REGISTER(OptionalGuideUI, UVisualPanel) { type.Field("fingerTran", &OptionalGuideUI::fingerTran); }
