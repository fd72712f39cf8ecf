#include "economy/DailyTask.h"

#include "engine/core/TypeRegistry.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"

void DailyTask::Show(std::function<void()> onUIBAck) {
    if (DailyTask* ui = OpenPanel<DailyTask>(C_NAME)) ui->OnUIBAck = std::move(onUIBAck);
}

void DailyTask::_Awake() { SetBackKey(this, &DailyTask::ClickBack); }

void DailyTask::ClickBack() {
    std::function<void()> back = std::move(OnUIBAck);
    OnUIBAck = nullptr;
    HidePanelSelf(true);
    if (back) back();
}

ENGINE_REGISTER(DailyTask, UVisualPanel) { type.Method("ClickBack", &DailyTask::ClickBack); }
