#pragma once
// TipBox: the game's floating tip for the framework's alert tips: the tip's text goes to tipText.
#include <string>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UAlertTipItem.h"

class TipBox : public UAlertTipItem {
public:
    engine::Ref<engine::Text> tipText;
    void SetText(const std::string& tip) override;
};
