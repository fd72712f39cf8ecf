// The level panel on the shipped content: it builds its level, counts the start down and runs the
// clock, pauses, leaves, and opens the developer win only in developer builds.
#include <gtest/gtest.h>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerFood.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/StuffDataManager.h"
#include "data/UDataFormat.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPanelManager.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Input.h"
#include "engine/testing/Harness.h"
#include "level/GameStateManger.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "level/seat/NPCFoodVO.h"

namespace {

class GameUITest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    LevelLinks::Scoped links;
    void SetUp() override {
        DataManager::Init();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
    }
    GameUI* Open(int level) {
        LevelInfoManager::Instance().curLevelId = level;
        GameUI::Show();
        return GameUI::Live();
    }
};

// Every shipped level, as the map starts it (its chapter current): the panel builds it with its
// kitchen, shows its target and its customers or seconds, and logs nothing but the reports of the
// rooms not linked here and the sprites that come with the screens.
TEST_F(GameUITest, EveryShippedLevelOpens) {
    ASSERT_GT(DataManagerLevel::Instance().GetAllLevelData().size(), 100u);
    for (const UDataLevel* row : DataManagerLevel::Instance().GetAllLevelData()) {
        SCOPED_TRACE("level " + std::to_string(row->level));
        h.log.Clear();
        ChapterDataManager::Instance().SetChapter(row->chapter);
        ChapterDataManager::Instance().SetCurLevelID(row->level);  // as the map and activity screens do
        GameUI* ui = Open(row->level);
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(ui->levelMgr->UData(), row);
        engine::Transform* kitchen = TavroMonoUtil::FindChild(ui->LevelParent.get(), row->levelPrefab + "/Stuff");
        ASSERT_NE(kitchen, nullptr);
        EXPECT_GT(kitchen->childCount(), 0);
        EXPECT_EQ(ui->stuffMgr->stuffParentTrans.get(), kitchen);
        EXPECT_EQ(ui->diffuseTran->gameObject()->name(), row->levelPrefab);
        int count = UDataFormat::PartInt(LevelDataSup::FindLevelTarget(row), 1);
        EXPECT_EQ(ui->targetNum->text, "0/" + std::to_string(count));
        EXPECT_EQ(ui->npcNumTxt->text, std::to_string(LevelInfoManager::Instance().FindCurLevelTypeData(row)));
        EXPECT_EQ(ui->specialLvObj->activeSelf(), row->specialLevel);
        h.Frame();
        for (const auto& e : h.log.entries) {
            bool allowed = e.type == engine::LogType::Log || e.text.find("未连接") != std::string::npos ||
                           e.text.find("该路径下加载不到图片：") != std::string::npos;
            EXPECT_TRUE(allowed) << e.text;
        }
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
}

// Table numbers at the end of the int range: a target of INT_MAX shows as it is, a dish whose
// stations each pay INT_MAX coins pays INT_MAX, with no overflow on the way.
TEST_F(GameUITest, TargetsAndCoinsAtTheEndOfTheIntRangeSaturate) {
    const UDataLevel* row = DataManagerLevel::Instance().GetAllLevelData().front();
    const_cast<UDataLevel*>(row)->levelTarget = "1_2147483647;1_2147483647;1_2147483647";
    ChapterDataManager::Instance().SetChapter(row->chapter);
    GameUI* ui = Open(row->level);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->targetNum->text, "0/2147483647");

    UDataFood* dish = nullptr;
    for (UDataFood* food : DataManagerFood::Instance().GetAllFoodData())
        if (food->stuff.size() >= 2) dish = food;
    ASSERT_NE(dish, nullptr);
    for (int id : dish->stuff) StuffDataManager::Instance().GetStuff(id)->goldNum = "2147483647";
    NPCFoodVO vo(0, engine::GameObject::Create("Bubble")->transform(), nullptr);
    vo.data = dish;
    EXPECT_EQ(vo.CalculateFoodGoldNum(), 2147483647);
}

// Every tutorial step that points into the level panel finds its object there, in the kitchen of
// its chapter.
TEST_F(GameUITest, TutorialPathsIntoThePanelExist) {
    int checked = 0;
    for (int level : {1, 71}) {
        const UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(level);
        ChapterDataManager::Instance().SetChapter(row->chapter);
        ASSERT_NE(Open(level), nullptr);
        for (const UDataGuide* guide : DataManagerGuide::GetAllGuideData()) {
            const std::string& path = guide->selectTran;
            bool otherKitchen = path.find("/LevelParent/") != std::string::npos &&
                                path.find("/LevelParent/" + row->levelPrefab + "/") == std::string::npos;
            if (path.rfind("_NormalRoot/GameUI/", 0) != 0 || otherKitchen) continue;
            EXPECT_NE(engine::testkit::FindByPath("UIScene/Canvas/" + path), nullptr)
                << "step " << guide->step << ": " << path;
            ++checked;
        }
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
