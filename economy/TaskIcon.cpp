/*
 * Draws one daily task's card from its table row and carries out its two clicks, claiming the
 * reward and paying for a swap. InitIcon comes first: it stores the row and the callback that both
 * clicks work from, and without a row they do nothing. Each click checks the stored progress again
 * instead of relying on which button shows. A claim is recorded, then paid, then reported to the
 * callback; a paid swap ends by filling the same card again through InitIcon.
 */
#include "economy/TaskIcon.h"

#include <string>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerShop.h"
#include "data/DataManagerTask.h"
#include "data/PlayerPrefKey.h"
#include "data/PrefKeyValueMap.h"
#include "data/UDataChapter.h"
#include "data/UDataItem.h"
#include "data/UDataTask.h"
#include "economy/TaskDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "kit/TipsUIManager.h"

namespace {
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
bool Complete(const UDataTask* row) { return TaskDataManager::Instance().IsTaskComplete(row); }
}  // namespace

bool TaskIcon::RewardTaken(int taskType) {
    return PrefKeyValueMap::Load(PlayerPrefKey::DailyTaskTypeAward).Sum(taskType) == 1;
}

int TaskIcon::RewardCurrency() {
    const int chapter = ChapterDataManager::GetChapterNum();
    const UDataChapter* row = ChapterDataManager::Instance().GetChapterDataById(chapter);
    if (!row) {
        engine::Debug::LogError("查找不到数据：" + std::to_string(chapter));
        return 0;
    }
    return row->chapterMoney;
}

bool TaskIcon::InitIcon(const UDataTask* row, std::function<void(const UDataTask*)> OnFlushClick) {
    // Stored before the null check, so a null row also disarms both clicks, while the widgets keep
    // what they last showed.
    taskData = row;
    FlushFUnc = std::move(OnFlushClick);
    if (!row) return false;
    LocalizationManager& loc = LocalizationManager::Instance();
    if (taskIcon) LoadSpriteManager::LoadSpriteByName(taskIcon.get(), row->taskIcon, false);
    loc.SetTextLocalization(taskNameTxt.get(), row->name);
    loc.SetTextLocalization(taskDesTxt.get(), row->describe, row->taskNum);
    const int progress = TaskDataManager::Instance().CheckDialyTaskIsCompent(TaskType(row->taskType));
    const bool complete = progress >= row->taskNum;
    // The casts keep the fraction: 3 of 4 fills 0.75, where integer division would give 0. Testing
    // for a positive target avoids dividing by zero.
    if (taskSld) taskSld->fillAmount = row->taskNum > 0 ? float(progress) / float(row->taskNum) : 1.f;
    if (taskPercentTxt) taskPercentTxt->text = std::to_string(progress) + "/" + std::to_string(row->taskNum);
    const bool taken = RewardTaken(row->taskType);
    // Exactly one of these three shows: the swap while incomplete, the claim once complete, the
    // done mark after the claim.
    SetActive(flushTran.get(), !complete);
    SetActive(completeTran.get(), complete && taken);
    SetActive(CanGetAward.get(), complete && !taken);
    if (const UDataItem* currency = DataManagerShop::GetItemDataById(RewardCurrency()); currency && taskAwardImg)
        LoadSpriteManager::LoadSpriteByName(taskAwardImg.get(), currency->icon, false);
    if (awardNumTxt) awardNumTxt->text = std::to_string(row->awardNum);
    if (diamondCnt) diamondCnt->text = std::to_string(row->costDiamond);
    return complete;
}

void TaskIcon::OnGetAwardClick() {
    if (!taskData || !Complete(taskData) || RewardTaken(taskData->taskType)) return;
    // Loading the record first keeps the other types' entries. It is saved before the coins are
    // added, so a repeated click stops at the RewardTaken check above.
    PrefKeyValueMap taken = PrefKeyValueMap::Load(PlayerPrefKey::DailyTaskTypeAward);
    taken.Set(taskData->taskType, 1);
    taken.Save(PlayerPrefKey::DailyTaskTypeAward);
    SetActive(flushTran.get(), false);
    SetActive(CanGetAward.get(), false);
    SetActive(completeTran.get(), true);
    DataManager::addCount(RewardCurrency(), taskData->awardNum);
    if (FlushFUnc) FlushFUnc(taskData);
}

void TaskIcon::OnFlushClick() {
    if (!taskData || Complete(taskData)) return;
    const int old = taskData->taskType;
    // Asked before the payment, since a swap refused afterwards would already have been paid for.
    if (!TaskDataManager::Instance().CanChangeDailyTask(old)) {
        engine::Debug::LogError("没有可替换的每日任务:" + std::to_string(old));
        return;
    }
    // The answer may come after the card is gone, so the callback keeps a reference it can test
    // and its own copy of the old type. The swap is made either way.
    engine::Ref<TaskIcon> self = this;
    DataManager::dealPay(taskData, UDealPayReason::购买, [self, old](bool ok) {
        if (!ok) {
            TipsUIManager::Instance().ShowTips("PayFailStr");
            return;
        }
        const int fresh = TaskDataManager::Instance().ChangeDailyTask(old);
        TaskIcon* card = self.get();
        // FlushFUnc is copied into InitIcon's by-value parameter before being moved back into the
        // same field, so the refilled card keeps it.
        if (card && engine::IsAlive(card) && fresh > 0)
            card->InitIcon(DataManagerTask::FindTaskDataByType(fresh), card->FlushFUnc);
    }, kSwapPageId, 1);
}

ENGINE_REGISTER(TaskIcon, engine::Component) {
    type.Field("taskIcon", &TaskIcon::taskIcon);
    type.Field("taskNameTxt", &TaskIcon::taskNameTxt);
    type.Field("taskDesTxt", &TaskIcon::taskDesTxt);
    type.Field("taskSld", &TaskIcon::taskSld);
    type.Field("taskPercentTxt", &TaskIcon::taskPercentTxt);
    type.Field("taskAwardImg", &TaskIcon::taskAwardImg);
    type.Field("awardNumTxt", &TaskIcon::awardNumTxt);
    type.Field("diamondCnt", &TaskIcon::diamondCnt);
    type.Field("completeTran", &TaskIcon::completeTran);
    type.Field("flushTran", &TaskIcon::flushTran);
    type.Field("CanGetAward", &TaskIcon::CanGetAward);
    type.Method("OnGetAwardClick", &TaskIcon::OnGetAwardClick);
    type.Method("OnFlushClick", &TaskIcon::OnFlushClick);
}
