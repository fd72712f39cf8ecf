/*
 * Keeps the day's three task types and their progress in saved preferences. RandomTaskData wipes
 * the old day and draws new types from the task table, AddDailyTaskData adds progress to a type on
 * today's list, and ChangeDailyTask swaps one type for another. Each of these reads or writes the
 * saved values directly, so a change is visible to the next call without any refresh.
 */
#include "economy/TaskDataManager.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "data/DataManagerTask.h"
#include "data/UDataTask.h"
#include "data/PlayerPrefKey.h"
#include "data/PrefKeyValueMap.h"
#include "data/UDataFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/services/Random.h"
#include "framework/UPlayerUtils.h"

namespace {

// Types 4, 7 and 9 become "4_7_9"; an empty list becomes empty text, which TodayTypes reads back
// as no tasks.
std::string Joined(const std::vector<int>& types) {
    std::string text;
    for (int type : types) text += (text.empty() ? "" : "_") + std::to_string(type);
    return text;
}

// Draws task rows at random until one's type passes `accept`; the caller has made sure one does.
int DrawType(const std::vector<UDataTask*>& rows, const std::function<bool(int)>& accept) {
    // The draw is by row, so a type with three rows comes up three times as often as a type with
    // one.
    for (;;) {
        int type = rows[size_t(engine::Random::Range(0, static_cast<int>(rows.size())))]->taskType;
        if (accept(type)) return type;
    }
}

std::set<int> DistinctTypes(const std::vector<UDataTask*>& rows) {
    std::set<int> types;
    for (const UDataTask* row : rows) types.insert(row->taskType);
    return types;
}

}  // namespace

std::vector<int> TaskDataManager::TodayTypes() {
    std::string text = UPlayerUtils::GetString(PlayerPrefKey::DailyTaskData, "");
    if (text.empty()) return {};
    std::vector<int> types;
    for (std::string_view piece : UDataFormat::Split(text, '_')) {
        int type = 0;
        // Pieces that are not numbers are skipped: "4_x_9" gives 4 and 9.
        if (UDataFormat::TryInt(piece, type)) types.push_back(type);
    }
    return types;
}

void TaskDataManager::RandomTaskData() {
    // Everything is cleared before the table is checked, so a failed draw leaves a day without
    // tasks, not yesterday's.
    UPlayerUtils::Save(PlayerPrefKey::DailyTaskData, "");
    UPlayerUtils::Save(PlayerPrefKey::DailyTaskCollectData, "");
    UPlayerUtils::Save(PlayerPrefKey::DailyTaskTypeAward, "");
    UPlayerUtils::Save(PlayerPrefKey::DailyTaskBoxAward, 0);
    const std::vector<UDataTask*>& rows = DataManagerTask::FindAllTaskData();
    // The draw below needs three distinct types, or it would never end.
    if (rows.size() <= 2 || DistinctTypes(rows).size() < 3) {
        engine::Debug::LogError("无法随机出全部数据");
        return;
    }
    std::vector<int> chosen;
    while (chosen.size() < 3)
        chosen.push_back(DrawType(rows, [&](int type) {
            // The lambda sees chosen by reference, so each draw rejects the types already taken.
            return std::find(chosen.begin(), chosen.end(), type) == chosen.end();
        }));
    UPlayerUtils::Save(PlayerPrefKey::DailyTaskData, Joined(chosen));
}

void TaskDataManager::AddDailyTaskData(TaskType taskType, int cnt) {
    int type = static_cast<int>(taskType);
    std::vector<int> today = TodayTypes();
    // Progress for a type that is not on today's list is dropped, not saved for later.
    if (std::find(today.begin(), today.end(), type) == today.end()) return;
    PrefKeyValueMap progress = PrefKeyValueMap::Load(PlayerPrefKey::DailyTaskCollectData);
    // The addition is done in long long, so a large total cannot overflow before it is brought
    // back into int range.
    progress.Set(type, engine::Mathf::SaturateToInt(static_cast<long long>(progress.Sum(type)) + cnt));
    progress.Save(PlayerPrefKey::DailyTaskCollectData);
}

int TaskDataManager::CheckDialyTaskIsCompent(TaskType taskType) const {
    return PrefKeyValueMap::Load(PlayerPrefKey::DailyTaskCollectData).Sum(static_cast<int>(taskType));
}

bool TaskDataManager::IsTaskComplete(const UDataTask* task) const {
    // A null task counts as not complete; reaching taskNum exactly is enough.
    return task && CheckDialyTaskIsCompent(static_cast<TaskType>(task->taskType)) >= task->taskNum;
}

namespace {
// A type that may replace dailyType: neither it nor one of today's.
std::function<bool(int)> Replacement(int dailyType, const std::vector<int>& today) {
    // The returned function refers to today without copying it, so the caller's vector must live
    // as long as the function is used.
    return [dailyType, &today](int type) {
        return type != dailyType && std::find(today.begin(), today.end(), type) == today.end();
    };
}
}  // namespace

bool TaskDataManager::CanChangeDailyTask(int dailyType) const {
    if (dailyType <= 0) return false;
    const std::vector<int> today = TodayTypes();
    const std::set<int> types = DistinctTypes(DataManagerTask::FindAllTaskData());
    return std::any_of(types.begin(), types.end(), Replacement(dailyType, today));
}

int TaskDataManager::ChangeDailyTask(int dailyType) {
    if (dailyType <= 0) {
        engine::Debug::LogError("每日奖励数据类型错误:" + std::to_string(dailyType));
        return 0;
    }
    // This check also guarantees that DrawType below finds an acceptable row and ends. A result of
    // 0 means nothing was changed.
    if (!CanChangeDailyTask(dailyType)) {
        engine::Debug::LogError("没有可替换的每日任务:" + std::to_string(dailyType));
        return 0;
    }
    std::vector<int> today = TodayTypes();
    const std::vector<UDataTask*>& rows = DataManagerTask::FindAllTaskData();
    int fresh = DrawType(rows, Replacement(dailyType, today));
    // The new type takes the old one's place in the order: replacing 7 by 2 turns "4_7_9" into
    // "4_2_9".
    std::replace(today.begin(), today.end(), dailyType, fresh);
    UPlayerUtils::Save(PlayerPrefKey::DailyTaskData, Joined(today));
    return fresh;
}
