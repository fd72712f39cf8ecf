#pragma once
// IdleLinks: what the idle restaurant's windows call in the screens above them, which they may
// not include:
//
//   menuShow         MenuUI::Show(), the chapter map (the idle screen opens over it and leads back)
//   userSetShow      opens UserSetWindows, the profile window (from the idle screen's head picture)
//   noticeGuideShow  NoticeGuide::Show(step, end action): a forced tutorial step
//   noticeGuideIsShow NoticeGuide::IsShow(): a forced step is on screen
//   isGuideAuto      GuideDataManager::IsGudeiAuto(type): the idle guide of that type was started
//   setGuideAuto     GuideDataManager::SetGuideAuto(type): marks it started
//
// Filled from the screens' static initialisers; an empty link is reported once per run and does
// nothing, as a game without the map or the tutorial: no step is on screen, and every idle guide
// counts as started, so none is asked for again.
#include <functional>

#include "framework/RoomLink.h"

class IdleLinks {
public:
    struct Links {
        std::function<void()> menuShow;
        std::function<void()> userSetShow;
        std::function<void(int step, std::function<void()> onEnd)> noticeGuideShow;
        std::function<bool()> noticeGuideIsShow;
        std::function<bool(int type)> isGuideAuto;
        std::function<void(int type)> setGuideAuto;
    };
    static Links& Get();
    using Scoped = ScopedLinks<IdleLinks>;

    static void MenuShow();
    static void UserSetShow();
    static void NoticeGuideShow(int step, std::function<void()> onEnd = nullptr);
    static bool NoticeGuideIsShow();
    static bool IsGuideAuto(int type);
    static void SetGuideAuto(int type);
};
