#pragma once
// NPCVO: one seat at the counter and the customer in it. The seat node "NPC" + (ind + 1) moves
// between the markers "Start" and "End" it had when the seat was made; the seat uses the order
// bubble, coin pile and like icon of its index, built by the kitchen manager.
//
// Patience: bar 1's fill is 1 - curWaitTime / waitTime; the customer is calm while angerTime <=
// waitTime - curWaitTime. It runs while waiting (not during a forced tutorial nor once the whole
// order is in); each received dish gives a share back; the last one makes the customer pay.
//
// Sound figures whatever the data: waitTime is at least kMinWaitTime, so no fill, payment share
// or anger point divides by zero or a negative number.
#include <memory>
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "level/npc/NPCModelVO.h"
#include "level/npc/NPCState.h"

class GameLevelMgr;
class LevelNPCMgr;
class NPCFoodFavorVO;
class NPCFoodGoldVO;
class NPCFoodGroupVO;

class NPCVO {
public:
    static constexpr float kMinWaitTime = 1;      // seconds
    static constexpr float kLeaveShare = 0.01f;   // bar 1 at or below this: the customer may leave
    static constexpr float kFavorShare = 0.5f;    // bar 1 at or above this: a like
    static constexpr float kWaitAudioTime = 4;    // seconds between waiting sounds
    static constexpr float kFaceBackTime = 1;     // the smile stays this long
    static constexpr float kGoldFlyDelay = 0.9f;  // a paid pile waits this long before its coins fly
    static constexpr int kPlacedOrder = 2, kCounterOrder = 3, kLeaveOrder = 1;  // over bgSortOrder

    int ind = 0;
    NPCState state = NPCState::NONE;
    engine::Ref<engine::Transform> modelParentTrans;
    engine::Vector2 startPos;
    engine::Vector2 endPos;
    std::unique_ptr<NPCModelVO> modelVO;  // the kind now in the seat
    NPCFoodGroupVO* foodGroup = nullptr;
    NPCFoodGoldVO* goldVo = nullptr;
    NPCFoodFavorVO* favorVo = nullptr;
    bool isCanShowFavor = false;
    bool NpcCanLeave = true;
    DataClassManager::GameUIParametData parametData;
    LevelNPCMgr* npcMgr = nullptr;
    GameLevelMgr* levelMgr = nullptr;
    bool isEndlessLevel = false;
    std::string waitAudioName;
    engine::Ref<engine::Transform> sliderparent;
    int levelTarget = 0;
    float stateTime = 0;
    std::vector<engine::Ref<engine::Image>> slider;
    engine::Ref<engine::Image> foodBg;
    float angerTime = 0;
    float waitTime = kMinWaitTime;
    float curWaitTime = 0;
    bool isGetAllFood = false;
    std::vector<int> foodList;
    int curGoldNum = 0;
    float audioWaitTime = kWaitAudioTime;

    // Reads the markers (then destroys them) and puts the seat node at startPos; takes the
    // panel's walk time, the managers and the seat's bubble, pile and like icon.
    NPCVO(int ind, engine::Transform* seat);
    NPCVO(const NPCVO&) = delete;
    NPCVO& operator=(const NPCVO&) = delete;

    // A customer of the kind now in the seat arrives: its model, its patience.
    void ShowModel();
    void SetState(NPCState s);
    void Update(float dt);
    void SaveCurNpcFoodList(std::vector<int> order) { foodList = std::move(order); }
    void SetNpcCanLeave(bool canLeave) { NpcCanLeave = canLeave; }
    // A dish of the order received, more to come: a share of the patience comes back.
    void SetNPCGetFood();
    // The last dish received: the customer pays and leaves happily at its next step.
    void SetNPCGetAllFood();
    // Patience used = used, and the bubble's animation restarts.
    void SetWaitTimeFull(float used);
    // Bar 1's fill: the share of patience left.
    float GetSliderTime() const;
    NPCState State() const { return state; }
    bool IsEndLessLevel() const { return isEndlessLevel; }
    // The payment for the order now, by the patience left, the combo, the boosters and the rate.
    int CalculateNpcGetGoldCnt();

private:
    float WalkTime() const;
    bool IsLikesLevel() const;
    void OnSliderProcess(float dt, bool calm);
    void SetFill(float fill);
    void OnArrive();
    void OnStateChangeEnd();
    void SetNPCFaceEmoji();
    void StartLeave();
    void DisPlayGold();
    int BgSortOrder() const;
};
