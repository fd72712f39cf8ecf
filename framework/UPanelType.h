#pragma once
// UPanelType: the kind of a panel. A normal panel is a full screen under the normal root, a popup
// a dialog under the popup root. Layouts give it by number or by name ("弹窗界面").
#include <cstdint>

#include "engine/ui/EnumField.h"

enum class UPanelType : int32_t {
    普通界面 = 0,  // normal panel
    弹窗界面 = 1,  // popup
};

namespace engine {
ENGINE_ENUM_FIELD(UPanelType, "普通界面", "弹窗界面");
}
