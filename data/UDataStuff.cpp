/*
 * Loads a kitchen station row and answers what it needs, earns or looks like at an upgrade level.
 * InitValues lowers oversized limits before it lists the row through AddValue. Per-level columns
 * stay whole as text; the level accessors turn the level into an index and pick one entry on each
 * call, passing along a reference to the cell they read.
 */
#include "data/UDataStuff.h"

#include "data/UDataFormat.h"
#include "engine/core/Log.h"

UDATA_REGISTER(UDataStuff);

void UDataStuff::DeclareColumns(UDataColumns<UDataStuff>& c) {
    c.Column("name", &UDataStuff::name)
        .Column("section", &UDataStuff::section)
        .Column("StuffType", &UDataStuff::StuffType)
        .Column("addNum", &UDataStuff::addNum)
        .Column("foodIcon", &UDataStuff::foodIcon)
        .Column("priority", &UDataStuff::priority)
        .Column("levelMax", &UDataStuff::levelMax)
        .Column("countMax", &UDataStuff::countMax)
        .Column("modelType", &UDataStuff::modelType)
        .Column("nextStuff", &UDataStuff::nextStuff)
        .Column("makeTime", &UDataStuff::makeTime)
        .Column("failTime", &UDataStuff::failTime)
        .Column("goldNum", &UDataStuff::goldNum)
        .Column("openLevel", &UDataStuff::openLevel)
        .Column("cookAudio", &UDataStuff::cookAudio)
        .Column("countDownAudio", &UDataStuff::countDownAudio)
        .Column("lvSprite", &UDataStuff::lvSprite)
        .Column("StuffIcon", &UDataStuff::StuffIcon)
        .Column("ripeFoodIcon", &UDataStuff::ripeFoodIcon)
        .Column("bgIcon", &UDataStuff::bgIcon)
        .Column("stuffLevelType", &UDataStuff::stuffLevelType)
        .Column("guideThree", &UDataStuff::guideThree);
}

void UDataStuff::InitValues() {
    // value is a reference to the member, so the row itself changes. A levelMax of 250 is logged
    // and becomes 100; 100 passes unlogged.
    auto cap = [this](const char* column, int& value, int most) {
        if (value <= most) return;
        engine::Debug::LogError("UDataStuff " + std::to_string(id) + ": " + column + " " + std::to_string(value) +
                                " capped at " + std::to_string(most));
        value = most;
    };
    // Both caps come before the AddValue calls, so the listed values and the members agree.
    cap("levelMax", levelMax, kMaxLevels);
    cap("countMax", countMax, kMaxSlots);
    AddValue("id", id);
    AddValue("name", name);
    AddValue("section", section);
    AddValue("StuffType", StuffType);
    AddValue("addNum", addNum);
    AddValue("foodIcon", foodIcon);
    AddValue("priority", priority);
    AddValue("levelMax", levelMax);
    AddValue("countMax", countMax);
    AddValue("modelType", modelType);
    AddValue("nextStuff", nextStuff);
    AddValue("makeTime", makeTime);
    AddValue("failTime", failTime);
    AddValue("goldNum", goldNum);
    AddValue("openLevel", openLevel);
    AddValue("cookAudio", cookAudio);
    AddValue("countDownAudio", countDownAudio);
    AddValue("lvSprite", lvSprite);
    AddValue("StuffIcon", StuffIcon);
    AddValue("ripeFoodIcon", ripeFoodIcon);
    AddValue("bgIcon", bgIcon);
    AddValue("stuffLevelType", stuffLevelType);
    AddValue("guideThree", guideThree);
}

namespace {
// Identifies a cell by table, row id and column key; callers pass the header's key constants,
// whose text lasts for the whole run.
UDataCellRef Ref(const UDataStuff& row, const char* column) { return {"UDataStuff", row.id, column}; }
}  // namespace

int UDataStuff::MakeTimeAt(int level) const {
    // Compares the whole text, so "0;0" takes the normal path. With "0", level 4 returns here
    // instead of asking a one-entry list for index 3.
    if (makeTime == "0") return 0;  // the one-entry form of a station without cooking time
    return UDataFormat::EntryInt(makeTime, UDataFormat::LevelIndex(level), Ref(*this, makeTime_制作时间));
}
// Level 3 reads index 2, the third entry; level 0 reads index 0, the same as level 1.
int UDataStuff::GoldNumAt(int level) const {
    return UDataFormat::EntryInt(goldNum, UDataFormat::LevelIndex(level), Ref(*this, goldNum_金币数));
}
// The view owns no characters; copy the sprite name if it must outlive this row.
std::string_view UDataStuff::LvSpriteAt(int level) const {
    return UDataFormat::Entry(lvSprite, UDataFormat::LevelIndex(level), Ref(*this, lvSprite_等级图片));
}
std::string_view UDataStuff::StuffIconAt(int level) const {
    return UDataFormat::Entry(StuffIcon, UDataFormat::LevelIndex(level), Ref(*this, StuffIcon_图标));
}
std::string_view UDataStuff::RipeFoodIconAt(int level) const {
    return UDataFormat::Entry(ripeFoodIcon, UDataFormat::LevelIndex(level), Ref(*this, ripeFoodIcon_成品图片));
}
std::string_view UDataStuff::BgIconAt(int level) const {
    return UDataFormat::Entry(bgIcon, UDataFormat::LevelIndex(level), Ref(*this, bgIcon_背景图片));
}
// A StuffType of "2_1" gives 2; the flag after '_' is not read here.
int UDataStuff::StuffGroup() const { return UDataFormat::PartInt(StuffType, 0); }
