/*
 * Turns the text cells of a level row into orders and hands them out one at a time. Init comes
 * first, as it wipes the whole object; GetSeachArea then lays out the size weights and RandomFood
 * builds the stock of orders. Regular customers use up special and fixed orders before new ones
 * are drawn, endless ones are served from the stock. New dishes are judged against two histories,
 * alreadyEatList for the caps and conDiffrenetList for repeats.
 */
#include "level/GameLevelMgr.h"

#include <algorithm>
#include <set>

#include "data/DataManagerFood.h"
#include "data/DataManagerLevel.h"
#include "data/EnumManager.h"
#include "data/LevelDataSup.h"
#include "data/UDataFormat.h"
#include "data/UserDynDiManager.h"
#include "engine/services/Random.h"
#include "framework/TavroLog.h"
#include "level/LevelInfoManager.h"

namespace {

using Order = GameLevelMgr::Order;

std::vector<std::string_view> Entries(const std::string& cell) {
    return cell.empty() ? std::vector<std::string_view>{} : UDataFormat::Split(cell, ';');
}

// Pieces that are not integers are dropped: "3_x_5" gives dishes 3 and 5.
Order DishIds(std::string_view entry) {
    Order order;
    for (std::string_view piece : UDataFormat::Split(entry, '_')) {
        int id = 0;
        if (UDataFormat::TryInt(piece, id)) order.push_back(id);
    }
    return order;
}

std::vector<Order> Orders(const std::string& cell) {
    std::vector<Order> orders;
    for (std::string_view entry : Entries(cell)) orders.push_back(DishIds(entry));
    return orders;
}

int Draw(size_t count) { return engine::Random::Range(0, static_cast<int>(count)); }

size_t Distinct(const std::vector<int>& ids) { return std::set<int>(ids.begin(), ids.end()).size(); }

long CountOf(const std::vector<int>& list, int id) { return std::count(list.begin(), list.end(), id); }

// "1_35" gives 35; an entry without '_' gives 0.
float PercentAfter(std::string_view entry) {
    size_t at = entry.find('_');
    float value = 0;
    if (at != std::string_view::npos) UDataFormat::TryFloat(entry.substr(at + 1), value);
    return value;
}

}  // namespace

// A missing row is logged and passed on as null, so the old state is still reset.
void GameLevelMgr::Init(int levelNumber) {
    const UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(std::max(levelNumber, 1));
    if (!row) TavroLog::Error("关卡数据为空:", levelNumber);
    Init(row);
}

// The assignment puts histories, stock and endless cycles back to their defaults, so it must stay
// ahead of the lines that fill fields.
void GameLevelMgr::Init(const UDataLevel* row) {
    *this = GameLevelMgr{};
    data = row;
    if (!data) return;
    diffrentNum = data->sameFoodNum > 0 ? data->sameFoodNum : INT_MAX;
    if (!data->foodScreenNum.empty()) {
        // The caps added together give the length of one round in alreadyEatList: "101_2;102_3"
        // gives 5. Summing in long long and clamping keeps large table values from overflowing
        // int.
        long long caps = 0;
        for (std::string_view entry : Entries(data->foodScreenNum)) caps += UDataFormat::PartInt(entry, 1);
        curFoodNum = static_cast<int>(std::clamp<long long>(caps, INT_MIN, INT_MAX));
    }
    long long weights = 0;  // table weights near the int range must not overflow the sum
    for (std::string_view entry : Entries(data->countLib)) weights += UDataFormat::PartInt(entry, 1);
    foodGroupNum = static_cast<int>(std::clamp<long long>(weights, INT_MIN, INT_MAX));

    LevelInfoManager& info = LevelInfoManager::Instance();
    bool customerCount = info.FindCurLevelType(data) == static_cast<int>(EnumManager::elevelType::NpcCnt);
    bool coinTarget = UDataFormat::PartInt(LevelDataSup::FindLevelTarget(data), 0) ==
                      static_cast<int>(EnumManager::LevelWinCondition::GoldNum);
    if (customerCount && coinTarget) specialFoodLList = Orders(data->specialFood);
}

