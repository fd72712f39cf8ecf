#pragma once
// UTools_Version: the framework's version stamp.
#include <cstdint>

class UTools_Version {
public:
    static constexpr int32_t version = 23;
    static constexpr const char* channel = "GP";
    static constexpr const char* desc = "通用框架：单例与帧驱动、界面管理、配置表、存档、多语言、音效、图片、动画与日志";
    // The second number of the stamp.
    static constexpr int32_t subVersion = 2;
};
