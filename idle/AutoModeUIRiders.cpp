// The idle screen's street life: riders fetching food from the shown page's shops and, once the
// train decor is bought, a train that loads two of each shop's food and leaves. Animation only:
// nothing here earns or is stored. Every object comes from two pools made with the screen.
//
// Candidates are the shown page's open shops: 0 to min(open, 4) − 1 on the front page, 4 to
// open − 1 on the back page. A rider goes only to a candidate with fewer than 4 riders on their
// way; with none such, or no free rider, nobody is sent and no count changes. A rider that finds
// no free food still arrives (its shop's count falls) and leaves empty; the train leaves after
// the last food it could load, at once when it loaded none.
#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/services/Random.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoBuildItem.h"
#include "idle/AutoModeUI.h"
#include "idle/RiderFoodItem.h"
#include "idle/RiderItem.h"

namespace {

constexpr float kRiderY = 46;  // a rider's height above its lane
constexpr float kTrainArriveSeconds = 5, kTrainLeaveSeconds = 2.5f;
constexpr int kTrainFoodPerBuild = 2;
constexpr int kTrainFoodSpread = 100;  // a train food starts up to this far off its point

// Gives null for an index outside the list, negative ones included, so a layout list with too few
// points costs one animation instead of an invalid read.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].get() : nullptr;
}

float LocalX(const engine::Ref<engine::Transform>& t) { return t ? t->localPosition().x : 0.f; }

template <class T>
void MakePool(std::vector<engine::Ref<T>>& pool, const char* prefab, int count, engine::Transform* holder) {
    // The pool is emptied first, so a prefab that fails to load leaves an empty pool, from which
    // FirstFree gives null.
    pool.clear();
    engine::GameObject* asset = engine::Assets::Load(prefab);
    if (!asset || !holder) {
        engine::Debug::LogError(std::string("AutoModeUI: 无法建立对象池 ") + prefab);
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(asset, holder);
        // Being inactive is what marks an item as free; there is no separate list of items in use.
        copy->SetActive(false);
        T* item = copy->GetComponent<T>();
        if (!item) {
            engine::Debug::LogError(std::string("AutoModeUI: ") + prefab + " 上没有对应脚本");
            // The remaining copies would come from the same prefab and lack the component too, so
            // the loop ends at the first one.
            return;
        }
        pool.push_back(item);
    }
}

// Nothing is reserved here: the same item comes back until it is made active, so a caller has to
// activate what it got before asking again.
template <class T>
T* FirstFree(const std::vector<engine::Ref<T>>& pool) {
    for (const auto& item : pool)
        if (item && !item->gameObject()->activeSelf()) return item.get();
    return nullptr;
}

}  // namespace

void AutoModeUI::CreatPool() {
    CreatRiderPool();
    CreatFoodPool();
}

void AutoModeUI::CreatRiderPool() { MakePool(riderPool, kRiderPrefab, kRiderPoolSize, poolFar.get()); }
void AutoModeUI::CreatFoodPool() { MakePool(foodPool, kFoodPrefab, kFoodPoolSize, poolFar.get()); }

RiderItem* AutoModeUI::GetRider() {
    curCreatRider = FirstFree(riderPool);
    return curCreatRider.get();
}

RiderFoodItem* AutoModeUI::GetFood() {
    curCreatFood = FirstFree(foodPool);
    return curCreatFood.get();
}

// A half-open range of building indexes. With 6 open the front page gives {0, 4} and the back page
// {4, 6}; with 3 open the back page gives {4, 4}, which is empty because max keeps the end from
// falling below the start.
std::pair<int, int> AutoModeUI::RiderCandidates() const {
    const int open = std::min(curOpenBuildCount, kMaxBuilds);
    if (isShowFront) return {0, std::min(open, AutoBuildItem::kBuildsPerPage)};
    return {AutoBuildItem::kBuildsPerPage, std::max(open, AutoBuildItem::kBuildsPerPage)};
}