// Fills two lists in step: the weight and the order size of an entry share an index, which
// GroupCountAt relies on. Weights 50, 30, 20 with npcOrderFix 0.1 give a shift of 10 and become
// 40, 30, 30, so the total still matches foodGroupNum.
void GameLevelMgr::GetSeachArea() {
    searchAreaList.clear();
    searchResultList.clear();
    if (!data) return;
    float total = 0;
    for (std::string_view entry : Entries(data->countLib)) {
        float weight = 0;
        std::vector<std::string_view> parts = UDataFormat::Split(entry, '_');
        if (parts.size() > 1) UDataFormat::TryFloat(parts[1], weight);
        total += weight;
        searchAreaList.push_back(weight);
        searchResultList.push_back(UDataFormat::PartInt(entry, 0));
    }
    // The difficulty moves weight from one-dish to three-dish orders.
    float shift = total * UserDynDiManager::Instance().npcOrderFix;
    if (searchAreaList.size() > 0) searchAreaList[0] -= shift;
    if (searchAreaList.size() > 2) searchAreaList[2] += shift;
}

std::vector<int> GameLevelMgr::FoodLib() const {
    if (!data) return {};
    Order lib;
    for (std::string_view piece : Entries(data->foodLib)) {
        int id = 0;
        if (UDataFormat::TryInt(piece, id)) lib.push_back(id);
    }
    if (lib.empty()) TavroLog::Error("关卡没有食物:", data->level);
    return lib;
}

// Appends without clearing, so a second call without Init between would double the stock.
void GameLevelMgr::RandomFood() {
    Order lib = FoodLib();
    if (!data) return;
    bool fixed = !data->fixFood.empty();
    if (fixed)
        for (Order& order : Orders(data->fixFood)) fixGroupList.push_back(std::move(order));

    std::vector<Order> built;
    if (!lib.empty()) {
        std::vector<std::string_view> entries = Entries(data->countLib);
        // The entry's position sets the order size, i + 1 dishes, and its number sets how many are
        // built: "1_4;2_3" gives four orders of one dish and three of two.
        for (size_t i = 0; i < entries.size(); ++i) {
            int count = UDataFormat::PartInt(entries[i], 1);
            if (count > kMaxPrebuiltOrders) {
                TavroLog::Error("预生成订单数量过大, 截断:", data->level, count, kMaxPrebuiltOrders);
                count = kMaxPrebuiltOrders;
            }
            bool limitPairs = count >= 3 && Distinct(lib) >= 2;
            // At most two of each dish: an order longer than twice the distinct dishes cannot be
            // drawn at all, and is left out rather than drawn for ever.
            if (limitPairs && i + 1 > 2 * Distinct(lib)) {
                TavroLog::Error("订单菜品数超过菜品库可组成的数量, 跳过:", data->level, int(i + 1));
                continue;
            }
            for (int n = 0; n < count; ++n) {
                Order order;
                // A dish already in the order twice is drawn again. This ends because the check
                // above left enough room: two distinct dishes fill at most four places, so a size
                // of 5 was skipped.
                while (order.size() < i + 1) {
                    int dish = lib[size_t(Draw(lib.size()))];
                    if (limitPairs && CountOf(order, dish) >= 2) continue;
                    order.push_back(dish);
                }
                built.push_back(std::move(order));
            }
        }
    }

    std::vector<bool> taken(built.size(), false);
    hasSingleFoodList = !fixed;
    if (!fixed) {
        std::vector<size_t> singles;
        for (size_t k = 0; k < built.size(); ++k)
            if (built[k].size() == 1) singles.push_back(k);
        // Sorts indexes, not orders, and keeps build order among equals. Complexities 3, 1 and 2
        // leave the orders of 1 and 2.
        std::stable_sort(singles.begin(), singles.end(), [&](size_t a, size_t b) {
            return CalculateFoodListComplex(built[a]) < CalculateFoodListComplex(built[b]);
        });
        if (singles.size() > 2) singles.resize(2);
        // Both lists get the order: GetFoodList uses up fixGroupList, while singleFoodList stays
        // as the one-dish stock of endless levels.
        for (size_t k : singles) {
            taken[k] = true;
            singleFoodList.push_back(built[k]);
            fixGroupList.push_back(built[k]);
        }
    }
    for (size_t k = 0; k < built.size(); ++k) {
        if (taken[k]) continue;
        if (built[k].size() == 2) muchFoodList.push_back(built[k]);
        if (built[k].size() == 3) thiredFoodList.push_back(built[k]);
    }
}

