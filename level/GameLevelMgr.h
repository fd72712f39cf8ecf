#pragma once
// GameLevelMgr: what every customer of the running level orders. Made by the level controller with
// the level row; lives as long as the level panel. An order is a list of one to three dish ids (a
// dish may come more than once).
//
// Precedence for a regular level: special orders (customer-count coin levels), then fixed orders
// (the level's fixFood, or else its two simplest one-dish orders), then newly drawn orders whose
// size is drawn by the countLib weights (shifted by the dynamic difficulty) and whose dishes obey
// the per-dish caps (foodScreenNum) and the repetition limit (sameFoodNum). An endless level hands
// out its pre-built orders in cycles, the size drawn by chances that move with the customer count.
//
// Bad data never hangs or crashes a level: an empty dish list gives empty orders, weights that can
// never give a size give one-dish orders, a dish list with repeats still ends its draws, and an
// endless size without pre-built orders takes the nearest size that has some, an order size that
// the dish list cannot fill at two of each is left out, and no more than kMaxPrebuiltOrders orders
// of one size are pre-built. Each is logged.
#include <climits>
#include <string>
#include <vector>

#include "data/UDataEndLessLevel.h"
#include "data/UDataLevel.h"

class GameLevelMgr {
public:
    using Order = std::vector<int>;
    // A table count of pre-built orders of one size is capped here; a level serves far fewer.
    static constexpr int kMaxPrebuiltOrders = 1000;

    const UDataLevel* data = nullptr;
    int curFoodNum = INT_MAX;
    int diffrentNum = INT_MAX;
    int foodGroupNum = 0;
    std::vector<Order> specialFoodLList;
    std::vector<float> searchAreaList;
    std::vector<int> searchResultList;
    bool isExistFoodGuide = false;
    std::vector<Order> singleFoodList;
    bool hasSingleFoodList = false;  // false: none (the level has fixed orders)
    std::vector<Order> muchFoodList;
    std::vector<Order> thiredFoodList;
    const UDataEndLessLevel* endLessData = nullptr;
    std::vector<Order> endlessTwoList;
    std::vector<Order> endlessThiredList;
    std::vector<int> alreadyEatList;
    std::vector<int> conDiffrenetList;
    std::vector<Order> fixGroupList;
    int groupNum = 0;

    // Takes the level by number (below 2 reads as 1) and resets the order state.
    void Init(int levelNumber);
    // The same with the row itself (kept, not copied).
    void Init(const UDataLevel* row);
    // The order-size weights after the dynamic difficulty's order factor.
    void GetSeachArea();
    // Builds the pre-built orders (once, when the kitchen builds its order bubbles).
    void RandomFood();
    // The next order of a regular level.
    Order GetFoodList();
    // The next order of an endless level; npcCnt counts the customers so far, this one included.
    // Empty when there is none to give.
    Order GetEndLessLevelFoodList(int npcCnt, int levelNumber);
    // A customer left (happy or angry) with this order.
    void DelectNpcLeaveFoodList(const Order& order);
    float GetCreateNPCTime() const { return data ? data->waveTime : 0; }
    // The weights of countLib, in entry order.
    std::vector<std::string> GetLibCount() const;
    // Sum of the dishes' complexities; a dish without a row logs "查找不到食物的数据:" and adds 0.
    static int CalculateFoodListComplex(const Order& order);
    const UDataLevel* UData() const { return data; }
    bool IsExistFoodGuide() const { return isExistFoodGuide; }

    // The order size drawn by the weights (r uniform in 0 .. foodGroupNum − 1, redrawn while it
    // lands on a weight of 0 or less; one dish, logged, when a thousand draws gave nothing).
    int RandomCurGroupCount();
    // The order size a draw r gives: the first entry whose running weight sum exceeds r; 0 when
    // that entry's weight is 0 or less, or no entry does.
    int GroupCountAt(int r) const;
    // The endless order sizes' chances (percent) for the npcCnt-th customer.
    std::vector<float> EndLessChances(int npcCnt) const;

private:
    Order GetNewRuleFoodList();
    bool CheckFoodNumIsAllow(int dish) const;
    bool JudgeFoodContinueSameCnt(int dish) const;
    void Record(int dish);
    std::vector<int> FoodLib() const;
    Order TakeCycled(std::vector<Order>& cycle, const std::vector<Order>& all);
};
