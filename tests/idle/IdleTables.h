#pragma once
// Small idle tables for the idle tests: rows written as JSON and put in place of the shipped
// tables, then the idle catalogs rebuilt from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/UDataManager.h"
#include "idle/AutoBuildDataManager.h"

namespace idletest {

struct Building {
    int id;
    int openLevel;
    double beneLevelCost, beneLevelAdd, beneBaseCount;
    int timeLevelCost;
    double timeLevelAdd;
    int timeBaseCount;
    double timeReduce;
    std::string levelAchieve;

    std::string Json() const {
        return "{\"id\": " + std::to_string(id) + ", \"name\": \"b" + std::to_string(id) +
               "\", \"openLevel\": " + std::to_string(openLevel) + ", \"psName\": \"\", \"beneLevelCost\": " +
               std::to_string(beneLevelCost) + ", \"beneLevelAdd\": " + std::to_string(beneLevelAdd) +
               ", \"beneBaseCount\": " + std::to_string(beneBaseCount) + ", \"timeLevelCost\": " +
               std::to_string(timeLevelCost) + ", \"timeLevelAdd\": " + std::to_string(timeLevelAdd) +
               ", \"timeBaseCount\": " + std::to_string(timeBaseCount) + ", \"timeReduce\": " +
               std::to_string(timeReduce) + ", \"LevelAchieve\": \"" + levelAchieve + "\"}";
    }
};

struct Buff {
    int id;
    int buffBuild;
    int buffType;
    double buffNum;
    std::string Json() const {
        return "{\"id\": " + std::to_string(id) + ", \"name\": \"\", \"BuffBuild\": " + std::to_string(buffBuild) +
               ", \"BuffType\": " + std::to_string(buffType) + ", \"BuffNum\": " + std::to_string(buffNum) + "}";
    }
};

struct Decor {
    int id;
    std::string buffNum;
    std::string levelCost;
    std::string Json() const {
        return "{\"id\": " + std::to_string(id) + ", \"name\": \"d\", \"buffNum\": \"" + buffNum +
               "\", \"levelCost\": \"" + levelCost + "\"}";
    }
};

template <class Row>
std::string Table(const std::vector<Row>& rows) {
    std::string out = "[";
    for (size_t i = 0; i < rows.size(); ++i) out += (i ? ", " : "") + rows[i].Json();
    return out + "]";
}

inline void UseBuildings(const std::vector<Building>& rows) {
    ASSERT_TRUE(UDataManager::ParseConfig("UDataAuto", Table(rows)));
}
inline void UseBuffs(const std::vector<Buff>& rows) { ASSERT_TRUE(UDataManager::ParseConfig("UDataAutoBuff", Table(rows))); }
inline void UseDecor(const std::vector<Decor>& rows) { ASSERT_TRUE(UDataManager::ParseConfig("UDataUIBuild", Table(rows))); }
inline void UseBaseConfig(int baseBuffCost, double buffCostC) {
    ASSERT_TRUE(UDataManager::ParseConfig(
        "UDataBaseConfig", "[{\"id\": 26001, \"name\": \"\", \"autoRewardStr\": \"\", \"baseBuffCost\": " +
                               std::to_string(baseBuffCost) + ", \"buffCostC\": " + std::to_string(buffCostC) + "}]"));
}

// The street of most idle tests, listed out of id order on purpose:
//   23002  opens at 20, income 4, 20 s less 10 % per time level (0 s from time level 10)
//   23001  opens at 10, income 1, 10 s less 5 % per time level, prices 50 × 1.15^n and
//          100 × 1.6^n, achievements: two at 10 (×2.7 → ×2, then 10 % cheaper), all ×2 at 25,
//          ÷2 at 50
//   23003  opens at 99, no achievements, growth factors 0 and −1.5, a negative price
inline const std::vector<Building>& Street() {
    static const std::vector<Building> rows = {
        {23002, 20, 300, 1.5, 4, 500, 2, 20, 0.1, "5_1_2;30_2_0.1"},
        {23001, 10, 50, 1.15, 1, 100, 1.6, 10, 0.05, "10_1_2.7;10_3_0.1;25_2_2;50_1_-2"},
        {23003, 99, -10, -1.5, 2, 40, 0, 30, 0.05, ""},
    };
    return rows;
}

}  // namespace idletest