// Collects the candidates that still have room and draws one of them with equal odds; -1 when none
// has. With 6 open, the back page shown and building 4 full, the list holds only 5, so 5 is drawn.
int AutoModeUI::GetRandomBuildRider() {
    const auto [first, end] = RiderCandidates();
    int free[kMaxBuilds];
    int n = 0;
    for (int b = first; b < end; ++b)
        if (curBuildRiderCount[b] < kMaxRidersPerBuild) free[n++] = b;
    return n == 0 ? -1 : free[engine::Random::Range(0, n)];
}

// Tests the same two conditions CreatRider depends on, room at a shop and a free rider, without
// drawing anything or changing a count.
bool AutoModeUI::IsCanCreatRider() {
    const auto [first, end] = RiderCandidates();
    bool room = false;
    for (int b = first; b < end; ++b) room = room || curBuildRiderCount[b] < kMaxRidersPerBuild;
    return room && FirstFree(riderPool);
}

// Meant to be called once per frame: it counts the wait down and sends a rider on the first call
// that finds it used up.
void AutoModeUI::ShowRider() {
    if (recordCreatRiderTime > 0) {
        recordCreatRiderTime -= engine::Time::DeltaTime();
        return;
    }
    // riderTime holds the shortest and the longest wait; a single entry serves as both, and an
    // empty list means no wait.
    const float shortest = riderTime.empty() ? 0.f : riderTime.front();
    const float longest = riderTime.size() > 1 ? riderTime[1] : shortest;
    // The next wait is set before the attempt, so an attempt that sends nobody also waits a full
    // interval instead of trying again each frame.
    recordCreatRiderTime = engine::Random::Range(shortest, longest);
    CreatRider();
}

void AutoModeUI::CreatRider() {
    const auto [first, end] = RiderCandidates();
    if (first >= end || riderRoad.empty()) return;
    const int build = GetRandomBuildRider();
    if (build < 0) return;
    curRandomBuildIndex = build;
    const int kind = engine::Random::Range(1, RiderItem::kKinds + 1);
    RiderItem* rider = GetRider();
    engine::Transform* lane = At(riderRoad, engine::Random::Range(0, int(riderRoad.size())));
    if (!rider || !lane) return;
    // Counted only once both rider and lane are found. Raised any earlier, a failed attempt would
    // leave a count that no arrival takes back, and the shop would slowly fill up for good.
    ++curBuildRiderCount[build];
    engine::Transform* t = rider->transform();
    t->SetParent(lane, false);
    t->SetLocalPosition({LocalX(riderStart), kRiderY, 0});
    t->SetLocalScale({1, 1, 1});
    rider->gameObject()->SetActive(true);
    // Both pages share the same four stops, so building 6 uses stop 6 % 4 = 2; a missing stop
    // sends the rider to x = 0.
    engine::Transform* stop = At(riderDestination, build % AutoBuildItem::kBuildsPerPage);
    rider->MoveBuild(kind, build, stop ? stop->localPosition().x : 0.f);
}

