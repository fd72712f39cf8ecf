#pragma once
// StuffItemBase: the behaviour of one station: how it builds its slots from its layout node,
// which taps are usable, what becomes of a slot after its product moved on, and how it follows an
// in-level upgrade. The kinds derive from it (StuffSingle, StuffSingleDisplay,
// StuffSingleAutoHand, SpecialStuffSingleAutoHand: one slot or none; StuffMuchSingle,
// StuffSingleMuch, StuffSpecialSingleMuch: several). The kitchen manager routes the products.
//
// Index: node names; the virtual operations; the tap handler; the two fill rules by which a
// station takes a product from another one.
#include <functional>
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "data/UDataStuff.h"
#include "engine/core/Transform.h"
#include "level/stations/StuffBindVO.h"

class LevelStuffMgr;

class StuffItemBase {
public:
    static constexpr const char* TAG_LV = "LV_";
    static constexpr const char* TAG_CLICK_BTN = "ClickBtn";
    static constexpr const char* TAG_NUM = "Num_";
    static constexpr const char* TAG_STUFF = "Stuff_";
    static constexpr const char* TAG_STUFF_MAKE = "TimeMake";
    static constexpr const char* TAG_TIME_FAIL = "TimeFail";
    static constexpr const char* TAG_STICK = "Stick";
    static constexpr const char* TAG_BG = "BG";
    static constexpr const char* TAG_RIPE = "Ripe";
    static constexpr const char* TAG_LOCK = "lock";

    StuffBindVO* bindVO = nullptr;
    LevelStuffMgr* stuffMgr = nullptr;
    engine::Transform* trans = nullptr;
    DataClassManager::GameUIParametData parametData;
    int stuffModelType = 0;
    int BBQTime = 0;  // slots prefilled for the tutorial
    // Once per level: the level-10 tutorial's first burn timer starts short. Reset by every Init.
    static inline int ripeTimes = 0;

    virtual ~StuffItemBase() = default;

    // Takes the station and the level panel's kitchen and tuning, then builds the slots.
    void Init(StuffBindVO* bindVO, StuffModelType modelType);

    // ---- virtual operations
    virtual void OnInit() {}
    // Whether a tap on slot ind (through the button node tran) is usable; may pick the slot.
    virtual bool CheckBtnClick(int& ind, engine::Transform* tran);
    virtual void OnMoveCallback(int /*ind*/) {}
    virtual void OnLevelUpBackFun() {}
    virtual void OnStuffLvUpEffectNext(const UDataStuff* /*stuffData*/) {}

    // ---- shared rules
    // Upgrade level clamped to 1..levelMax; slot count clamped to 1..countMax.
    int GetLevel() const;
    int GetNum() const;
    // Make duration: the makeTime entry of the station's level, × (1 + favourFix); 0: no timer.
    float GetMackTime() const;
    // Wires the button "ClickBtn" under btnParent to the tap handler for slot ind.
    void AddBtnClick(engine::Transform* btnParent, int ind);
    // A cup row (type 3) also shakes the station that feeds it.
    void SetLinkageLogic();
    // A predecessor hands its product on: entry ind into a fitting slot.
    bool ShowNextStuff(int ind);
    // A topping: the first slot (then the first candidate) one station short of a candidate.
    bool ShowNextStuff(const std::vector<int>& indList);
    // The tap handler (true when the product moved); public for the tutorial and the tests.
    bool OnStuffTap(engine::Transform* btnParent, int ind, engine::Transform* button);

    const UDataStuff* row() const { return bindVO ? bindVO->stuffData() : nullptr; }

protected:
    // The level variants "LV_" + n up to levelMax (stopping at the first missing one): only the
    // station level's one shown; each is passed to visit with whether it is that one.
    void ShowLevelNodes(const std::function<void(engine::Transform*, bool)>& visit = nullptr);
    // The slot node "Num_" + n of a station node; null when missing.
    static engine::Transform* NumNode(engine::Transform* station, int n);
    // The first ready slot (COMPLETE) of this station into ind; false when none.
    bool FirstCompleteSlot(int& ind) const;
    // A new slot of this station's row, appended; returns it.
    StuffItemVO* NewSlot(std::function<void()> foodMack = nullptr);
    // Re-sprites an item object, registers it with the slot and, on a dish station, pools it.
    void AddItemObject(StuffItemVO* slot, engine::Transform* holder, size_t key, bool resprite);
    // Restarts the preset tween animation on the node (the invalid-tap shake).
    static void Shake(engine::Transform* node);
    // The slot fits entry c: empty for entry 0, else ready and exactly one station short of it.
    bool Fits(const StuffItemVO& slot, int c) const;

private:
    // What the listener of each button wired by AddBtnClick taps, in wiring order.
    struct TapTarget {
        engine::Transform* btnParent;
        engine::Transform* button;
        int ind;
    };
    std::vector<TapTarget> tapTargets_;
};
