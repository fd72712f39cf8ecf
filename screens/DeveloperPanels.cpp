/*
 * Build gate and input helpers for the developer panels. A refused panel is logged and destroyed
 * here, so its caller need only stop; both number readers take their text through FieldText, which
 * turns a null field into empty text instead of dereferencing it.
 */
#include "screens/DeveloperPanels.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "framework/UDebugGate.h"
#include "framework/UNumberText.h"
#include "kit/TipsUIManager.h"

namespace DeveloperPanels {

bool Refused(UVisualPanel* panel) {
    if (UDebugGate::IsDeveloperBuild()) return false;
    engine::Debug::LogWarning("开发者面板只在开发版打开:" + panel->panelName);
    panel->HidePanelSelf(true);
    return true;
}

std::string FieldText(const engine::InputField* field) { return field ? field->text() : std::string(); }

std::optional<double> ReadNumber(const engine::InputField* field) {
    // A successful parse is not enough: an infinity or NaN is turned down here too, so callers can
    // calculate with the result.
    double value = 0;
    if (!UNumberText::ParseDouble(FieldText(field), value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ReadInt(const engine::InputField* field) {
    int32_t value = 0;
    if (!UNumberText::ParseInt32(FieldText(field), value)) return std::nullopt;
    return value;
}

void ShowBadNumber() { TipsUIManager::Instance().ShowTips(kBadNumberTip); }

}  // namespace DeveloperPanels
