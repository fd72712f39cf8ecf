/*
 * Binds the task table's own six columns to row fields and passes the same values on under
 * matching keys.
 */
#include "data/UDataTask.h"

UDATA_REGISTER(UDataTask);

void UDataTask::DeclareColumns(UDataColumns<UDataTask>& c) {
    c.Column("describe", &UDataTask::describe)
        .Column("taskIcon", &UDataTask::taskIcon)
        .Column("taskType", &UDataTask::taskType)
        .Column("taskNum", &UDataTask::taskNum)
        .Column("costDiamond", &UDataTask::costDiamond)
        .Column("awardNum", &UDataTask::awardNum);
}

void UDataTask::InitValues() {
    // id and name are inherited, so they are passed on here without a Column entry in this class.
    AddValue("id", id);
    AddValue("name", name);
    AddValue("describe", describe);
    AddValue("taskIcon", taskIcon);
    AddValue("taskType", taskType);
    AddValue("taskNum", taskNum);
    AddValue("costDiamond", costDiamond);
    AddValue("awardNum", awardNum);
}
