/*
 * Finds the label if none is set, then writes the text for key on it; a key absent from the table
 * blanks the label, since GetString returns an empty string for it.
 */
#include "framework/ULanguageItem.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ULanguageManager.h"

ENGINE_REGISTER(ULanguageItem, engine::Component) {
    type.Field("key", &ULanguageItem::key);
    type.Field("component", &ULanguageItem::component);
    type.Method("UpdateText", &ULanguageItem::UpdateText);
}

void ULanguageItem::SetValue() {
    if (!component) component = GetComponentInChildren<engine::Text>(true);
    if (!component || key.empty()) return;
    component->text = ULanguageManager::GetString(key);
}
