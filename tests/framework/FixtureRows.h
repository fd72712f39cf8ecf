#pragma once
// Row classes of the test tables in fixtures/framework/CFG.
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

// Columns of every kind: text "level" with its int second value "levelInc"; int "stars" and
// float "speed" with no second-value member; bool "flag"; raw text "rewards".
class UDataFixtureLevel : public UDataBase {
public:
    std::string level;
    int levelInc = -1;
    int stars = 0;
    std::string title;
    float speed = 0;
    bool flag = false;
    std::vector<int> rewards;

    const std::string& rawRewards() const { return _s_rewards; }

    void InitValues() override {
        if (title == "throw") throw std::runtime_error("a title the row refuses");
        rewards = ParseToIntArray(_s_rewards);
        AddValue("id", id);
        AddValue("level", level);
        AddValue("stars", stars);
    }
    static void DeclareColumns(UDataColumns<UDataFixtureLevel>& c) {
        c.Column("level", &UDataFixtureLevel::level)
            .Column("levelInc", &UDataFixtureLevel::levelInc)
            .Column("stars", &UDataFixtureLevel::stars)
            .Column("title", &UDataFixtureLevel::title)
            .Column("speed", &UDataFixtureLevel::speed)
            .Column("flag", &UDataFixtureLevel::flag);
        c.RawText("rewards", &UDataFixtureLevel::_s_rewards);
    }

private:
    std::string _s_rewards;
};

// An abstract row base that names no table.
class UDataFixtureThing : public UDataBase {
public:
    int weight = 0;
};

// Declares its own "name", which takes the cell in place of UDataBase::name.
class UDataFixtureItem : public UDataFixtureThing {
public:
    std::string name;
    void InitValues() override { AddValue("name", name); }
    static void DeclareColumns(UDataColumns<UDataFixtureItem>& c) {
        c.Column("weight", &UDataFixtureItem::weight).Column("name", &UDataFixtureItem::name);
    }
};

// Named like the pay configuration, which the catalog must skip although it parses.
class UDatapayConfig : public UDataBase {
public:
    void InitValues() override {}
};
