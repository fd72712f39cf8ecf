#pragma once
// FailConditionLogic: the fail banner of a broken lose condition. It points at what broke it: the
// last burnt item (StickNum), the last place thrown away (DiscardNum), the model of the last
// customer who turned angry (NPCAngerNum) or who left angry (NPCAngerLeaveNum). The banner runs
// onClose when it closes; a banner that cannot be shown (no manager or object, no level panel or
// lose-condition icon) is skipped, logged, and onClose runs at once.
#include <functional>

#include "data/EnumManager.h"
#include "framework/TavroInstanceEasy.h"

class LevelNPCMgr;

class FailConditionLogic : public TavroInstanceEasy<FailConditionLogic> {
public:
    // A condition outside 1..4 is logged and nothing else happens.
    void ExecuteFailLogic(EnumManager::LevelLostCondition lost, LevelNPCMgr* mgr, std::function<void()> onClose);
};
