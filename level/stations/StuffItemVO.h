#pragma once
// StuffItemVO: one item slot of a station (a grill place, a cup, a plate): which item object it
// shows, its state, its make and burn timers, and the nodes that animate with it. The station
// behaviours create slots and drive them; the timers report back through TimeComplete.
//
// States (EnumManager::StuffItemState): NONE empty, MAKE_TIME cooking, COMPLETE ready, FAIL_TIME
// ready and burning, DISUSE burnt. A slot without timers is only ever NONE or COMPLETE.
//
// Station sounds are paired per slot, so the shared counts of SoundManager always balance: the
// slot holds one user of its row's cookAudio exactly while its make timer runs, and one user of
// its countDownAudio exactly while it is ready (COMPLETE or FAIL_TIME) and its product has not
// been handed on. Every state change re-pairs them, so a move, a discard, a burn, a refill or a
// revive's clean-up can never release a user the slot did not take.
#include <functional>
#include <string>
#include <vector>

#include "data/EnumManager.h"
#include "data/UDataStuff.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/motion/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "level/stations/StuffTimeModel.h"
#include "level/stations/StuffTimeModelType.h"

class StuffItemVO {
public:
    using State = EnumManager::StuffItemState;

    std::vector<engine::Ref<engine::GameObject>> stuffObjList;
    State itemState = State::NONE;
    const UDataStuff* stuffData = nullptr;
    std::vector<engine::Ref<StuffTimeModel>> timeModelList;  // make timer first; empty: no timers
    int itemInd = -1;
    std::vector<engine::Ref<engine::Transform>> numTranList;
    engine::Ref<engine::Transform> stickTran;
    engine::Ref<engine::Image> ripeJuick;
    std::function<void()> OnFoodMackEnd;

    StuffItemVO(const UDataStuff* stuffData, std::function<void()> foodMack);
    ~StuffItemVO();
    StuffItemVO(const StuffItemVO&) = delete;
    StuffItemVO& operator=(const StuffItemVO&) = delete;

    int GetItemInd() const { return itemInd; }
    State GetItemState() const { return itemState; }
    const std::vector<engine::Ref<StuffTimeModel>>& GettimeModelList() const { return timeModelList; }
    const std::vector<engine::Ref<StuffTimeModel>>& GetStuffTimeModel() const { return timeModelList; }
    bool HasTimers() const { return !timeModelList.empty(); }
    // The make timer (timer 0 of kind MAKE), or null.
    StuffTimeModel* MakeTimer() const;

    // Adds a timer component on trans's object with index = its list position. Null trans: logged.
    void AddTimeModel(engine::Transform* trans, float timeTotal, StuffTimeModelType modelType);
    // One item object more; with timers, its raw and ripe images become the timers' pulsing images.
    void AddStuffTrans(engine::Transform* trans);
    // The item object's images for the stations' current levels (the upgrade service).
    static void ChangeFoodImage(engine::Transform* itemTrans);
    void AddStuffNumTrans(engine::Transform* trans);
    // Restarts the first number node's preset tween (the index is not used).
    void SetNumTransAnim(int index);
    void SetStickTrans(engine::Transform* trans);

    // Shows item ind (−1: nothing), NONE or COMPLETE; with showTime, starts or stops the timers.
    void SetStuffActive(int ind, bool isSpecial, bool showTime);
    void SetTimeModelActive(bool isActive, bool isSpecial);
    // Timer ind ran out.
    void TimeComplete(int ind);
    // The ready product left without the slot changing (a type-8 machine's hand-over).
    void ProductHandedOn();

    // Station sound users this slot holds (see the header).
    bool HoldsCookAudio() const { return cookHeld_; }
    bool HoldsCountDownAudio() const { return readyHeld_; }

private:
    void SyncStationAudio();
    engine::Ref<engine::TweenAnimation> numAnim_;  // the first number node's, once found
    bool handedOn_ = false;
    bool cookHeld_ = false;
    bool readyHeld_ = false;
    // The row's two sound names, kept: a slot may be destroyed after the tables are gone (the end
    // of a run or a test), and it still gives back the users it holds.
    std::string cookAudio_;
    std::string countDownAudio_;
};
