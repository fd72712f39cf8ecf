#pragma once
// GPCommentUI: the rating prompt. For now it only counts how often it was asked for.
class GPCommentUI {
public:
    static inline int shownCount = 0;
    static void Show() { ++shownCount; }
};
