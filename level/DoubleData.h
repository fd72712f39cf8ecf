#pragma once
// DoubleData: one entry of the level panel's combo table (GameUI::doubleDataArr). Entry c - 1
// serves combo c for c = 2 to 5; entry 0 is never used.
class DoubleData {
public:
    int doubleNum = 0;      // not read by the logic
    float percentAdd = 0;   // coin multiplier of the combo
};
