#pragma once
// ULanguageUtil: the device's system language as the code that names its language table
// ("Language/" + code). The codes are resource names and stay exactly as listed in the .cpp,
// odd ones included ("fu" for Finnish, "nn" for Norwegian); any value the table does not know
// (Unknown, or out of range) gives "zh_Hans".
#include <string>

#include "engine/services/Device.h"

class ULanguageUtil {
public:
    static std::string SystemLanguageToCode(engine::SystemLanguage lang);
};
