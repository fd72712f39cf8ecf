/*
 * Writes an alert tip's text into its label, when one is set.
 */
#include "kit/TipBox.h"

#include "engine/core/TypeRegistry.h"

void TipBox::SetText(const std::string& tip) {
    if (tipText) tipText->text = tip;
}

ENGINE_REGISTER(TipBox, UAlertTipItem) { type.Field("tipText", &TipBox::tipText); }
