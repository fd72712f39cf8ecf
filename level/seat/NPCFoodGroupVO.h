#pragma once
// NPCFoodGroupVO: a seat's order bubble ("FoodGroup" + seat under "NPCFoodGroup"): up to three
// dish slots, the two patience bars ("Slider"), the backgrounds ("bg", entry 1 the blinking
// warning), the combo text ("DoubleHit/doubleHit") and the icons' parent ("FoodParent").
//
// A serve: CheckFood offers the dish to the slots in order; the first one holding it, waiting and
// showing its icon takes it. When the dish lands the combo advances (the customer manager); 0.8 s
// after its tick has grown the bubble counts it (OnFoodMoveComplete) and tells the customer, and
// the dishes still waiting move to the places of the smaller order.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "data/UDataFood.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "level/seat/NPCFoodVO.h"

class LevelStuffMgr;
class NPCVO;

class NPCFoodGroupVO {
public:
    using MoveBack = std::function<void(NPCVO*)>;
    static constexpr int kSlots = 3;
    static constexpr float kTwoDishDrop = 25;     // two dishes stand this much lower
    static constexpr float kDoubleHitShown = 0.8f;
    static constexpr float kWarnFade = 0.5f;      // the warning background's fade each way

    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::GameObject> obj;
    std::vector<std::unique_ptr<NPCFoodVO>> foodList;
    int foodCount = 0;  // dishes of the order not yet delivered
    int index = 0;      // dishes set into the bubble
    std::vector<engine::Ref<engine::Image>> sldList;
    std::vector<engine::Ref<engine::Image>> BgList;
    std::array<engine::Vector3, kSlots> foodPosList{};
    engine::Ref<engine::Transform> doubleHitTran;
    engine::Ref<engine::Text> doubleHitTxt;
    engine::Ref<engine::Transform> sliderParent;
    bool isCheckComplete = false;
    MoveBack MoveBackFunc;

    NPCFoodGroupVO(engine::Transform* trans, LevelStuffMgr* stuffMgr);
    NPCFoodGroupVO(const NPCFoodGroupVO&) = delete;
    NPCFoodGroupVO& operator=(const NPCFoodGroupVO&) = delete;

    void SetFood(int ind, const UDataFood* foodData, int totleCnt);
    // The icon place of dish `index` of an order of totleCnt dishes.
    engine::Vector3 CalculateFoodPos(int totleCnt, int index) const;
    void Show();
    void Hide();
    // Restarts the bubble's preset tween.
    void SetFoodGroupAnim();
    // The order's value: the price of every dish set.
    int GetOrderGoldNum() const;
    bool IsComplete() const { return foodCount == 0; }
    bool CheckFood(int foodId, engine::Transform* clickTran, MoveBack moveBack, NPCVO* vo);
    void OnFoodMoveComplete(NPCVO* npcVo);
    // The index-th slot still waiting for a dish, in slot order; null if none.
    NPCFoodVO* GetNPCFoodVo(int index) const;
    // "+" and the combo for 0.8 s, from a combo of 2.
    void ShowDoubleHitNum(int num);
    // True when some slot waits for the dish (holding it, its icon shown).
    bool HasWaitingFood(int foodId) const;

    const std::vector<std::unique_ptr<NPCFoodVO>>& GetNPCFoodList() const { return foodList; }
    const std::vector<engine::Ref<engine::Image>>& GetFoodSlider() const { return sldList; }
    engine::Transform* GetSliderParent() const { return sliderParent.get(); }
    engine::Image* GetFoodBg() const { return BgList.size() > 1 ? BgList[1].get() : nullptr; }

private:
    void SetImageAlter();
    LevelStuffMgr* stuffMgr_ = nullptr;
    engine::Tween doubleHitHide_;
};
