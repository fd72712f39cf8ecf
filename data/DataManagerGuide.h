#pragma once
// DataManagerGuide: the forced-tutorial steps, the soft hints, the stored tutorial step and the
// shared tutorial flags that level play, the stations and the tutorial read and set.
#include <vector>

#include "data/UDataGuide.h"
#include "data/UDataOptionalGuide.h"

class DataManagerGuide {
public:
    static inline std::vector<UDataGuide*> guideList;
    static inline std::vector<UDataOptionalGuide*> optionalGuideList;

    // A forced tutorial step is running.
    static inline bool isInGuide = false;
    // The tutorial lets the player tap the stations.
    static inline bool isCanClick = true;
    // The row of the running tutorial step; null when none.
    static inline UDataGuide* guideData = nullptr;

    static void Init();
    // Stored "guideStep": the highest tutorial step reached, 0 when absent.
    static int GetGuideStep();
    // Stores step unless it is lower than the stored step (the step never goes back).
    static void SetGuideStep(int step);
    // First tutorial row of this step; null if none.
    static UDataGuide* FindGuideDataByStep(int step);
    static const std::vector<UDataGuide*>& GetAllGuideData() { return guideList; }
    // For guideId ≤ 0 error "软引导的id错误：" with the id and null, without searching; else the
    // first soft-hint row whose step is guideId, or null.
    static UDataOptionalGuide* FindOptionalGuideDataById(int guideId);
};
