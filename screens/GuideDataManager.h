#pragma once
// GuideDataManager: the tutorial's questions from the screens. Until the tutorial exists it
// answers as a game whose tutorial is done: no step is bound to any panel, every idle guide
// counts as shown.
#include <string>

#include "framework/TavroInstanceEasy.h"

class GuideDataManager : public TavroInstanceEasy<GuideDataManager> {
public:
    void CheckCurUIGuide(const std::string& panelName, int conditionType) {
        (void)panelName;
        (void)conditionType;
    }
    bool IsGudeiAuto(int guideType) const {
        (void)guideType;
        return true;
    }
    void SetGuideAuto(int guideType) { (void)guideType; }
};
