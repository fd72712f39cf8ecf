/*
 * Keeps the tutorial rows and shared flags in static members, and the reached step in the player
 * records. The row searches scan the lists that Init fills, so before it they find nothing.
 */
#include "data/DataManagerGuide.h"

#include "data/PlayerPrefKey.h"
#include "engine/core/ResetRegistry.h"
#include "framework/TavroLog.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"

namespace {
// Puts the static members back to their declared starting values, so no row pointer outlives the
// reset. The stored step is left alone.
ENGINE_ON_RESET(DataManagerGuide) {
    DataManagerGuide::guideList.clear();
    DataManagerGuide::optionalGuideList.clear();
    DataManagerGuide::isInGuide = false;
    DataManagerGuide::isCanClick = true;
    DataManagerGuide::guideData = nullptr;
}
}  // namespace

void DataManagerGuide::Init() {
    guideList = UDataManager::Find<UDataGuide>("", "");
    optionalGuideList = UDataManager::Find<UDataOptionalGuide>("", "");
}

int DataManagerGuide::GetGuideStep() { return UPlayerUtils::GetInt(PlayerPrefKey::guideStep, 0); }

void DataManagerGuide::SetGuideStep(int step) {
    // With 5 stored, 4 is dropped while 5 is written again; an absent record counts as 0, so
    // negative steps are refused too.
    if (step < GetGuideStep()) return;
    UPlayerUtils::Save(PlayerPrefKey::guideStep, step);
}

UDataGuide* DataManagerGuide::FindGuideDataByStep(int step) {
    for (UDataGuide* row : guideList)
        if (row->step == step) return row;
    return nullptr;
}

UDataOptionalGuide* DataManagerGuide::FindOptionalGuideDataById(int guideId) {
    if (guideId <= 0) {
        TavroLog::Error("软引导的id错误：", guideId);
        return nullptr;
    }
    for (UDataOptionalGuide* row : optionalGuideList)
        if (row->step == guideId) return row;
    return nullptr;
}