// Special orders leave the histories alone. Fixed orders enter both, so the first drawn dishes are
// judged against them; they are added untrimmed, and Record trims at the next drawn dish.
Order GameLevelMgr::GetFoodList() {
    if (!specialFoodLList.empty()) {
        Order order = specialFoodLList.front();
        specialFoodLList.erase(specialFoodLList.begin());
        return order;
    }
    if (!fixGroupList.empty()) {
        Order order = fixGroupList.front();
        fixGroupList.erase(fixGroupList.begin());
        alreadyEatList.insert(alreadyEatList.end(), order.begin(), order.end());
        conDiffrenetList.insert(conDiffrenetList.end(), order.begin(), order.end());
        return order;
    }
    return GetNewRuleFoodList();
}

// Weights 40, 30, 30 have running sums 40, 70, 100, so a draw of 45 lands on the second entry. A
// result of 0 makes the caller draw again.
int GameLevelMgr::GroupCountAt(int r) const {
    float sum = 0;
    for (size_t j = 0; j < searchAreaList.size() && j < searchResultList.size(); ++j) {
        sum += searchAreaList[j];
        if (static_cast<float>(r) < sum) return searchAreaList[j] > 0 ? searchResultList[j] : 0;
    }
    TavroLog::Error("查找不到组合数:", r);
    return 0;
}

int GameLevelMgr::RandomCurGroupCount() {
    // Weights that can never give a size (all 0 or less, or past the drawn range) would redraw for
    // ever: after this many draws the order has one dish.
    constexpr int kMaxDraws = 1000;
    for (int attempt = 0; attempt < kMaxDraws; ++attempt)
        if (int size = GroupCountAt(engine::Random::Range(0, foodGroupNum)); size > 0) return size;
    TavroLog::Error("订单数量权重不可用,使用单道菜:", data ? data->level : 0);
    return 1;
}

// Needs data, which GetNewRuleFoodList ensures by returning on an empty dish list. The first entry
// naming the dish sets its cap, 0 or less lifts the limit, and an unlisted dish is held to
// curFoodNum. With "101_2;102_3", dish 101 is refused once the round holds it twice.
bool GameLevelMgr::CheckFoodNumIsAllow(int dish) const {
    int cap = INT_MAX;
    for (std::string_view entry : Entries(data->foodScreenNum)) {
        if (UDataFormat::PartInt(entry, 0) == dish) {
            cap = UDataFormat::PartInt(entry, 1);
            break;
        }
    }
    return cap <= 0 || CountOf(alreadyEatList, dish) < std::min(curFoodNum, cap);
}

// Refuses a dish that already fills the whole window of recent dishes. With diffrentNum 2, another
// 7 is refused after 7, 7 but allowed after 7, 5.
bool GameLevelMgr::JudgeFoodContinueSameCnt(int dish) const {
    return static_cast<long>(conDiffrenetList.size()) < diffrentNum || CountOf(conDiffrenetList, dish) < diffrentNum;
}

// The histories forget differently. alreadyEatList starts a new round holding only this dish when
// it would pass curFoodNum: with 5, the sixth dish drops the five before it. conDiffrenetList
// slides, losing its oldest dishes down to diffrentNum.
void GameLevelMgr::Record(int dish) {
    alreadyEatList.push_back(dish);
    if (static_cast<long>(alreadyEatList.size()) > curFoodNum) alreadyEatList = {dish};
    conDiffrenetList.push_back(dish);
    while (static_cast<long>(conDiffrenetList.size()) > diffrentNum) conDiffrenetList.erase(conDiffrenetList.begin());
}

Order GameLevelMgr::GetNewRuleFoodList() {
    Order lib = FoodLib();
    if (lib.empty()) return {};
    int size = RandomCurGroupCount();
    size_t distinct = Distinct(lib);
    Order order;
    std::set<int> refused;
    while (static_cast<int>(order.size()) < size) {
        int dish = lib[size_t(Draw(lib.size()))];
        // Every distinct dish refused for this place: take the draw anyway (distinct dishes are
        // counted, so a list with repeats cannot keep the loop going). The refusals are per place,
        // not per order, so the limits hold across the whole order.
        bool accept = lib.size() < 2 || refused.size() >= distinct ||
                      (CheckFoodNumIsAllow(dish) && JudgeFoodContinueSameCnt(dish));
        if (accept) {
            order.push_back(dish);
            Record(dish);
            refused.clear();
        } else {
            refused.insert(dish);
        }
    }
    return order;
}

