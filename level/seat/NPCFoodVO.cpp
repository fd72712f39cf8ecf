/*
 * Takes one ordered dish through the bubble: the icon waits, a copy flies to it, a tick replaces
 * it, and the caller's callbacks report the landing and the tick. SetFood stores the order, and
 * Show, called after it, borrows the icon. StartFly and OnFlyArrive then lead isComplete from 2
 * over 1 to 0. Show and Hide set it back to 2 and drop a copy still in flight.
 */
#include "level/seat/NPCFoodVO.h"

#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "engine/core/Math.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "level/LevelStuffMgr.h"

namespace {

void SetActive(engine::Transform* t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}

// The anchored position to the point's x and y, then the local x to 0 (z 0).
void PlaceOnCentreLine(engine::Transform* t, engine::Vector3 pos) {
    if (!t) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) rect->SetAnchoredPosition({pos.x, pos.y});
    else t->SetLocalPosition({pos.x, pos.y, 0});
    // Reads back the local y that the placement above produced and clears x, so {35, 120} ends at
    // x 0 on the height that y 120 gives.
    t->SetLocalPosition({0, t->localPosition().y, 0});
}

}  // namespace

NPCFoodVO::NPCFoodVO(int index, engine::Transform* parentTrans, LevelStuffMgr* mgr) : ind(index), stuffMgr(mgr) {
    isComplete = kWaiting;
    const std::string slot = "Food" + std::to_string(ind + 1);
    if (engine::Transform* placeholder = TavroMonoUtil::FindChild(parentTrans, slot))
        engine::Object::Destroy(placeholder->gameObject());
    foodParent = TavroMonoUtil::FindChild(parentTrans, "FoodParent");
    if (!foodParent) TavroLog::Error("查找不到食物父节点FoodParent");
    // The tick stands beside the icons (under "FoodParent") or directly in the bubble.
    completeTrans = TavroMonoUtil::FindChild(foodParent.get(), slot + "Complete");
    if (!completeTrans) completeTrans = TavroMonoUtil::FindChild(parentTrans, slot + "Complete");
    if (completeTrans) {
        completeObj = completeTrans->gameObject();
        completeObj->SetActive(false);
    } else {
        TavroLog::Error("查找不到食物完成标记:", slot + "Complete");
    }
    Hide();
}

void NPCFoodVO::SetFood(const UDataFood* row, engine::Vector3 pos) {
    data = row;
    specialPos = pos;
    hasFood = row != nullptr;
}

void NPCFoodVO::Show(int) {
    if (!hasFood || !data) return;
    isComplete = kWaiting;
    // The old icon goes back before a new one is requested, so a repeated Show does not hold two.
    ReturnToPool(foodTrans);
    engine::Transform* icon = stuffMgr ? stuffMgr->GetFoodTrans(data->id) : nullptr;
    if (!icon) {
        TavroLog::Error("食物创建失败", data->id);
    } else {
        foodTrans = icon;
        icon->SetParent(foodParent.get(), false);
        icon->SetLocalScale({data->foodScale, data->foodScale, data->foodScale});
        icon->gameObject()->SetActive(true);
    }
    SetActive(completeTrans.get(), false);
    // Must follow the assignment of foodTrans, because SetFoodPostion returns at once without an
    // icon and then leaves the tick unplaced too.
    SetFoodPostion(specialPos);
    InitFoodTran();
}

void NPCFoodVO::Hide() {
    hasFood = false;
    isComplete = kWaiting;
    ReturnToPool(foodTrans);
    SetActive(completeTrans.get(), false);
    InitFoodTran();
}

void NPCFoodVO::SetFoodPostion(engine::Vector3 pos) {
    if (!foodTrans) return;
    TavroLog::Log("设置食物位置", pos.x, pos.y, foodTrans->name(), completeTrans ? completeTrans->name() : "");
    PlaceOnCentreLine(foodTrans.get(), pos);
    PlaceOnCentreLine(completeTrans.get(), pos);
}

void NPCFoodVO::InitFoodTran() {
    // The tween is stopped before the copy goes back, or it would go on moving a transform that
    // the pool may lend out again.
    if (flyFoodTran) engine::Tweens::Kill(flyFoodTran.get());
    ReturnToPool(flyFoodTran);
}

// Takes the member by reference, so the slot forgets the transform even if its object is already
// destroyed.
void NPCFoodVO::ReturnToPool(engine::Ref<engine::Transform>& copy) {
    if (engine::Transform* t = copy.get()) {
        t->gameObject()->SetActive(false);
        if (stuffMgr) t->SetParent(stuffMgr->FoodStuffParent(), false);
    }
    copy = nullptr;
}

