/*
 * Manages the dishes, places and combo text of one order bubble. SetFood fills slots and raises
 * foodCount; CheckFood gives a served dish to the first slot that accepts it and starts its
 * flight; OnFoodMoveComplete lowers foodCount, tells the customer and closes up the remaining
 * dishes. Hide clears the counts, so it must come before the next order is filled in.
 */
#include "level/seat/NPCFoodGroupVO.h"

#include <algorithm>

#include "engine/motion/TweenAnimation.h"
#include "engine/motion/Tweens.h"
#include "engine/motion/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelStuffMgr.h"

namespace {

// Reads a node's place in its parent with z dropped: the anchored position for a UI node, else the
// local position. A null node gives the zero vector.
engine::Vector3 Anchored(engine::Transform* t) {
    if (!t) return {};
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) return {rect->anchoredPosition().x, rect->anchoredPosition().y, 0};
    return {t->localPosition().x, t->localPosition().y, 0};
}

std::vector<engine::Ref<engine::Image>> ChildImages(engine::Transform* parent) {
    std::vector<engine::Ref<engine::Image>> out;
    if (!parent) return out;
    for (const auto& child : parent->gameObject()->children())
        if (auto* image = child->GetComponent<engine::Image>()) out.emplace_back(image);
    return out;
}

}  // namespace

NPCFoodGroupVO::NPCFoodGroupVO(engine::Transform* t, LevelStuffMgr* stuffMgr) : trans(t), stuffMgr_(stuffMgr) {
    if (!t) {
        TavroLog::Error("食物组对象为空:");
        return;
    }
    obj = t->gameObject();
    sliderParent = TavroMonoUtil::FindChild(t, "Slider");
    sldList = ChildImages(sliderParent.get());
    BgList = ChildImages(TavroMonoUtil::FindChild(t, "bg"));
    // Places first: a dish slot destroys its placeholder.
    const engine::Vector3 bubble = Anchored(t);
    for (int k = 0; k < kSlots; ++k) {
        engine::Vector3 slot = Anchored(TavroMonoUtil::FindChild(t, "Food" + std::to_string(k + 1)));
        // Bubble and slot offsets are added, which gives places relative to the bubble's parent: a
        // bubble at (100, 50) with a slot at (-30, 10) gives (70, 60). A missing placeholder
        // leaves the bubble's own place.
        foodPosList[size_t(k)] = {bubble.x + slot.x, bubble.y + slot.y, 0};
    }
    doubleHitTran = TavroMonoUtil::FindChild(t, "DoubleHit");
    doubleHitTxt = TavroMonoUtil::Find<engine::Text>(t, "DoubleHit/doubleHit");
    if (doubleHitTran) doubleHitTran->gameObject()->SetActive(false);
    for (int k = 0; k < kSlots; ++k) foodList.push_back(std::make_unique<NPCFoodVO>(k, t, stuffMgr));
    obj->SetActive(false);
    SetImageAlter();
}

void NPCFoodGroupVO::SetImageAlter() {
    engine::Image* warn = GetFoodBg();
    if (!warn) return;
    // The endless fade is started once here; showing or hiding the warning afterwards is only a
    // matter of its node's active state.
    engine::UiTweens::DoFade(warn, 0.5f, kWarnFade).SetLoops(-1, engine::LoopType::Yoyo);
    warn->gameObject()->SetActive(false);
}

void NPCFoodGroupVO::SetFood(int ind, const UDataFood* foodData, int totleCnt) {
    if (ind < 0 || ind >= kSlots) {
        TavroLog::Error("订单的食物序号超出范围:", ind);
        return;
    }
    // The place depends on the size of the whole order, so totleCnt must be the final number of
    // dishes, not the number set so far.
    foodList[size_t(ind)]->SetFood(foodData, CalculateFoodPos(totleCnt, ind));
    ++foodCount;
    ++index;
}

// Picks a place by order size: a single dish takes the second place whatever its slot, two dishes
// take their own places lowered by 25, and three use the recorded places as they are. A recorded y
// of 60 thus becomes 35 in an order of two.
engine::Vector3 NPCFoodGroupVO::CalculateFoodPos(int totleCnt, int slot) const {
    slot = std::clamp(slot, 0, kSlots - 1);
    if (totleCnt < 2) return foodPosList[1];
    engine::Vector3 pos = foodPosList[size_t(slot)];
    if (totleCnt == 2) pos.y -= kTwoDishDrop;
    return pos;
}

