#pragma once
// FailUI: the short banner naming the lose condition that just broke, placed over the object that
// broke it. Its ring fills in 1 s; after UICLoseTime seconds (or the back key) it closes once and
// hands back to the level's result flow.
#include <functional>

#include "data/EnumManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class FailUI : public UPanelBase<FailUI> {
public:
    static constexpr const char* C_NAME = "FailUI";

    engine::Ref<engine::Transform> failTran;
    engine::Ref<engine::Text> failDesTxt;
    engine::Ref<engine::Image> selectTran;
    engine::Ref<engine::Image> failImg;
    float failFlyTime = 1;
    float UICLoseTime = 3;
    std::function<void()> OnCloseUI;

    static void Show(EnumManager::LevelLostCondition failType, engine::Transform* tranParent, std::function<void()> OnUIClose);
    // The text key of a condition; note the crossing: burnt dishes "foodDiffuse", thrown-away
    // dishes "foodStick".
    static const char* TextKey(EnumManager::LevelLostCondition failType);

    void CLoseUI();

protected:
    void _Awake() override;
    void _OnDisable() override;

private:
    void InitUI(EnumManager::LevelLostCondition failType, engine::Transform* tranParent);
    engine::TimerId closeCall_ = 0;
    bool closed_ = false;
};
