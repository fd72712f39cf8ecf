#pragma once
// UConfigType: the kinds of configuration files, each with its folder (UPathConfig::getDirPath).
#include <cstdint>

enum class UConfigType : int32_t { NONE = 0, XML = 1, PREFAB = 2, TEXT = 3, IMAGE = 4 };