// The icon must exist too, so a dish whose icon could not be created takes no serve. The kWaiting
// test turns away a second serve while the first copy is in the air.
bool NPCFoodVO::CheckFood(int foodId) const {
    return hasFood && data && data->id == foodId && isComplete == kWaiting && foodTrans;
}

int NPCFoodVO::GetFoodId() const { return hasFood && data && isComplete == kWaiting ? data->id : 0; }

// Expects a slot for which CheckFood holds, since data is read without a test. With a flight,
// onArrive runs after 0.5 s and onTicked after 0.5 + 0.2 + 0.8 = 1.5 s; without one, they run at
// once and after 1 s.
void NPCFoodVO::StartFly(engine::Transform* clickTran, std::function<void()> onArrive, std::function<void()> onTicked) {
    isComplete = kFlying;
    InitFoodTran();
    engine::Transform* copy = stuffMgr ? stuffMgr->GetFoodTrans(data->id) : nullptr;
    engine::Transform* icon = foodTrans.get();
    if (!copy || !icon) {
        // Nothing to show flying: the dish lands at once.
        OnFlyArrive(std::move(onArrive), std::move(onTicked));
        return;
    }
    flyFoodTran = copy;
    copy->SetLocalScale({data->foodScale, data->foodScale, data->foodScale});
    // Without a tapped node the copy starts on the icon itself and still takes its 0.5 s, so the
    // callbacks keep their timing.
    engine::Vector3 from = clickTran ? clickTran->position() : icon->position();
    copy->SetPosition({from.x, from.y, 0});
    copy->gameObject()->SetActive(true);
    engine::Tweens::Kill(copy);
    engine::Tweens::DoMove(copy, icon->position(), kFlyTime)
        .OnComplete([this, onArrive = std::move(onArrive), onTicked = std::move(onTicked)]() mutable {
            OnFlyArrive(std::move(onArrive), std::move(onTicked));
        });
}

void NPCFoodVO::OnFlyArrive(std::function<void()> onArrive, std::function<void()> onTicked) {
    ReturnToPool(flyFoodTran);
    // State and icon are settled before onArrive runs, so a callback that asks this slot finds it
    // served: CheckFood is false and GetFoodId gives 0.
    isComplete = kServed;
    ReturnToPool(foodTrans);
    engine::Transform* tick = completeTrans.get();
    if (onArrive) onArrive();
    // The waits belong to the bubble's nodes, so they end with the level panel.
    if (!tick) {
        engine::Tweens::DelayedCall(kTickGrow + kTickShown, std::move(onTicked),
                                    foodParent ? foodParent->gameObject() : nullptr);
        return;
    }
    tick->SetLocalScale({0, 0, 0});
    tick->gameObject()->SetActive(true);
    // The tick may be destroyed while it grows, so the callback tests this reference first; if the
    // tick is gone by then, onTicked is not called.
    engine::Ref<engine::Transform> tickRef = tick;
    engine::Tweens::DoScale(tick, 1, kTickGrow).OnComplete([tickRef, onTicked = std::move(onTicked)]() mutable {
        if (!tickRef) return;
        engine::Tweens::DelayedCall(
            kTickShown,
            [tickRef, onTicked = std::move(onTicked)] {
                if (tickRef) tickRef->gameObject()->SetActive(false);
                if (onTicked) onTicked();
            },
            tickRef->gameObject());
    });
}

// Does not ask hasFood, so it still prices the last dish after Hide, while GetFoodGoldNum gives 0.
// Two entries of 2,000,000,000 add up to 4,000,000,000 in the long long and come out as
// 2,147,483,647.
int NPCFoodVO::CalculateFoodGoldNum() const {
    if (!data) return 0;
    long long total = 0;  // table values may sum past the int range: the sum saturates
    for (int id : data->stuff) total += GetStuffLvGold(id);
    for (int id : data->StuffGoldIds()) total += GetStuffLvGold(id);
    return engine::Mathf::SaturateToInt(total);
}

int NPCFoodVO::GetStuffLvGold(int stuffId) {
    const UDataStuff* row = StuffDataManager::Instance().GetStuff(stuffId);
    if (!row) {
        TavroLog::Error("原料数据查找失败:", stuffId);
        return 0;
    }
    return row->GoldNumAt(StuffDataSup::GetStuffLv(row));
}
