#pragma once
// UPanelInfo: what the panel manager remembers of one panel layout: the loaded template (kept
// inactive, so every instance made from it starts hidden), the settings copied from its panel
// component, and the special back function that replaces closing it on the back key.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/UPanelType.h"

struct UPanelInfo {
    engine::Ref<engine::GameObject> trans;
    UPanelType type = UPanelType::普通界面;
    bool canReturn = true;
    bool destoryOnLoad = false;
    std::function<void()> retFunc;
};
