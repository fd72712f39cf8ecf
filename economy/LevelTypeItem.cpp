/*
 * Writes a value and its successor into one row, for example 12, the arrow and 15.
 */
#include "economy/LevelTypeItem.h"

#include <string>

#include "engine/core/TypeRegistry.h"

void LevelTypeItem::ShowNum(int curNum, int nextNum, bool isMax) {
    if (curNumText) curNumText->text = std::to_string(curNum);
    if (arrowObj) arrowObj->SetActive(!isMax);
    if (nextNumText) {
        nextNumText->gameObject()->SetActive(!isMax);
        // At the maximum nextNum is ignored, and callers may pass 0 for it.
        if (!isMax) nextNumText->text = std::to_string(nextNum);
    }
}

ENGINE_REGISTER(LevelTypeItem, engine::Component) {
    type.Field("curNumText", &LevelTypeItem::curNumText);
    type.Field("nextNumText", &LevelTypeItem::nextNumText);
    type.Field("arrowObj", &LevelTypeItem::arrowObj);
}
