#pragma once
// DeveloperPanels: what the developer aids (the log overlay and the three test panels) share.
//
// They open only in a developer build (UDebugGate): a panel made anywhere else hides and
// destroys itself from its creation hook, with one warning, so it never shows and keeps nothing.
// The test panels read typed numbers with ReadNumber/ReadInt, which never throw: a text that is
// no number, NaN, an infinity or a value out of range is refused, and the caller shows the toast
// kBadNumberTip and changes nothing.
#include <optional>
#include <string_view>

#include "engine/ui/InputField.h"
#include "framework/UVisualPanel.h"

namespace DeveloperPanels {

// The toast of a refused number (a key of both language files).
inline constexpr const char* kBadNumberTip = "数据异常=>数值溢出";

// True (after hiding and destroying the panel) outside a developer build.
bool Refused(UVisualPanel* panel);

// The field's text as a finite number, white space around it allowed; none for anything else.
std::optional<double> ReadNumber(const engine::InputField* field);
// The field's text as a whole number that fits an int.
std::optional<int> ReadInt(const engine::InputField* field);
// The field's text ("" without a field).
std::string FieldText(const engine::InputField* field);

// Shows the toast kBadNumberTip.
void ShowBadNumber();

}  // namespace DeveloperPanels
