/*
 * Resolves a lose condition to the scene object that caused it and passes that object on to the
 * fail banner. Each failed check ends the call early, so one call starts at most one banner.
 */
#include "level/FailConditionLogic.h"

#include "engine/core/GameObject.h"
#include "framework/TavroLog.h"
#include "level/GameUI.h"
#include "level/LevelLinks.h"
#include "level/LevelNPCMgr.h"

namespace {
using Lost = EnumManager::LevelLostCondition;

engine::GameObject* PointedAt(Lost lost, const LevelNPCMgr& mgr) {
    switch (lost) {
        case Lost::StickNum: return mgr.foodStickObj.get();
        case Lost::DiscardNum: return mgr.foodDiscardObj.get();
        case Lost::NPCAngerNum: return mgr.angerModelObj.get();
        case Lost::NPCAngerLeaveNum: return mgr.LeaveModelObj.get();
        default: return nullptr;
    }
}
}  // namespace

void FailConditionLogic::ExecuteFailLogic(Lost lost, LevelNPCMgr* mgr, std::function<void()> onClose) {
    if (lost == Lost::None) {
        TavroLog::Error("失败条件错误:", "None");
        return;
    }
    if (int(lost) < int(Lost::StickNum) || int(lost) > int(Lost::NPCAngerLeaveNum)) {
        TavroLog::Error("失败条件错误", int(lost));
        return;
    }
    // A null mgr and an unset object both end as null here, so the one check below covers them.
    engine::GameObject* obj = mgr ? PointedAt(lost, *mgr) : nullptr;
    if (!obj) {
        if (onClose) onClose();
        TavroLog::Error("模型查找失败");
        return;
    }
    GameUI* ui = GameUI::Live();
    if (!ui || !ui->throwImg) {
        if (onClose) onClose();
        TavroLog::Error("失败的图标查找失败");
        return;
    }
    // onClose is moved only in this last step, because the early exits above still have to call
    // it.
    LevelLinks::FailUIShow(lost, obj->transform(), std::move(onClose));
}
