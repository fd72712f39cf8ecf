/*
 * Sends a list of coins to a target one by one and reports once when all have arrived.
 * InitCoinFlyData must supply the coins and their rest places first; StartCoinFly then runs a
 * coroutine that starts each coin's FlyAnim, and every arrival comes back through OnFlyEnd. The
 * arrival count, not the coroutine's end, decides when the flight is over.
 */
#include "level/seat/CoinFly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/FlyAnim.h"
#include "framework/TavroLog.h"

ENGINE_REGISTER(CoinFly, engine::Component) {}

void CoinFly::InitCoinFlyData(std::vector<engine::Ref<engine::Transform>> coinTranList, std::vector<engine::Vector3> coinPos,
                              std::vector<engine::Ref<engine::Transform>> particles) {
    goldTranList = std::move(coinTranList);
    coinPosList = std::move(coinPos);
    particleList = std::move(particles);
    goldCnt = 0;
}

void CoinFly::StartCoinFly(engine::Transform* endTran, std::function<void()> onFlyEnd) {
    OnCoinFlyEnd = std::move(onFlyEnd);
    goldCnt = 0;
    if (goldTranList.empty() || !endTran) {
        if (!endTran) TavroLog::Error("金币飞行没有目标:", name());
        EndFlight();
        return;
    }
    StartCoroutine(PlayCoinFlyAnim(endTran));
}

engine::Routine CoinFly::PlayCoinFlyAnim(engine::Ref<engine::Transform> endTran) {
    goldCnt = 0;
    // Each coin leaves at its own time from the start, so frame rounding does not add up.
    const double start = engine::Time::GameTime();
    for (size_t i = 0; i < goldTranList.size(); ++i) {
        engine::Transform* coin = goldTranList[i].get();
        if (!coin) {
            // Without this the count could never reach the list's size and the end action would
            // not run.
            OnFlyEnd(nullptr);  // a coin that is gone counts as arrived
        } else {
            FlyAnim* fly = coin->gameObject()->GetComponent<FlyAnim>();
            if (!fly) fly = coin->gameObject()->AddComponent<FlyAnim>();
            fly->InitTargetTran(endTran.get(), [this](engine::Transform* arrived) { OnFlyEnd(arrived); });
        }
        if (i < particleList.size())
            if (engine::Transform* sparkle = particleList[i].get()) sparkle->gameObject()->SetActive(true);
        // Coin i + 1 is due at start + 0.1 * (i + 1): from a start at 5.0 s the coins leave at
        // 5.0, 5.1 and 5.2. The tiny amount taken off lets a frame that misses the mark only by
        // rounding still count.
        const double next = start + kInterval * double(i + 1) - 1e-6;
        co_await engine::WaitUntil{[next] { return engine::Time::GameTime() >= next; }};
    }
}

void CoinFly::OnFlyEnd(engine::Transform* coin) {
    // goldCnt is still the number of earlier arrivals here, so the first coin to land takes place
    // 0, whichever coin it is.
    if (coin && goldCnt < static_cast<int>(coinPosList.size())) coin->SetLocalPosition(coinPosList[size_t(goldCnt)]);
    ++goldCnt;
    if (goldCnt == static_cast<int>(goldTranList.size())) EndFlight();
}

void CoinFly::EndFlight() {
    if (!OnCoinFlyEnd) return;
    std::function<void()> done = std::move(OnCoinFlyEnd);  // runs once; the action may start a new flight
    OnCoinFlyEnd = nullptr;
    done();
}
