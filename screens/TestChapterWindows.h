#pragma once
// TestChapterWindows: the chapter map's test panel, a developer aid (opened by the map's test
// button, only in a developer build). It starts any level with a chosen star count, moves the
// player score by one either way and tries the digit-string adder of the idle room.
//
// Typed numbers are read without throwing (DeveloperPanels): one that does not read gives the
// toast "数据异常=>数值溢出" and changes nothing; so does a level number without a level row.
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/InputField.h"
#include "framework/UPanelBase.h"

class TestChapterWindows : public UPanelBase<TestChapterWindows> {
public:
    static constexpr const char* C_NAME = "TestChapterWindows";

    engine::Ref<engine::InputField> levelIdUI, levelStarUI;
    engine::Ref<engine::Text> PayAbText, VideoAbText;
    engine::Ref<engine::InputField> chushuUI, beichushuUI, duishuUI;

    // Each showing: PayAbText = "用户弹出能力：" + the player score.
    void ShowUI();
    // With both inputs filled: hides the panel, sets the level as the one to play and the current
    // one, stores the entered stars minus one (kept within 0..3, so a win brings the entered
    // count) and loads the level.
    void ClickStat();
    // The player score +1 or −1 (kept within the score's range), then redrawn.
    void ClickChangeScore(bool isAdd);
    // Reads the three number inputs, adds the first two as numbers and as digit strings and logs
    // "测试值" with both sums to the engine log.
    void ClickJiJuan();
    void ClickClose();

protected:
    void _Awake() override;
    void _OnEnable() override;
};
