/*
 * Loads a level row and gives typed access to its list columns. The columns stay as raw text in
 * the row, and the accessors cut them through UDataFormat at each call, passing the row id and
 * column key so that error lines name the cell. Lists indexed by position return views of single
 * entries, while customer, dish and order lists return new vectors. Callers that need a list often
 * should keep the result.
 */
#include "data/UDataLevel.h"

#include "data/UDataFormat.h"

UDATA_REGISTER(UDataLevel);

void UDataLevel::DeclareColumns(UDataColumns<UDataLevel>& c) {
    c.Column("name", &UDataLevel::name)
        .Column("level", &UDataLevel::level)
        .Column("specialLevel", &UDataLevel::specialLevel)
        .Column("npcLib", &UDataLevel::npcLib)
        .Column("foodLib", &UDataLevel::foodLib)
        .Column("fixFood", &UDataLevel::fixFood)
        .Column("sameFoodNum", &UDataLevel::sameFoodNum)
        .Column("foodScreenNum", &UDataLevel::foodScreenNum)
        .Column("specialFood", &UDataLevel::specialFood)
        .Column("countLib", &UDataLevel::countLib)
        .Column("waveTime", &UDataLevel::waveTime)
        .Column("interValTime", &UDataLevel::interValTime)
        .Column("levelType", &UDataLevel::levelType)
        .Column("lostCondition", &UDataLevel::lostCondition)
        .Column("levelTarget", &UDataLevel::levelTarget)
        .Column("section", &UDataLevel::section)
        .Column("keyStar", &UDataLevel::keyStar)
        .Column("keyDelockCnt", &UDataLevel::keyDelockCnt)
        .Column("discardCnt", &UDataLevel::discardCnt)
        .Column("guideStep", &UDataLevel::guideStep)
        .Column("storyId", &UDataLevel::storyId)
        .Column("levelPrefab", &UDataLevel::levelPrefab)
        .Column("chapter", &UDataLevel::chapter)
        .Column("powerCost", &UDataLevel::powerCost)
        .Column("levelBg", &UDataLevel::levelBg)
        .Column("desk", &UDataLevel::desk)
        .Column("Decorate", &UDataLevel::Decorate)
        .Column("recordSkillID", &UDataLevel::recordSkillID)
        .Column("stuffSection", &UDataLevel::stuffSection)
        .Column("isAcLevel", &UDataLevel::isAcLevel);
}

void UDataLevel::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("level", level);
    AddValue("specialLevel", specialLevel);
    AddValue("npcLib", npcLib);
    AddValue("foodLib", foodLib);
    AddValue("fixFood", fixFood);
    AddValue("sameFoodNum", sameFoodNum);
    AddValue("foodScreenNum", foodScreenNum);
    AddValue("specialFood", specialFood);
    AddValue("countLib", countLib);
    AddValue("waveTime", waveTime);
    AddValue("interValTime", interValTime);
    AddValue("levelType", levelType);
    AddValue("lostCondition", lostCondition);
    AddValue("levelTarget", levelTarget);
    AddValue("section", section);
    AddValue("keyStar", keyStar);
    AddValue("keyDelockCnt", keyDelockCnt);
    AddValue("discardCnt", discardCnt);
    AddValue("guideStep", guideStep);
    AddValue("storyId", storyId);
    AddValue("levelPrefab", levelPrefab);
    AddValue("chapter", chapter);
    AddValue("powerCost", powerCost);
    AddValue("levelBg", levelBg);
    AddValue("desk", desk);
    AddValue("Decorate", Decorate);
    AddValue("recordSkillID", recordSkillID);
    AddValue("stuffSection", stuffSection);
    AddValue("isAcLevel", isAcLevel);
}

namespace {
// Reads orders joined by ';' whose dishes are joined by '_': "9001_9002;9003" gives {{9001, 9002},
// {9003}}. The caller passes the column key because two columns share this format.
std::vector<std::vector<int>> Orders(const UDataLevel& row, std::string_view cell, std::string_view column) {
    std::vector<std::vector<int>> orders;
    if (cell.empty()) return orders;
    for (std::string_view order : UDataFormat::Split(cell, ';')) {
        // IdList sees one order at a time, so an error line quotes that order instead of the whole
        // cell, and each faulty order can add its own line. The good dishes of a faulty order are
        // kept.
        std::vector<int> dishes = UDataFormat::IdList(order, '_', {"UDataLevel", row.id, column});
        // An order without a readable dish is dropped, so later ones move up: in "9001;;9003" the
        // order of 9003 has index 1. Callers can count on at least one dish in each order.
        if (!dishes.empty()) orders.push_back(std::move(dishes));
    }
    return orders;
}
}  // namespace

// The view points into this row's text, so it must not outlive the row or a change of the field.
// The three lists are looked up separately: with levelType "1;2" and lostCondition "5", index 1
// gives "2" and, after an error line, "5".
std::string_view UDataLevel::LevelTypeAt(int index) const {
    return UDataFormat::Entry(levelType, index, {"UDataLevel", id, levelType_关卡类型});
}
std::string_view UDataLevel::LostConditionAt(int index) const {
    return UDataFormat::Entry(lostCondition, index, {"UDataLevel", id, lostCondition_失败条件});
}
std::string_view UDataLevel::LevelTargetAt(int index) const {
    return UDataFormat::Entry(levelTarget, index, {"UDataLevel", id, levelTarget_胜利目标});
}
// Ids come in table order with duplicates kept, so an id listed twice appears twice. An empty cell
// gives an empty vector without an error line, which callers must handle before picking from it.
std::vector<int> UDataLevel::NpcIds() const { return UDataFormat::IdList(npcLib, ';', {"UDataLevel", id, npcLib_顾客库}); }
std::vector<int> UDataLevel::FoodIds() const { return UDataFormat::IdList(foodLib, ';', {"UDataLevel", id, foodLib_食物库}); }
std::vector<std::vector<int>> UDataLevel::FixFoodOrders() const { return Orders(*this, fixFood, fixFood_固定订单); }
std::vector<std::vector<int>> UDataLevel::SpecialFoodOrders() const { return Orders(*this, specialFood, specialFood_特殊订单); }

// Takes the number after the first underscore of the prefab name: "Level_3" gives 3. No
// underscore, nothing after it, or text that is no integer gives 0 without a log line, so 0 also
// stands for no number given.
int UDataLevel::TrashIndex() const {
    size_t at = levelPrefab.find('_');
    int index = 0;
    // The npos test must come first, since npos + 1 wraps to 0 and the whole name would be read as
    // the number. With an underscore at the very end, at + 1 equals the length, which substr
    // accepts as an empty piece.
    if (at == std::string::npos || !UDataFormat::TryInt(std::string_view(levelPrefab).substr(at + 1), index)) return 0;
    return index;
}