// groupNum counts each departure, even one that returns early. Dishes leave the history only when
// curFoodNum is 0 or departures outnumber it: with 5, from the sixth on. One occurrence goes per
// dish, so a dish ordered twice frees two.
void GameLevelMgr::DelectNpcLeaveFoodList(const Order& order) {
    ++groupNum;
    if (alreadyEatList.empty() || order.empty() || !(curFoodNum == 0 || groupNum > curFoodNum)) return;
    for (int dish : order) {
        auto it = std::find(alreadyEatList.begin(), alreadyEatList.end(), dish);
        if (it != alreadyEatList.end()) alreadyEatList.erase(it);
    }
}

std::vector<std::string> GameLevelMgr::GetLibCount() const {
    std::vector<std::string> weights;
    if (!data) return weights;
    for (std::string_view entry : Entries(data->countLib)) {
        std::vector<std::string_view> parts = UDataFormat::Split(entry, '_');
        weights.emplace_back(parts.size() > 1 ? parts[1] : std::string_view());
    }
    return weights;
}

int GameLevelMgr::CalculateFoodListComplex(const Order& order) {
    int total = 0;
    for (int dish : order) {
        if (const UDataFood* food = DataManagerFood::Instance().GetFood(dish))
            total += food->complex;
        else
            TavroLog::Error("查找不到食物的数据:", dish);
    }
    return total;
}

// Integer division moves the chances in steps of invertProp customers. From 80 towards 50 with
// propVal 5 and invertProp 10, customer 25 has k = 2 and e = 10, giving 70; the final value is the
// bound. An invertProp of 0 keeps the starting chances.
std::vector<float> GameLevelMgr::EndLessChances(int npcCnt) const {
    std::vector<float> chances;
    if (!endLessData) return chances;
    std::vector<std::string_view> starts = Entries(endLessData->startProp);
    std::vector<std::string_view> finals = Entries(endLessData->finialProp);
    int k = endLessData->invertProp != 0 ? npcCnt / endLessData->invertProp : 0;
    float e = endLessData->propVal * static_cast<float>(k);
    for (size_t i = 0; i < starts.size(); ++i) {
        float start = PercentAfter(starts[i]);
        float final = i < finals.size() ? PercentAfter(finals[i]) : start;
        chances.push_back(start > final ? std::max(start - e, final) : std::min(start + e, final));
    }
    return chances;
}

// Removes the order it gives, so no entry comes back before the cycle is empty and refilled.
Order GameLevelMgr::TakeCycled(std::vector<Order>& cycle, const std::vector<Order>& all) {
    if (cycle.empty()) cycle = all;
    if (cycle.empty()) return {};
    size_t k = size_t(Draw(cycle.size()));
    Order order = cycle[k];
    cycle.erase(cycle.begin() + static_cast<long>(k));
    return order;
}

// The endless row is kept once found, so levelNumber no longer matters after that until Init.
Order GameLevelMgr::GetEndLessLevelFoodList(int npcCnt, int levelNumber) {
    if (npcCnt <= 0) TavroLog::Error("数值传入错误:", npcCnt);
    if (!endLessData) {
        endLessData = DataManagerLevel::Instance().GetEndLessData(levelNumber);
        if (!endLessData) {
            TavroLog::Error("无尽关卡查找不到关卡数据:", levelNumber);
            return {};
        }
    }
    int size = 1;
    float sum = 0;
    std::vector<float> chances = EndLessChances(npcCnt);
    // Each size makes a fresh draw against the running sum of the chances, so later sizes meet a
    // higher sum. Without a hit the size stays 1.
    for (size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        if (sum >= static_cast<float>(engine::Random::Range(0, 100))) {
            size = static_cast<int>(i) + 1;
            break;
        }
    }

    // A size without pre-built orders takes the nearest size that has some.
    auto available = [&](int s) {
        return (s == 1 && hasSingleFoodList && !singleFoodList.empty()) || (s == 2 && !muchFoodList.empty()) ||
               (s == 3 && !thiredFoodList.empty());
    };
    if (!available(size)) {
        int wanted = size;
        size = 0;
        // The smaller size goes first: a missing 2 tries 1 before 3, and a missing 3 tries 2, then
        // 1.
        for (int d = 1; d <= 2 && size == 0; ++d)
            for (int s : {wanted - d, wanted + d})
                if (s >= 1 && s <= 3 && available(s)) {
                    size = s;
                    break;
                }
        TavroLog::Error("无尽关卡没有该数量的订单:", wanted, size);
        if (size == 0) return {};
    }
    if (size == 1) return singleFoodList[size_t(Draw(singleFoodList.size()))];
    if (size == 2) return TakeCycled(endlessTwoList, muchFoodList);
    return TakeCycled(endlessThiredList, thiredFoodList);
}
