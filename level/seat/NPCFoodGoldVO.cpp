/*
 * Runs a coin pile from payment to collection. SetFoodGoldAnim shows the amount and sets state to
 * 1; SetGoldFlyAnim accepts one request, sets state back to 0 and hands the coins to CoinFly;
 * OnCoinFlyEnd then hides the pile and runs the end actions. The coins, their rest places and
 * sparkles are gathered once in the constructor and shared with CoinFly as copies.
 */
#include "level/seat/NPCFoodGoldVO.h"

#include "engine/core/GameObject.h"
#include "engine/motion/TweenAnimation.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/USoundManager.h"

NPCFoodGoldVO::NPCFoodGoldVO(engine::Transform*, engine::Transform* selfTrans) : trans(selfTrans) {
    if (!selfTrans) {
        TavroLog::Error("金币对象为空");
        return;
    }
    starPos = selfTrans->position();
    valTxt = TavroMonoUtil::Find<engine::Text>(selfTrans, "Text");
    if (!valTxt) TavroLog::Error("查找不到对应的Text数值：", selfTrans->name());
    if (engine::Transform* under = TavroMonoUtil::FindChild(selfTrans, "Plate")) plate = under->gameObject();
    engine::Transform* coins = TavroMonoUtil::FindChild(selfTrans, "CoinsAni");
    if (coins) {
        for (const auto& coin : coins->gameObject()->children()) {
            goldTranList.emplace_back(coin->transform());
            // Recorded in the same order as the coins, and local to the coin parent, as CoinFly
            // puts landed coins back with SetLocalPosition.
            coinPosList.push_back(coin->transform()->localPosition());
            for (const auto& sparkle : coin->children()) particleList.emplace_back(sparkle->transform());
        }
        animator = coins->gameObject()->GetComponent<engine::Animator>();
    }
    if (!animator) TavroLog::Error("查找不到动画控制器");
    // Without "CoinsAni" the pile has no coins and its flight ends at once.
    engine::GameObject* flyHost = coins ? coins->gameObject() : selfTrans->gameObject();
    CoinFly* fly = flyHost->GetComponent<CoinFly>();
    coinFly = fly ? fly : flyHost->AddComponent<CoinFly>();
    SetSparklesActive(false);
    selfTrans->gameObject()->SetActive(false);
    state = 0;
    coinFly->InitCoinFlyData(goldTranList, coinPosList, particleList);
}

void NPCFoodGoldVO::InitGoldNum(int goldNum) {
    if (valTxt) valTxt->text = "+" + std::to_string(goldNum < 0 ? 0 : goldNum);
}

void NPCFoodGoldVO::SetFoodGoldAnim(int goldNum) {
    if (!trans) return;
    InitGoldNum(goldNum);
    if (plate) plate->SetActive(true);
    trans->gameObject()->SetActive(true);
    state = 1;
    for (auto& coin : goldTranList)
        if (coin) coin->gameObject()->SetActive(true);
    if (animator) animator->SetEnabled(true);
    auto* tween = trans->gameObject()->GetComponent<engine::TweenAnimation>();
    if (!tween) {
        TavroLog::Error("金币堆缺少动画 TweenAnimation:", trans->name());
        return;
    }
    tween->DoRestart();
    SetSparklesActive(false);
}

void NPCFoodGoldVO::SetGoldFlyAnim(engine::Transform* endTran, std::function<void()> OnFlyEnd) {
    // state is the gate that makes the first request win: a second one leaves here, and its
    // OnFlyEnd is dropped without being called.
    if (state == 0 || !trans) return;
    // The idle animator stays off during the flight; the next SetFoodGoldAnim turns it on again.
    if (animator) animator->SetEnabled(false);
    if (valTxt) valTxt->text.clear();
    if (plate) plate->SetActive(false);  // no empty plate left behind on the counter
    state = 0;
    USoundManager::Play("收钱");
    trans->gameObject()->SetActive(true);
    // Stored before the flight starts, because a pile without coins or a null target ends the
    // flight inside StartCoinFly itself.
    FlyEnd = std::move(OnFlyEnd);
    coinFly->StartCoinFly(endTran, [this] { OnCoinFlyEnd(); });
}

void NPCFoodGoldVO::SetCollectEnd(std::function<void()> collectEnd) {
    // Runs the pending action before it is replaced, so no payer's action is lost when the next
    // one registers early.
    RunCollectEnd();
    collectEnd_ = std::move(collectEnd);
}

void NPCFoodGoldVO::RunCollectEnd() {
    if (!collectEnd_) return;
    // Moved out and cleared before the call, so the action can register a new one without it being
    // wiped afterwards.
    std::function<void()> done = std::move(collectEnd_);
    collectEnd_ = nullptr;
    done();
}

void NPCFoodGoldVO::OnCoinFlyEnd() {
    // The pile is hidden first, so an end action that shows it again for a new payment is not
    // undone.
    HideUI();
    RunCollectEnd();
    if (FlyEnd) {
        std::function<void()> done = std::move(FlyEnd);
        FlyEnd = nullptr;
        done();
    }
}

void NPCFoodGoldVO::HideUI() {
    if (!trans) return;
    trans->gameObject()->SetActive(false);
    trans->SetPosition(starPos);
    if (valTxt) valTxt->text = "0";
    SetSparklesActive(false);
}

void NPCFoodGoldVO::SetSparklesActive(bool active) {
    for (auto& sparkle : particleList)
        if (sparkle) sparkle->gameObject()->SetActive(active);
}
