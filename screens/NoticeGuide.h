#pragma once
// NoticeGuide: the forced tutorial's step window. Until the tutorial exists no step shows and its
// end action is not run, as with the level's tutorial link left empty.
#include <functional>

class NoticeGuide {
public:
    static void Show(int step, std::function<void()> onEnd = nullptr) {
        (void)step;
        (void)onEnd;
    }
    static bool IsShown() { return false; }
};
