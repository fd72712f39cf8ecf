#pragma once
// TaskIcon: one daily task's card ("UIPrefabs/SkillIcon/TaskIcon"): its icon, title, description,
// progress bar and count, the reward (the coins of the highest opened chapter) and the swap price.
//
// Incomplete, it offers the swap: the task's row bought on the tasks' page, then another of the
// table's types replaces it (refused before paying when the table has none), keeping what was
// stored for that type earlier today; a refused payment toasts "PayFailStr". Complete, it offers
// its reward once: the coins, the card marked done and the panel's callback run. A target of 0
// reads complete with a full bar.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

class UDataTask;

class TaskIcon : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "UIPrefabs/SkillIcon/TaskIcon";
    static constexpr int kSwapPageId = 10;

    // ---- layout references
    engine::Ref<engine::Image> taskIcon, taskSld, taskAwardImg;
    engine::Ref<engine::Text> taskNameTxt, taskDesTxt, taskPercentTxt, awardNumTxt, diamondCnt;
    engine::Ref<engine::GameObject> completeTran, flushTran, CanGetAward;

    // ---- state
    const UDataTask* taskData = nullptr;
    std::function<void(const UDataTask*)> FlushFUnc;

    // Fills the card; true when the task is complete.
    bool InitIcon(const UDataTask* taskData, std::function<void(const UDataTask*)> OnFlushClick);
    void OnGetAwardClick();
    void OnFlushClick();

    // Whether the type's reward was taken today.
    static bool RewardTaken(int taskType);
    // The currency item of the highest opened chapter (0, logged, when its row is missing).
    static int RewardCurrency();
};