void AutoModeUI::RiderArriveCall(int buildIndex, RiderItem* curRider) {
    // Held at 0, so an arrival that comes after the counts were cleared cannot make one negative.
    if (buildIndex >= 0 && buildIndex < kMaxBuilds) curBuildRiderCount[buildIndex] = std::max(0, curBuildRiderCount[buildIndex] - 1);
    if (!curRider) return;
    RiderFoodItem* food = GetFood();
    // A negative buildIndex stays negative after %, so At gives null and the rider leaves without
    // food.
    engine::Transform* point = At(foodCreatPos, buildIndex % AutoBuildItem::kBuildsPerPage);
    if (!food || !point) {
        curRider->MoveEnd(LocalX(riderEnd));
        return;
    }
    engine::Transform* t = food->transform();
    t->SetParent(point, false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    food->gameObject()->SetActive(true);
    // The food point is drawn just behind the rider's lane.
    if (engine::Transform* lane = curRider->transform()->parent(); lane && point->parent() == lane->parent())
        point->SetSiblingIndex(std::max(0, lane->GetSiblingIndex() - (point->GetSiblingIndex() < lane->GetSiblingIndex() ? 1 : 0)));
    food->MoveFood(buildIndex, buildIndex % AutoBuildItem::kBuildsPerPage, curRider, LocalX(riderEnd));
}

// A decor level below 1 means the train is not bought; the wait does not run down during that time
// either.
void AutoModeUI::ShowTrain() {
    if (AutoBuildDataManager::GetAutoUIBuildLv(AutoBuildDataManager::kTrainId) < 1) return;
    if (recordTrainTime > 0) {
        recordTrainTime -= engine::Time::DeltaTime();
        return;
    }
    recordTrainTime = trainCreatTime;
    CreatTrain();
}

void AutoModeUI::CreatTrain() {
    const auto [first, end] = RiderCandidates();
    if (first >= end || !trainTra) return;
    // 0 or 1 picks the side the train comes from, and TrainFoodMoveEnd later uses the other entry
    // of trainComePos to leave.
    trainPosIndex = engine::Random::Range(0, 2);
    engine::Transform* train = trainTra.get();
    // A movement left from an earlier run would keep pulling the same transform away from the new
    // start position.
    engine::Tweens::Kill(train);
    train->SetLocalPosition({trainComePos[trainPosIndex], 0, 0});
    engine::Ref<AutoModeUI> self = this;
    // The shops are fixed when the train sets off, so turning the page during the five seconds of
    // arrival does not change what is loaded.
    const int from = first, to = end;
    engine::Tweens::DoLocalMoveX(train, 0, kTrainArriveSeconds).SetEase(engine::Ease::OutQuad).OnComplete([self, from, to] {
        if (AutoModeUI* screen = self.get(); engine::IsAlive(screen)) screen->CreatTrainFood(from, to);
    });
}

// Works in two passes: it first takes the food from the pool, then starts the movements. Only
// after the first pass is it known which food is the last, and that one carries the train's
// departure. Four shops ask for 8 foods; with 5 free in the pool, the fifth gets the callback.
void AutoModeUI::CreatTrainFood(int startIndex, int endIndex) {
    std::vector<std::pair<RiderFoodItem*, int>> loaded;
    for (int i = startIndex; i < endIndex; ++i) {
        engine::Transform* from = At(trainFoodCreatPos, i % AutoBuildItem::kBuildsPerPage);
        if (!from) continue;
        for (int n = 0; n < kTrainFoodPerBuild; ++n) {
            RiderFoodItem* food = GetFood();
            if (!food) break;
            engine::Transform* t = food->transform();
            t->SetParent(from, false);
            t->SetLocalPosition({float(engine::Random::Range(0, kTrainFoodSpread)), float(engine::Random::Range(0, kTrainFoodSpread)), 0});
            t->SetLocalScale({1, 1, 1});
            // Has to happen before the next GetFood, which would otherwise hand out this same food
            // again.
            food->gameObject()->SetActive(true);
            loaded.emplace_back(food, i);
        }
    }
    // Without food there is no movement whose end could send the train off, so it is sent off
    // here.
    if (loaded.empty()) {
        TrainFoodMoveEnd();
        return;
    }
    engine::Ref<AutoModeUI> self = this;
    for (size_t k = 0; k < loaded.size(); ++k) {
        const int build = loaded[k].second;
        engine::Transform* onto = At(trainDesPoint, build % AutoBuildItem::kBuildsPerPage);
        // World coordinates are used because the food and its place on the train hang under
        // different parents. Without such a place the food's own position is the target, so the
        // last food's callback is still handed over.
        const engine::Vector3 to = onto ? onto->position() : loaded[k].first->transform()->position();
        std::function<void()> then;
        if (k + 1 == loaded.size())
            then = [self] {
                if (AutoModeUI* screen = self.get(); engine::IsAlive(screen)) screen->TrainFoodMoveEnd();
            };
        loaded[k].first->MoveFoodTrain(build, to.x, to.y, to.z, std::move(then));
    }
}

// A train that came from entry 0 leaves towards entry 1, and the other way round.
void AutoModeUI::TrainFoodMoveEnd() {
    if (!trainTra) return;
    engine::Tweens::Kill(trainTra.get());
    engine::Tweens::DoLocalMoveX(trainTra.get(), trainComePos[1 - trainPosIndex], kTrainLeaveSeconds).SetEase(engine::Ease::InQuad);
}
