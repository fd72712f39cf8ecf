#pragma once
// UDataGuide (ids 13001..13999): one step of the forced tutorial.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataGuide : public UDataBase {
public:
    static constexpr int MIN_ID = 13001;
    static constexpr int MAX_ID = 13999;

    // Column keys.
    static constexpr const char* name_名称 = "name";
    static constexpr const char* step_步骤 = "step";
    static constexpr const char* selectTran_高亮路径 = "selectTran";
    static constexpr const char* clickBtn_点击按钮 = "clickBtn";
    static constexpr const char* targetPath_目标路径 = "targetPath";
    static constexpr const char* recordStep_记录类型 = "recordStep";
    static constexpr const char* guideType_引导类型 = "guideType";
    static constexpr const char* nextStep_下一步 = "nextStep";
    static constexpr const char* fingerRotate_手指偏移 = "fingerRotate";
    static constexpr const char* flyTime_飞行时间 = "flyTime";
    static constexpr const char* scaleVal_缩放 = "scaleVal";
    static constexpr const char* closeUI_关闭界面 = "closeUI";
    static constexpr const char* openCOndition_开启条件 = "openCOndition";
    static constexpr const char* guideUI_界面 = "guideUI";
    static constexpr const char* uiCondition_界面条件 = "uiCondition";
    static constexpr const char* levelCondition_关卡条件 = "levelCondition";
    static constexpr const char* waitTime_等待时间 = "waitTime";
    static constexpr const char* guideAudio_引导音效 = "guideAudio";
    static constexpr const char* foodStuff_示意图 = "foodStuff";
    static constexpr const char* dragPos_拖动偏移 = "dragPos";
    static constexpr const char* describe_描述 = "describe";
    static constexpr const char* describPos_描述位置 = "describPos";
    static constexpr const char* foodArr_引导食物 = "foodArr";
    static constexpr const char* stuffArr_引导原料 = "stuffArr";
    static constexpr const char* foodStick_可以糊 = "foodStick";

    std::string name;            // no reader
    int step = 0;                // step number: the key and the stored progress
    std::string selectTran;      // path of the highlighted object; empty: the step only becomes current
    std::string clickBtn;        // child whose button must be pressed; empty: the object's own
    std::string targetPath;      // second object lifted above the mask
    int recordStep = 0;          // GuideRecordType
    int guideType = 0;           // GuideType
    int nextStep = 0;            // step that follows; 0: the sequence ends
    std::string fingerRotate;    // x;y;z finger offset; fewer than three parts hide the finger
    float flyTime = 0;           // seconds of the drag demonstration's return
    float scaleVal = 0;          // factor on the highlighted object's scale
    bool closeUI = false;        // the panel closes when the step completes
    int openCOndition = 0;       // GuideOpenCondition
    std::string guideUI;         // screen that starts this step when it opens
    int uiCondition = 0;         // exact stored progress for the screen step; negative: never
    std::string levelCondition;  // chapter;level, a station id, or a hint step (see the tutorial)
    float waitTime = 0;          // seconds before the step shows
    std::string guideAudio;      // sound when the step shows
    std::string foodStuff;       // illustration layout under "UIPrefabs/GuideIcon/"
    std::string dragPos;         // x;y;z: drag demonstration offset
    std::string describe;        // localisation key of the explanation
    std::string describPos;      // x;y;z of the text box and illustration
    std::string foodArr;         // ';' dishes of the level's first order while current
    std::string stuffArr;        // '|' records stuffId;count;index of item variants
    bool foodStick = false;      // finished dishes may burn while current

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataGuide>& c);

    // The finger offset: shown only when fingerRotate has at least three ';' parts ("10;20"
    // hides it); nullopt when hidden or when the parts do not read.
    std::optional<std::array<int, 3>> FingerOffset() const;
    // The drag demonstration's offset: exactly three parts, else none.
    std::optional<std::array<int, 3>> DragOffset() const;
    // A screen step starts only at exactly this stored progress; a negative uiCondition never.
    bool UIConditionMatches(int storedProgress) const { return uiCondition >= 0 && uiCondition == storedProgress; }
    // The level condition of a level-bound screen step: met when empty or "0"; "chapter;level"
    // needs that current chapter and a progress of at least level (level 0 or less: any); any
    // other form logs the format error and counts as met.
    bool LevelConditionMet(int currentChapter, int chapterProgress) const;
    // The dishes of the first order while this step is current (';' ids).
    std::vector<int> FoodIds() const;
    // Item-variant records of stuffArr: '|' records stuffId;count;index (bad records logged).
    struct StuffRecord {
        int stuffId = 0;
        int count = 0;
        int index = 0;
    };
    std::vector<StuffRecord> StuffRecords() const;
};
