#pragma once
// StuffTimeModel: one timer of a station slot (the make timer "TimeMake" or the burn timer
// "TimeFail"), a component on its own node. While it runs it fills its gauge "Pro", pulses the
// item image it was given, shows the warning "redState" from a fill of 0.67 on, and at its end
// reports its index to the slot. It stands still while the level state is Pause or Over (the
// engine's time scale is never touched), so a run resumes where it stood.
//
// Boosters: with Reduce_MackFood every make run (special starts included) lasts the booster's
// effectVal; a burn timer ends without burning while burning is not allowed (the tutorial's rule,
// and never with Add_FoodStick), keeping its full gauge and the slot ready for the whole level.
// A duration of 0 completes on the next frame that advances, its gauge full at once.
#include <functional>

#include "data/DataClassManager.h"
#include "data/UDataSkill.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "level/stations/StuffTimeModelType.h"

class StuffTimeModel : public engine::Component {
public:
    static constexpr float kSpecialTime = 0.5f;  // a special (tutorial) start runs this long
    static constexpr float kWarnFill = 0.67f;

    float timeTotal = 0;  // duration of the current run
    float initTime = 0;   // configured duration
    float timeCurr = 0;
    std::function<void(int)> complete;
    bool isStop = true;
    engine::Ref<engine::Image> gradualImg;
    engine::Ref<engine::Image> proImg;
    engine::Ref<engine::GameObject> redState;
    engine::Ref<engine::Image> redProImg;
    DataClassManager::StuffColorGradual stuffColor;
    float calTime = 0;
    const UDataSkill* skillData = nullptr;

    int ind() const { return ind_; }
    void ind(int value) { ind_ = value; }
    StuffTimeModelType modelType() const { return modelType_; }
    void modelType(StuffTimeModelType value) { modelType_ = value; }

    void Init(int ind, StuffTimeModelType modelType, float timeTotal, std::function<void(int)> complete);
    void InitRedState();
    void InitMackTime(float time) { timeTotal = initTime = time; }
    // Stopped, empty and hidden; the pulsing image white and hidden.
    void Hide();
    // Runs from the start: 0.5 s when special, else the configured duration.
    void Restart(bool specialTime);
    void SetGradualImage(engine::Image* img) { gradualImg = img; }
    // The timer runs.
    bool IsAleradyShowTime() const { return !isStop; }
    // The level stands still (Pause or Over).
    static bool IsGameStop();
    // Add_FoodStick is among the level's boosters: nothing burns.
    static bool JudgeFoodIsStick();

protected:
    void Update() override;

private:
    void SetFill(float fill);
    int ind_ = 0;
    StuffTimeModelType modelType_ = StuffTimeModelType::MAKE;
};
