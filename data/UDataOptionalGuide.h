#pragma once
// UDataOptionalGuide (ids 18001..18999): one screen hint.
#include <array>
#include <optional>
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataOptionalGuide : public UDataBase {
public:
    static constexpr int MIN_ID = 18001;
    static constexpr int MAX_ID = 18999;

    // Column keys.
    static constexpr const char* step_步骤 = "step";
    static constexpr const char* path_路径 = "path";
    static constexpr const char* stuffId_工位ID = "stuffId";
    static constexpr const char* stuffType_页签 = "stuffType";
    static constexpr const char* fingerPos_手指偏移 = "fingerPos";

    int step = 0;           // hint number (the key)
    std::string path;       // object the finger points at
    int stuffId = 0;        // station the hint is about (not shown when maxed)
    int stuffType = 0;      // upgrade-screen tab on which the finger shows
    std::string fingerPos;  // x;y;z finger offset

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataOptionalGuide>& c);

    // The finger offset (x;y;z); nullopt unless three parts read.
    std::optional<std::array<int, 3>> FingerOffset() const;
};
