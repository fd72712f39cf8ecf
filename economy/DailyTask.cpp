/*
 * Shows the day's tasks with a countdown and a box that pays out when enough of them are complete.
 * Enabling the panel computes the remaining seconds once from the clock; from there Update counts
 * down by frame time. ShowTasks fills the cards and finishes with ShowBox, which derives the box
 * state from the task data and not from the cards. Whether the box was taken is a saved flag, read
 * again at each use. The panel is kept between openings, so cards are reused and per-showing state
 * is reset on enable.
 */
#include "economy/DailyTask.h"

#include <string>

#include "data/DataManager.h"
#include "data/DataManagerTask.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataTask.h"
#include "economy/TaskDataManager.h"
#include "economy/TaskIcon.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/WallClock.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPlayerUtils.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/TipsUIManager.h"

namespace {
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
bool BoxTaken() { return UPlayerUtils::GetInt(PlayerPrefKey::DailyTaskBoxAward, 0) != 0; }
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

void DailyTask::Show(std::function<void()> onUIBAck) {
    // Each opening replaces the back action; passing an empty one clears that of the opener
    // before.
    if (DailyTask* ui = OpenPanel<DailyTask>(C_NAME)) ui->OnUIBackFunc = std::move(onUIBAck);
}

void DailyTask::_Awake() {
    transform()->SetLocalPosition({0, 0, -200});
    SetBackKey(this, &DailyTask::OnCloseUIClick);
}

void DailyTask::_OnEnable() {
    closing_ = false;
    const engine::DateTime now = engine::WallClock::Now();
    if (now.Hour() >= endTime) {
        reduceTime = 0;
        LocalizationManager::Instance().SetTextLocalization(timeTxt.get(), "taskaleadyend");
    } else {
        // At 16:52:51 this gives 79200 - 57600 - 3120 - 51 = 18429 seconds.
        reduceTime = endTime * 3600 - now.Hour() * 3600 - now.Minute() * 60 - now.Second();
        // Starting at 1 lets the first frame with a positive delta pass the test in Update, so the
        // text appears without a second's wait. That tick also takes one off, so 18429 is first
        // shown as 5:07:08.
        delTime = 1;
    }
    ShowTasks();
    SetActive(coinParticleObj.get(), false);
}

void DailyTask::Update() {
    // Also keeps the "taskaleadyend" text in place: with reduceTime at 0 nothing overwrites it.
    if (reduceTime <= 0) return;
    delTime += engine::Time::DeltaTime();
    if (delTime <= 1) return;
    delTime = 0;
    --reduceTime;
    if (timeTxt) timeTxt->text = CountdownText(reduceTime);
}

std::string DailyTask::CountdownText(int seconds) {
    if (seconds < 0) seconds = 0;
    // For 18429: 18429 / 3600 = 5, 307 % 60 = 7 and 18429 % 60 = 9. Only minutes and seconds are
    // padded.
    return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

int DailyTask::CompleteTasks() {
    int complete = 0;
    for (int type : TaskDataManager::TodayTypes())
        complete += TaskDataManager::Instance().IsTaskComplete(DataManagerTask::FindTaskDataByType(type)) ? 1 : 0;
    return complete;
}

void DailyTask::ShowTasks() {
    // Destroyed cards are dropped first, so that positions in the list match cards that can be
    // filled.
    std::erase_if(taskIconList, [](const engine::Ref<TaskIcon>& card) { return !engine::IsAlive(card.get()); });
    engine::Ref<DailyTask> self = this;
    auto onTask = [self](const UDataTask* task) {
        if (DailyTask* ui = self.get(); ui && engine::IsAlive(ui)) ui->OnTaskFlushClick(task);
    };
    // Counts cards filled, not types visited: if the second of three types has no row, the third
    // takes the second card and no gap is left.
    size_t shown = 0;
    for (int type : TaskDataManager::TodayTypes()) {
        const UDataTask* row = DataManagerTask::FindTaskDataByType(type);
        if (!row) {
            engine::Debug::LogError("查找不到每日任务数据:" + std::to_string(type));
            continue;
        }
        TaskIcon* card = shown < taskIconList.size() ? taskIconList[shown].get() : nullptr;
        if (!card) {
            engine::GameObject* tmpl = engine::Assets::Load(TaskIcon::kPrefabPath);
            if (!tmpl || !awardParent) {
                engine::Debug::LogError(std::string("每日任务卡片无法创建：") + (tmpl ? "缺少awardParent" : TaskIcon::kPrefabPath));
                break;
            }
            engine::GameObject* copy = engine::Instantiate(tmpl, awardParent.get());
            TavroMonoUtil::ResetLocal(copy->transform());
            copy->SetName("TaskIcon");
            card = copy->GetComponent<TaskIcon>();
            if (!card) {
                engine::Debug::LogError(std::string(TaskIcon::kPrefabPath) + "上没有TaskIcon");
                // The copy is already under the holder, so it is removed again. The loop stops
                // because the same template would fail for the remaining types; hiding spare cards
                // and drawing the box still follow.
                engine::Object::Destroy(copy);
                break;
            }
            taskIconList.emplace_back(card);
        }
        card->gameObject()->SetActive(true);
        card->InitIcon(row, onTask);
        ++shown;
    }
    // Cards left from an earlier showing with more tasks are hidden and kept for reuse.
    for (size_t i = shown; i < taskIconList.size(); ++i)
        if (TaskIcon* card = taskIconList[i].get()) card->gameObject()->SetActive(false);
    ShowBox();
}

void DailyTask::ShowBox() {
    const int complete = CompleteTasks();
    // Exactly one of the two box objects is on. One complete task gives the locked box and the
    // first mark; two give the claimable box and both marks.
    SetActive(boxAwardTran.get(), complete < kBoxNeeds);
    SetActive(getAwardTran.get(), complete >= kBoxNeeds);
    SetActive(point1Obj.get(), complete >= 1);
    SetActive(point2Obj.get(), complete >= 2);
    LocalizationManager::Instance().SetTextLocalization(awardtxt.get(), BoxTaken() ? "getawardready" : "getaward");
}

void DailyTask::OnTaskFlushClick(const UDataTask*) {
    if (!coinParticleObj) return;
    coinParticleObj->SetActive(true);
    // The callback holds the particle object by Ref, as it may be destroyed before the 1.8 seconds
    // are over.
    engine::Ref<engine::GameObject> coins = coinParticleObj;
    Invoke([coins] {
        if (engine::GameObject* go = coins.get(); go && engine::IsAlive(go)) go->SetActive(false);
    }, kCoinSeconds);
}

void DailyTask::OnGetAwardClick() {
    if (BoxTaken()) {
        TipsUIManager::Instance().ShowTips("getawardready");
        return;
    }
    // The box can be pressed only with enough tasks complete; below that the press is ignored
    // without a toast.
    if (CompleteTasks() < kBoxNeeds) return;
    engine::Ref<DailyTask> self = this;
    AwardDisPlayUI::Show(kBoxAward, 1, [self](int) {
        // Tested again because a second reward window can be opened before the first one answers;
        // the later answer then adds no coins.
        if (BoxTaken()) return;
        UPlayerUtils::Save(PlayerPrefKey::DailyTaskBoxAward, 1);
        DataManager::addCount(TaskIcon::RewardCurrency(), kBoxCoins);
        // Only the label needs the panel; the flag and the coins above are written even when it
        // has gone.
        if (DailyTask* ui = self.get(); ui && engine::IsAlive(ui))
            LocalizationManager::Instance().SetTextLocalization(ui->awardtxt.get(), "getawardready");
    }, nullptr, false);
}

void DailyTask::OnAwardReView() {
    if (!BoxTaken()) AwardDisPlayUI::Show(kBoxAward, 1, nullptr, nullptr, false);
}

void DailyTask::OnCloseUIClick() {
    if (closing_) return;
    closing_ = true;
    engine::Ref<DailyTask> self = this;
    Popup::ClosePanel(this, popAnim.get(), false, [self] {
        if (DailyTask* ui = self.get(); ui && ui->OnUIBackFunc) {
            // Called through a copy, since the action may open this panel again and Show would
            // then replace the stored function while it runs.
            std::function<void()> back = ui->OnUIBackFunc;
            back();
        }
    });
}

ENGINE_REGISTER(DailyTask, UVisualPanel) {
    type.Field("timeTxt", &DailyTask::timeTxt);
    type.Field("boxAwardTran", &DailyTask::boxAwardTran);
    type.Field("getAwardTran", &DailyTask::getAwardTran);
    type.Field("awardParent", &DailyTask::awardParent);
    type.Field("point1Obj", &DailyTask::point1Obj);
    type.Field("point2Obj", &DailyTask::point2Obj);
    type.Field("awardtxt", &DailyTask::awardtxt);
    type.Field("popAnim", &DailyTask::popAnim);
    type.Field("coinParticleObj", &DailyTask::coinParticleObj);
    type.Method("OnGetAwardClick", &DailyTask::OnGetAwardClick);
    type.Method("OnAwardReView", &DailyTask::OnAwardReView);
    type.Method("OnCloseUIClick", &DailyTask::OnCloseUIClick);
}
