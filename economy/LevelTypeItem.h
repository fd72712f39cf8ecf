#pragma once
// LevelTypeItem: one value row of the upgrade detail window (make time, coins or slots): the
// value now, an arrow and the value after the next level; at the maximum only the value now.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"

class LevelTypeItem : public engine::Component {
public:
    engine::Ref<engine::Text> curNumText;
    engine::Ref<engine::Text> nextNumText;
    engine::Ref<engine::GameObject> arrowObj;

    void ShowNum(int curNum, int nextNum, bool isMax);
};
