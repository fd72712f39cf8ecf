#pragma once
// LoadingGameUI: the boot panel of scene 0. It shows a bar while the menu scene loads, then
// builds the catalogs, reads the offer settings, settles the energy earned while the game was
// closed, the first-start grants and the daily reset, opens the title screen, and removes itself.
//
// Boot routine (loadScene), after the panel's first frame preloaded the sound sets and started
// the menu music: load scene 1 (async, activation allowed) and wait until the bar passed 0.5 and
// the load completed, one more frame; DataManager::Init; 0.3 s; the offer settings
// (ServerSupUI::GetUserBaseABScore); 0.5 s; OnGameLoaded; 0.5 s; the panel's object is destroyed.
// The panel sits on the kept panel root, so it lives through the scene switch. The back key does
// nothing while it is up: the boot must not be stopped.
//
// Stored keys: "LastLoginTime" (ticks text, written at every boot; unreadable counts as now),
// "UsePowerTime" and "Addtimes" (read; "Addtimes" set to 0), "HaveNewChapterOpen" (1 at first
// start), the daily counters reset on a new calendar day ("LevelUpWatchTimes",
// "LevelUpWatchFailTime", "FreeEnergyCount", "allWatchVideoItmeCount" 0, "RecordVideoItemGiftAll"
// 1) and "RecordLoginDay" (+1 on a consecutive day).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "framework/UPanelBase.h"

class LoadingGameUI : public UPanelBase<LoadingGameUI> {
public:
    static constexpr const char* C_NAME = "LoadingGameUI";
    static constexpr int kFirstChapterMoneyItem = 20;
    static constexpr int kFirstIdleMoney = 50;

    // ---- test settings and first-start grants (layout values)
    int guideStep = 0;
    bool isLog = false;
    std::string chapterOpen;
    int chapterMoney = 100000;
    int intDiaCount = 0;
    int openBirthLevel = 0;

    // ---- layout references and load state
    engine::Ref<engine::Slider> slider;
    std::shared_ptr<engine::AsyncOperation> async;
    float uptime = 0;
    engine::Ref<engine::Text> m_textProgress;

    // The boot panel is part of the boot scene and is never opened by name.
    static void Show() {}

    void SetProgress(float p);
    engine::Routine loadScene();
    void OnGameLoaded();
    void InitGameSetData();
    void CalculatePlayerPower();
    void RecordLoginDay(int curLoginDay);

    // Calendar days from the date of `last` to the date of `now` (negative when the clock went back).
    static int64_t CalendarDaysBetween(int64_t lastTicks, int64_t nowTicks);

protected:
    void _Awake() override;
    void Start() override;
    void Update() override;
};
