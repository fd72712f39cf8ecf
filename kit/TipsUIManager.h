#pragma once
// TipsUIManager: the game-wide toast. ShowTips takes a localisation key (and, when given, the
// values of its "{0}", "{1}"... placeholders); the line rises from its root's centre to local y
// 200 in kRiseSeconds, then hides. Labels are never destroyed: a hidden one is reused before a
// new copy of the panel manager's toast layout (tipsPrefab) is made under "UIScene/Canvas/_TipRoot".
// A layout may hold its text below a plate: the copy rises, shows and hides whole.
// Several toasts may rise at once; they end in the order they began.
#include <list>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/TavroInstanceEasy.h"
#include "framework/UStringFormat.h"

class TipsUIManager : public TavroInstanceEasy<TipsUIManager> {
public:
    static constexpr const char* kTipRootPath = "UIScene/Canvas/_TipRoot";
    static constexpr float kRiseSeconds = 2.f;
    static constexpr float kRiseY = 200.f;

    std::list<engine::Ref<engine::Text>> showList;  // rising now, oldest first
    std::list<engine::Ref<engine::Text>> hideList;  // idle, for reuse

    void ShowTips(const std::string& tips, const std::vector<UFormatArg>& valArr = {});

private:
    engine::Text* TakeLabel();
    // The copy of the toast layout a label belongs to (the label itself for a layout of one text).
    static engine::Transform* ToastOf(engine::Text* label);
};
