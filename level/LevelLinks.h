#pragma once
// LevelLinks: what level play calls in the rooms above it, which it may not include:
//
//   addDailyTaskData      TaskDataManager::Instance().AddDailyTaskData(type, count)   (economy)
//   clearEffectList       GameLvUpManager::ClearEffectList() and ClearDataList(): a level is set up
//   setEffectTanActive    GameLvUpManager::SetEffectTanActive()
//   gameLevelUpLogic      GameLvUpManager::GameLevelUpLogic()
//   addEffectTranList     GameLvUpManager::AddEffectTranList(node)
//   changeFoodImage       GameLvUpManager::ChangeFoodImage(item object)
//   menuShow              MenuUI::Show(), the chapter map                            (screens)
//   pauseUIShow           PauseUI::Show(level row, return action)
//   winUIShow             WinUI::Show(levelMgr, result figure, won, npcMgr)
//   activitySettleShow    ActivitySettleWindows::Show(levelMgr, won)
//   failUIShow            FailUI::Show(lose condition, node pointed at, on close), the fail banner
//   useItemUIShow         UseItemUI::Show(loss kind, on cancel, on use, levelMgr), the rescue offer (economy)
//   loadMenu              LoadingUI::LoadMenu()
//   loadActivitySettle    LoadingUI::LoadActivitySettle()
//   noticeGuideShow       NoticeGuide::Show(step, end action)
//   checkGuideTypeDouble  GuideDataManager::CheckGuideTypeDouble()
//   checkFoodIsCanStick   GuideDataManager::CheckFoodIsCanStick()
//   checkGuideLevelStuff  GuideDataManager::CheckGuideLevelStuff(station, prefilled, out entry)
//   initFoodPath          OptionalGuideManager::InitFoodPath(level parent, level row)
//   findFoodPath          OptionalGuideManager::FindFoodPath()
//   checkNPCState         OptionalGuideManager::CheckNPCState(customer state)
//   guideFoodId           OptionalGuideManager::foodId, the dish whose ready-to-serve hint was given
//   getGuideFood          GuideDataManager::GetGuideFood(), the tutorial's fixed first order
//   initFailImg           ChapterUIManager::InitFailImg(image, level row)
//   initWinImg            ChapterUIManager::InitWinImg(image, level row)
//   setChapterMoneyImage  ChapterUIManager::SetChapterMoneyImage(image)
//   sendGameOverLog       USDKUtils::ULogSender::SendGameOverLog(...)                 (SDK bridge)
//   playADV               SDKManager::PlayADV(position, on success, on failure)        (adverts)
//   popupClose            Popup::Close(popup object, isDestroy, on end), the close animation (kit)
//   endlessAccountLoadUI  LoadingUI::EndlessAccountLoadUI(), back from an endless level
//
// Each room fills its links from a static initialiser (economy/EconomyLevelLink.cpp, the SDK
// bridge's through economy/LevelSdkLink.cpp, the screens' own), so every program that links the
// room is wired before main. The links are wiring, not state: resets keep them; a test that
// replaces one puts it back (Scoped). An empty link answers as a game without that room, and is
// reported once per run ("<name> 未连接"):
//   no pause screen (nothing is paused), no result screen (the level stays Over), no fail banner
//   (its close action runs at once), no rescue offer (it is declined at once), no scene change,
//   no tutorial step, no combo step, no first-dish hint (no hinted dish: 0), no tutorial dishes, customers served in
//   the states WAIT, AngerWait and GetFood, icons as the layout has them, no game-over
//   log, no advert (neither action runs), no popup animation, no scene change after the endless
//   settle; an empty GameLevelUpLogic only sets the level state to Running; no daily task counts;
//   station effects and pictures as laid out; burning from level number 6 on; no prefill.
#include <functional>
#include <string>
#include <vector>

#include "data/EnumManager.h"
#include "data/UDataLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/RoomLink.h"

class GameLevelMgr;
class LevelNPCMgr;

