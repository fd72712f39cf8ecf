/*
 * Gives developers shortcuts to start a level, shift the player score and compare two ways of
 * adding. Each button reads its own inputs through DeveloperPanels and stops before changing
 * anything if they do not read. ClickStat hands its values to the level managers and then loads
 * the game, while ClickChangeScore ends in ShowUI so that the text follows the score.
 */
#include "screens/TestChapterWindows.h"

#include <algorithm>
#include <cmath>

#include "data/ChapterDataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/UserJudgeManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/UNumberText.h"
#include "idle/AutoDataManager.h"
#include "kit/BackKey.h"
#include "level/LevelInfoManager.h"
#include "screens/DeveloperPanels.h"
#include "screens/LoadingUI.h"

using DeveloperPanels::FieldText;

void TestChapterWindows::_Awake() {
    // When the panel is refused, the back key is left unbound.
    if (DeveloperPanels::Refused(this)) return;
    SetBackKey(this, &TestChapterWindows::ClickClose);
}

void TestChapterWindows::_OnEnable() { ShowUI(); }

void TestChapterWindows::ShowUI() {
    if (PayAbText)
        PayAbText->text = "用户弹出能力：" + UNumberText::FormatFloat(UserJudgeManager::Instance().BounceAbility());
}

void TestChapterWindows::ClickStat() {
    // An empty input counts as not filled in yet and ends quietly; only text that is present but
    // unusable brings the warning and the toast.
    if (FieldText(levelIdUI.get()).empty() || FieldText(levelStarUI.get()).empty()) return;
    const std::optional<int> levelId = DeveloperPanels::ReadInt(levelIdUI.get());
    const std::optional<int> stars = DeveloperPanels::ReadInt(levelStarUI.get());
    // The lookup runs only with a readable id, so a bad number and an unknown level both end as a
    // null row.
    UDataLevel* level = levelId ? DataManagerLevel::Instance().GetLevelDataByLevelId(*levelId) : nullptr;
    if (!level || !stars) {
        engine::Debug::LogWarning("测试关卡无效: " + FieldText(levelIdUI.get()) + " " + FieldText(levelStarUI.get()));
        DeveloperPanels::ShowBadNumber();
        return;
    }
    HidePanelSelf(false);
    // The level ids and stars are stored before LoadGame, so they are in place when loading
    // starts.
    LevelInfoManager::Instance().levelId(*levelId);
    ChapterDataManager::Instance().SetCurLevelID(*levelId);
    // The clamp follows the subtraction: 3 entered stores 2, 0 stores 0 and 9 stores 3.
    LevelDataSup::SetPassLevelStar(level, std::clamp(*stars - 1, 0, 3), false);
    LoadingUI::LoadGame(false);
}

void TestChapterWindows::ClickChangeScore(bool isAdd) {
    UserJudgeManager::Instance().TestCalculateAbility(isAdd ? 1.f : -1.f);
    // The score is read back from UserJudgeManager, so the text shows the value it kept, not the
    // step that was asked for.
    ShowUI();
}

void TestChapterWindows::ClickJiJuan() {
    const std::optional<double> a = DeveloperPanels::ReadNumber(chushuUI.get());
    const std::optional<double> b = DeveloperPanels::ReadNumber(beichushuUI.get());
    const std::optional<double> c = DeveloperPanels::ReadNumber(duishuUI.get());
    // The third input must read as a number too, although it takes no part in the sum. The sum is
    // tested as well, because two finite numbers can overflow together.
    if (!a || !b || !c || !std::isfinite(*a + *b)) {
        DeveloperPanels::ShowBadNumber();
        return;
    }
    // The string adder gets the typed characters, not the parsed doubles, so rounding in the
    // double sum can be seen beside it in the log.
    const std::string digits = AutoDataManager::Instance().Add(UNumberText::Trim(FieldText(chushuUI.get())),
                                                               UNumberText::Trim(FieldText(beichushuUI.get())));
    // Straight to the engine log: the developer log is switched off at boot unless asked for.
    engine::Debug::Log("测试值 " + UNumberText::FormatDouble(*a + *b) + " " + digits);
}

void TestChapterWindows::ClickClose() { HidePanelSelf(false); }

ENGINE_REGISTER(TestChapterWindows, UVisualPanel) {
    type.Field("levelIdUI", &TestChapterWindows::levelIdUI);
    type.Field("levelStarUI", &TestChapterWindows::levelStarUI);
    type.Field("PayAbText", &TestChapterWindows::PayAbText);
    type.Field("VideoAbText", &TestChapterWindows::VideoAbText);
    type.Field("chushuUI", &TestChapterWindows::chushuUI);
    type.Field("beichushuUI", &TestChapterWindows::beichushuUI);
    type.Field("duishuUI", &TestChapterWindows::duishuUI);
    type.Method("ClickStat", &TestChapterWindows::ClickStat);
    type.Method("ClickChangeScore", &TestChapterWindows::ClickChangeScore);
    type.Method("ClickJiJuan", &TestChapterWindows::ClickJiJuan);
    type.Method("ClickClose", &TestChapterWindows::ClickClose);
}
