#pragma once
// ActivityLevelWindows: the birthday activity's pre-level window: the level's name, the stage's
// progress row, the win target with its count, the lose condition, the level type, and three
// fixed boosters to take along. Starting costs no energy; the activity map goes with destroy, as
// the level reloads it on the way back.
//
// Layout contract: "Window/Progress" is the progress row (see ActivityWindowSup); "Window/Boosters"
// holds "Pro0".."Pro2", each a button (ClickProBtn with its index) with "Icon", "Num", "Choosed"
// (the chosen mark) and "First" (the recommended mark).
#include <array>
#include <vector>

#include "data/UDataLevel.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"
#include "kit/UIClassManager.h"

class ActivityLevelWindows : public UPanelBase<ActivityLevelWindows> {
public:
    static constexpr const char* C_NAME = "ActivityLevelWindows";
    static constexpr const char* kBirthActivityPanel = "BirthActivityUI";

    engine::Ref<engine::Text> levelNameText;
    engine::Ref<engine::Image> levelProSlider;
    engine::Ref<engine::Image> levelWinConditionImg;
    engine::Ref<engine::Text> levelWinConditionCount;
    engine::Ref<engine::Image> levelTypeImg, levelFailConditionImg;
    std::vector<UIClassManager::ActivityProgressUI> progressUIList;
    std::vector<UIClassManager::LevelProUI> levelProUIList;
    const UDataLevel* curLevelData = nullptr;
    int curLevelIndex = 0;
    std::array<int, 3> skillIDList{2000, 2001, 2002};

    // Opens the window for the row levelID, numbered curIndex on the activity map.
    static void Show(const UDataLevel* levelID, int curIndex);
    void ClickStart();
    void ClickClose();
    void ClickProBtn(int skillIndex);

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;

private:
    void Fill();
    void FillBoosters();
    void OnItemCountChange(int num);

    bool starting_ = false;
};
