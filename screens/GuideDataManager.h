#pragma once
// GuideDataManager: the tutorial's answers to the screens and to level play, and the idle mode's
// guide flags. The shared state (isInGuide, isCanClick, guideData, the stored "guideStep") is the
// guide catalog's (DataManagerGuide); this class only reads it, except that CheckCurUIGuide starts
// a screen step through NoticeGuide.
//
// Stored: "AtuoGuideStep" + the AutoGuideType member's name (基础, 火车, 比赛), 1 once the idle
// guide of that kind has been started.
#include <string>
#include <vector>

#include "data/EnumManager.h"
#include "data/UDataGuide.h"
#include "framework/TavroInstanceEasy.h"

class GuideDataManager : public TavroInstanceEasy<GuideDataManager> {
public:
    static constexpr const char* kAutoGuideKey = "AtuoGuideStep";
    static constexpr int kFirstBurningLevel = 6;  // nothing burns before this level number

    // A sequence runs and its row is a combo step (guideType 3).
    bool CheckGuideTypeDouble() const;
    // Starts the screen step of uiName when one matches the stored progress and its condition
    // (conType: UIConditionType) holds.
    void CheckCurUIGuide(const std::string& uiName, int conType);
    // A screen step's level condition: "", "0", "chapter;level"; any other form is logged and met.
    bool CheckLevelCondition(const UDataGuide* guideData) const;
    // levelCondition names a station: true when it is 0 or less or the station is below levelMax.
    bool CheckStuffIsMaxLevel(const UDataGuide* guideData) const;
    // The dishes of the first order while the current step names some; empty otherwise.
    std::vector<int> GetGuideFood() const;
    // Whether the current step prefills this station's next place (curNum places done), and with
    // which item variant (index).
    bool CheckGuideLevelStuff(int stuffId, int curNum, int& index) const;
    bool CheckNPCIsEnterGame() const { return false; }
    int GetCurGuideType() const;
    int GetCurGuideRecordeType() const;
    // Whether food may burn in the level being played.
    bool CheckFoodIsCanStick() const;
    bool CheckFoodIsCanStick(int levelNumber) const;
    bool IsGudeiAuto(EnumManager::AutoGuideType autoGuideType) const;
    bool IsGudeiAuto(int autoGuideType) const { return IsGudeiAuto(static_cast<EnumManager::AutoGuideType>(autoGuideType)); }
    void SetGuideAuto(EnumManager::AutoGuideType autoGuideType);
    void SetGuideAuto(int autoGuideType) { SetGuideAuto(static_cast<EnumManager::AutoGuideType>(autoGuideType)); }

    static std::string AutoGuideKey(EnumManager::AutoGuideType autoGuideType);
};
