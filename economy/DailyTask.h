#pragma once
// DailyTask: the day's three tasks (TaskDataManager) as TaskIcon cards, the countdown to 22:00 on
// the device's clock, and the day's box: locked below two complete tasks, then claimable once for
// 50 diamonds (through the reward window) and 100 coins of the highest opened chapter.
//
// Each showing draws it again: the countdown ("taskaleadyend" from 22:00 on, when it does not
// run), the cards, the box and its two progress marks. The countdown shows hours, two-digit
// minutes and two-digit seconds, one second per second of frame time, the first on the first
// frame; it stops at 0:00:00. Closing (the close button, the back key) plays the popup's close,
// then hides the panel (kept) and runs the opener's back action.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class Popup;
class TaskIcon;
class UDataTask;

class DailyTask : public UPanelBase<DailyTask> {
public:
    static constexpr const char* C_NAME = "DailyTask";
    static constexpr int maxTaskCnt = 3;
    static constexpr int endTime = 22;  // the hour the countdown runs to
    static constexpr const char* kBoxAward = "1_50";
    static constexpr int kBoxCoins = 100;
    static constexpr int kBoxNeeds = 2;  // complete tasks that open the box
    static constexpr float kCoinSeconds = 1.8f;

    // ---- layout references
    engine::Ref<engine::Text> timeTxt, awardtxt;
    engine::Ref<engine::GameObject> boxAwardTran, getAwardTran;  // the box locked, and claimable
    engine::Ref<engine::Transform> awardParent;                   // the cards' holder
    engine::Ref<engine::GameObject> point1Obj, point2Obj, coinParticleObj;
    engine::Ref<Popup> popAnim;

    // ---- state
    std::vector<engine::Ref<TaskIcon>> taskIconList;
    std::function<void()> OnUIBackFunc;
    float delTime = 0;
    int reduceTime = 0;

    static void Show(std::function<void()> OnUIBAck);
    void OnGetAwardClick();
    void OnAwardReView();
    void OnCloseUIClick();

    // The countdown's text of a number of seconds: 18429 -> "5:07:09".
    static std::string CountdownText(int seconds);
    // Today's complete tasks.
    static int CompleteTasks();

protected:
    void _Awake() override;
    void _OnEnable() override;
    void Update() override;

private:
    void ShowTasks();
    void ShowBox();
    void OnTaskFlushClick(const UDataTask* task);
    bool closing_ = false;
};
