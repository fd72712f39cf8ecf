/*
 * Answers questions about the tutorial for the screens and the level. Most answers start from
 * Current(), the row of a running sequence, and fall back to a neutral value without one.
 * CheckCurUIGuide works differently: it searches the whole catalog by stored progress and may
 * start a step. The idle guide flags are separate and live in the player's saved values.
 */
#include "screens/GuideDataManager.h"

#include "data/ChapterDataManager.h"
#include "data/DataManagerGuide.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "data/UDataFormat.h"
#include "framework/TavroLog.h"
#include "framework/UPlayerUtils.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "screens/NoticeGuide.h"

namespace {
// guideData counts only while isInGuide is set, so a row still held outside a sequence has no
// effect on these answers.
const UDataGuide* Current() { return DataManagerGuide::isInGuide ? DataManagerGuide::guideData : nullptr; }
}  // namespace

bool GuideDataManager::CheckGuideTypeDouble() const {
    const UDataGuide* row = Current();
    return row && row->guideType == static_cast<int>(EnumManager::GuideType::DoubleHit);
}

void GuideDataManager::CheckCurUIGuide(const std::string& uiName, int conType) {
    const int progress = DataManagerGuide::GetGuideStep();
    const UDataGuide* found = nullptr;
    // Only the first matching row is considered: if its condition fails below, later matches are
    // not tried. A conType other than the two tested adds no condition.
    for (const UDataGuide* row : DataManagerGuide::GetAllGuideData())
        if (row->guideUI == uiName && row->UIConditionMatches(progress)) {
            found = row;
            break;
        }
    if (!found) return;
    bool ok = true;
    if (conType == static_cast<int>(EnumManager::UIConditionType::LevelType)) ok = CheckLevelCondition(found);
    else if (conType == static_cast<int>(EnumManager::UIConditionType::LevelUpType)) ok = CheckStuffIsMaxLevel(found);
    if (ok) NoticeGuide::Show(found->step, nullptr);
}

bool GuideDataManager::CheckLevelCondition(const UDataGuide* guideData) const {
    if (!guideData) return false;
    const int chapter = ChapterDataManager::Instance().GetChapter();
    return guideData->LevelConditionMet(chapter, ChapterDataManager::GetChapterLevel(chapter));
}

bool GuideDataManager::CheckStuffIsMaxLevel(const UDataGuide* guideData) const {
    if (!guideData) return false;
    int stuffId = 0;
    // Text that is no whole number passes just like 0, since it names no station to check. For a
    // named station at level 2 with levelMax 3 the answer is true, at level 3 false.
    if (!UDataFormat::TryInt(guideData->levelCondition, stuffId) || stuffId <= 0) return true;
    const UDataStuff* stuff = StuffDataManager::Instance().GetStuff(stuffId);
    if (!stuff) {
        TavroLog::Error("新手引导工位不存在:", stuffId);
        return false;
    }
    return StuffDataSup::GetStuffLv(stuff) < stuff->levelMax;
}

std::vector<int> GuideDataManager::GetGuideFood() const {
    const UDataGuide* row = Current();
    if (!row || row->foodArr.empty()) return {};
    return row->FoodIds();
}

// The station's first record decides. With a count of 2 the answer is true for curNum 0 and 1 and
// false from 2 on. index is written whenever a record is found, even if the answer is false, and
// is left alone otherwise.
bool GuideDataManager::CheckGuideLevelStuff(int stuffId, int curNum, int& index) const {
    const UDataGuide* row = Current();
    if (!row || row->stuffArr.empty() || stuffId <= 0) return false;
    for (const UDataGuide::StuffRecord& r : row->StuffRecords())
        if (r.stuffId == stuffId) {
            index = r.index;
            return curNum < r.count;
        }
    return false;
}

int GuideDataManager::GetCurGuideType() const {
    const UDataGuide* row = Current();
    return row ? row->guideType : 0;
}

// Unlike GetCurGuideType, this reads guideData even when no sequence is running.
int GuideDataManager::GetCurGuideRecordeType() const {
    return DataManagerGuide::guideData ? DataManagerGuide::guideData->recordStep : 0;
}

bool GuideDataManager::CheckFoodIsCanStick() const {
    const GameUI* ui = GameUI::Live();
    const UDataLevel* row = ui && ui->levelMgr ? ui->levelMgr->UData() : nullptr;
    // Without a live level the number is 0, which is below kFirstBurningLevel, so nothing burns.
    return CheckFoodIsCanStick(row ? row->level : 0);
}

bool GuideDataManager::CheckFoodIsCanStick(int levelNumber) const {
    // The level limit comes before the guide row: at level 5 the answer is false whatever the row
    // says, while from level 6 a running step decides through foodStick.
    if (levelNumber < kFirstBurningLevel) return false;
    if (const UDataGuide* row = Current()) return row->foodStick;
    return true;
}

std::string GuideDataManager::AutoGuideKey(EnumManager::AutoGuideType autoGuideType) {
    // The stored key contains the member's name, so renaming a member would leave flags already
    // saved under the old name unread.
    return std::string(kAutoGuideKey) + EnumManager::NameOf(autoGuideType);
}

bool GuideDataManager::IsGudeiAuto(EnumManager::AutoGuideType autoGuideType) const {
    return UPlayerUtils::GetInt(AutoGuideKey(autoGuideType), 0) == 1;
}

void GuideDataManager::SetGuideAuto(EnumManager::AutoGuideType autoGuideType) {
    UPlayerUtils::Save(AutoGuideKey(autoGuideType), 1);
}
