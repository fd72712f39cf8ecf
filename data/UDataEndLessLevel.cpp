/*
 * Ties the twelve fields of an endless-level row to their column keys, then lists the same fields
 * by key as values, so a new field needs a line in both methods.
 */
#include "data/UDataEndLessLevel.h"

UDATA_REGISTER(UDataEndLessLevel);

// Each key repeats the text of a header constant, spelling included (chanllengeCnt, finialProp);
// changing it in one place alone makes the two disagree.
void UDataEndLessLevel::DeclareColumns(UDataColumns<UDataEndLessLevel>& c) {
    c.Column("level", &UDataEndLessLevel::level)
        .Column("openCondition", &UDataEndLessLevel::openCondition)
        .Column("chanllengeCnt", &UDataEndLessLevel::chanllengeCnt)
        .Column("minTime", &UDataEndLessLevel::minTime)
        .Column("reduceTime", &UDataEndLessLevel::reduceTime)
        .Column("startReduce", &UDataEndLessLevel::startReduce)
        .Column("invertCnt", &UDataEndLessLevel::invertCnt)
        .Column("startProp", &UDataEndLessLevel::startProp)
        .Column("finialProp", &UDataEndLessLevel::finialProp)
        .Column("propVal", &UDataEndLessLevel::propVal)
        .Column("invertProp", &UDataEndLessLevel::invertProp)
        .Column("Icon", &UDataEndLessLevel::Icon);
}

void UDataEndLessLevel::InitValues() {
    // id and name are inherited members with no Column entry above.
    AddValue("id", id);
    AddValue("name", name);
    AddValue("level", level);
    AddValue("openCondition", openCondition);
    AddValue("chanllengeCnt", chanllengeCnt);
    AddValue("minTime", minTime);
    AddValue("reduceTime", reduceTime);
    AddValue("startReduce", startReduce);
    AddValue("invertCnt", invertCnt);
    AddValue("startProp", startProp);
    AddValue("finialProp", finialProp);
    AddValue("propVal", propVal);
    AddValue("invertProp", invertProp);
    // This key starts with a capital, as in the header constant.
    AddValue("Icon", Icon);
}