void NPCFoodGroupVO::Show() {
    for (auto& food : foodList) food->Show();
    if (obj) obj->SetActive(true);
}

void NPCFoodGroupVO::Hide() {
    for (auto& food : foodList) food->Hide();
    foodCount = 0;
    index = 0;
    if (obj) obj->SetActive(false);
}

void NPCFoodGroupVO::SetFoodGroupAnim() {
    if (!obj) {
        TavroLog::Error("食物组对象为空:");
        return;
    }
    if (auto* tween = obj->GetComponent<engine::TweenAnimation>()) tween->DoRestart();
}

int NPCFoodGroupVO::GetOrderGoldNum() const {
    int total = 0;
    for (const auto& food : foodList)
        if (food->hasFood) total += food->CalculateFoodGoldNum();
    return total;
}

bool NPCFoodGroupVO::HasWaitingFood(int foodId) const {
    return std::any_of(foodList.begin(), foodList.end(), [&](const auto& food) { return food->CheckFood(foodId); });
}

// Returns true as soon as a slot takes the dish, before it has landed. Only one slot takes it, so
// an order with the same dish twice needs two serves. The first callback advances the combo; the
// second counts the dish as delivered.
bool NPCFoodGroupVO::CheckFood(int foodId, engine::Transform* clickTran, MoveBack moveBack, NPCVO* vo) {
    MoveBackFunc = std::move(moveBack);
    isCheckComplete = true;
    for (auto& food : foodList) {
        if (!food->CheckFood(foodId)) continue;
        LevelStuffMgr* mgr = stuffMgr_;
        food->StartFly(
            clickTran,
            [mgr] {
                if (mgr && mgr->npcMgr) mgr->npcMgr->CalculateDoubleHit();
            },
            [this, vo] { OnFoodMoveComplete(vo); });
        return true;
    }
    return false;
}

void NPCFoodGroupVO::OnFoodMoveComplete(NPCVO* npcVo) {
    // A dish still in flight when Hide has set foodCount to 0 is not counted and does not reach
    // the customer.
    if (isCheckComplete && foodCount > 0) {
        // Lowered before the customer is told, so IsComplete is already true when the callback for
        // the last dish runs.
        --foodCount;
        if (MoveBackFunc) MoveBackFunc(npcVo);
    }
    // Here k counts waiting dishes, not slots. If slot 0 of three was served, foodCount is 2 and
    // slots 1 and 2 move to places 0 and 1 of a two-dish order. The count is read after the
    // callback, so a bubble hidden by it moves nothing.
    for (int k = 0; k < foodCount; ++k)
        if (NPCFoodVO* food = GetNPCFoodVo(k)) food->SetFoodPostion(CalculateFoodPos(foodCount, k));
}

NPCFoodVO* NPCFoodGroupVO::GetNPCFoodVo(int wanted) const {
    int seen = 0;
    for (const auto& food : foodList) {
        if (!food->hasFood || !food->data || food->data->id == 0 || food->isComplete != NPCFoodVO::kWaiting) continue;
        // Only waiting slots raise seen: with slot 0 already served, wanted 0 returns slot 1.
        if (seen++ == wanted) return food.get();
    }
    return nullptr;
}

void NPCFoodGroupVO::ShowDoubleHitNum(int num) {
    if (num < 2 || !doubleHitTran) return;
    if (doubleHitTxt) doubleHitTxt->text = "+" + std::to_string(num);
    doubleHitTran->gameObject()->SetActive(true);
    // The delayed call captures this reference rather than the bubble object, and tests it before
    // hiding the text.
    engine::Ref<engine::Transform> shown = doubleHitTran;
    doubleHitHide_.Kill();  // a newer combo stands its full time
    doubleHitHide_ = engine::Tweens::DelayedCall(
        kDoubleHitShown,
        [shown] {
            if (shown) shown->gameObject()->SetActive(false);
        },
        shown->gameObject());
}