class LevelLinks {
public:
    struct Links {
        std::function<void(int taskType, int count)> addDailyTaskData;
        std::function<void()> clearEffectList;
        std::function<void()> setEffectTanActive;
        std::function<void()> gameLevelUpLogic;
        std::function<void(engine::Transform* trans)> addEffectTranList;
        std::function<void(engine::Transform* itemTrans)> changeFoodImage;
        std::function<void()> menuShow;
        std::function<void(const UDataLevel* levelData, std::function<void()> backFunc)> pauseUIShow;
        std::function<void(GameLevelMgr* levelMgr, int finishNum, bool isWin, LevelNPCMgr* npcMgr)> winUIShow;
        std::function<void(GameLevelMgr* levelMgr, bool isWin)> activitySettleShow;
        std::function<void(EnumManager::LevelLostCondition failType, engine::Transform* tranParent,
                           std::function<void()> OnUIClose)>
            failUIShow;
        std::function<void(EnumManager::eItemType itemType, std::function<void()> OnCancleClicks,
                           std::function<void(EnumManager::eItemType)> UseItem, GameLevelMgr* levelMgr)>
            useItemUIShow;
        std::function<void()> loadMenu;
        std::function<void()> loadActivitySettle;
        std::function<void(int step, std::function<void()> onEnd)> noticeGuideShow;
        std::function<bool()> checkGuideTypeDouble;
        std::function<bool()> checkFoodIsCanStick;
        std::function<bool(int stuffId, int prefilled, int& index)> checkGuideLevelStuff;
        std::function<void(engine::Transform* levelParent, const UDataLevel* levelData)> initFoodPath;
        std::function<std::string()> findFoodPath;
        std::function<bool(int npcState)> checkNPCState;
        std::function<int()> guideFoodId;
        std::function<std::vector<int>()> getGuideFood;
        std::function<bool(engine::Image* failImg, const UDataLevel* levelData)> initFailImg;
        std::function<int(engine::Image* winImg, const UDataLevel* levelData)> initWinImg;
        std::function<void(engine::Image* img)> setChapterMoneyImage;
        std::function<void(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                           int coinCollection)>
            sendGameOverLog;
        std::function<void(EnumManager::VideoType videoPos, std::function<void()> onWatchSuccess,
                           std::function<void()> failCall)>
            playADV;
        std::function<void(engine::GameObject* popAnim, bool isDestroy, std::function<void()> onEnd)> popupClose;
        std::function<void()> endlessAccountLoadUI;
    };
    static Links& Get();

    // Keeps a copy of every link and puts it back when it goes (tests that replace a link).
    using Scoped = ScopedLinks<LevelLinks>;

    static void AddDailyTaskData(int taskType, int count);
    static void ClearEffectList();
    static void SetEffectTanActive();
    // Without the economy: only the level state becomes Running.
    static void GameLevelUpLogic();
    static void AddEffectTranList(engine::Transform* trans);
    static void ChangeFoodImage(engine::Transform* itemTrans);
    static void MenuShow();
    // False (reported once) when there is no pause screen: the caller then pauses nothing.
    static bool HasPauseUI();
    static void PauseUIShow(const UDataLevel* levelData, std::function<void()> backFunc);
    static void WinUIShow(GameLevelMgr* levelMgr, int finishNum, bool isWin, LevelNPCMgr* npcMgr);
    static void ActivitySettleShow(GameLevelMgr* levelMgr, bool isWin);
    // Without the screens there is no banner: OnUIClose runs at once.
    static void FailUIShow(EnumManager::LevelLostCondition failType, engine::Transform* tranParent,
                           std::function<void()> OnUIClose);
    // Without the economy the offer is declined: OnCancleClicks runs at once.
    static void UseItemUIShow(EnumManager::eItemType itemType, std::function<void()> OnCancleClicks,
                              std::function<void(EnumManager::eItemType)> UseItem, GameLevelMgr* levelMgr);
    static void LoadMenu();
    static void LoadActivitySettle();
    static void NoticeGuideShow(int step, std::function<void()> onEnd);
    static bool CheckGuideTypeDouble();
    // Whether a burn timer may burn now; without the tutorial, from level number 6 on.
    static bool CheckFoodIsCanStick(int levelNumber);
    // Whether a tutorial step prefills this station's next place, and with which entry; without
    // the tutorial, never.
    static bool CheckGuideLevelStuff(int stuffId, int prefilled, int& index);
    static void InitFoodPath(engine::Transform* levelParent, const UDataLevel* levelData);
    static std::string FindFoodPath();
    // Whether a customer in this state (NPCState) may be served.
    static bool CheckNPCState(int npcState);
    // The dish the first-dish hint last pointed at for serving; 0 when none (or no hint).
    static int GuideFoodId();
    static std::vector<int> GetGuideFood();
    // Without the screens the icon stays as laid out: true (shown) and 0 (no target type).
    static bool InitFailImg(engine::Image* failImg, const UDataLevel* levelData);
    static int InitWinImg(engine::Image* winImg, const UDataLevel* levelData);
    static void SetChapterMoneyImage(engine::Image* img);
    static void SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                                int coinCollection);
    static void PlayADV(EnumManager::VideoType videoPos, std::function<void()> onWatchSuccess,
                        std::function<void()> failCall);
    // Without the kit nothing animates; the caller's own timing goes on.
    static void PopupClose(engine::GameObject* popAnim, bool isDestroy, std::function<void()> onEnd);
    static void EndlessAccountLoadUI();
};
