#pragma once
// UDataNPC (ids 8000..8999): one customer type.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataNPC : public UDataBase {
public:
    static constexpr int MIN_ID = 8000;
    static constexpr int MAX_ID = 8999;

    // Column keys.
    static constexpr const char* prefab_模型 = "prefab";
    static constexpr const char* waitTime_等待时间 = "waitTime";
    static constexpr const char* angerTime_愤怒时间 = "angerTime";
    static constexpr const char* ignoreAnger_忽略愤怒 = "ignoreAnger";
    static constexpr const char* waitAudio_等待音效 = "waitAudio";
    static constexpr const char* enterAudio_进入音效 = "enterAudio";
    static constexpr const char* eatAudio_吃饭音效 = "eatAudio";

    std::string prefab;        // model name under "NPC/"
    float waitTime = 0;        // base patience, seconds
    float angerTime = 0;       // point of the patience at which the customer turns angry
    bool ignoreAnger = false;  // read into the customer's data; no behaviour depends on it
    std::string waitAudio;     // sound while waiting
    std::string enterAudio;    // no reader
    std::string eatAudio;      // sound when eating

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataNPC>& c);
};
