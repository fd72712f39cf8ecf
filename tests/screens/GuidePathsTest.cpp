// The shipped tutorial and hint rows against the shipped layouts: every path resolves below the
// panel root in the panel it names (a level panel with the row's kitchen under "LevelParent", the
// map with the row's chapter), and every button step names a button. Paths into rooms not built
// yet are listed apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/StuffDataManager.h"
#include "economy/LevelUI.h"
#include "engine/ui/Button.h"
#include "framework/UPanelManager.h"
#include "idle/AutoModeUI.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "screens/LevelInfoUI.h"
#include "screens/MenuUI.h"
#include "screens/NoticeGuide.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

// Rooms and buttons not shipped yet.
const std::vector<std::string> kAwaiting = {
    "_NormalRoot/AutoModeUI/RankBtn", "_PopupRoot/AutoRankWindows/",
};

bool Awaiting(const std::string& path) {
    for (const std::string& prefix : kAwaiting)
        if (path.rfind(prefix, 0) == 0) return true;
    return false;
}

std::string Between(const std::string& path, const std::string& from, char until) {
    size_t at = path.find(from);
    if (at == std::string::npos) return {};
    at += from.size();
    return path.substr(at, path.find(until, at) - at);
}

class GuidePathsTest : public screenkit::LevelScreensFixture {
protected:
    struct Path {
        std::string what, path, button;
        int step = 0;
    };
    std::vector<Path> paths;
    std::vector<std::string> awaiting;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
        DataManagerGuide::SetGuideStep(1000);  // no step lifts anything while the panels open
        for (const UDataGuide* row : DataManagerGuide::GetAllGuideData()) {
            const std::string what = "guide step " + std::to_string(row->step);
            if (!row->selectTran.empty())
                Add({what, row->selectTran, row->guideType == 1 ? std::string() : row->clickBtn.empty() ? "." : row->clickBtn,
                     row->step});
            if (!row->targetPath.empty()) Add({what + " target", row->targetPath, "", row->step});
        }
        for (const UDataOptionalGuide* row : DataManagerGuide::optionalGuideList)
            Add({"hint " + std::to_string(row->step), row->path, ""});
    }
    void Add(Path p) {
        if (Awaiting(p.path)) awaiting.push_back(p.what + ": " + p.path);
        else paths.push_back(std::move(p));
    }

    void Check(const Path& p) {
        SCOPED_TRACE(p.what + ": " + p.path);
        engine::GameObject* go = Find(std::string(NoticeGuide::startPath) + p.path);
        ASSERT_NE(go, nullptr);
        if (p.button.empty()) return;
        engine::Transform* b = p.button == "." ? go->transform() : go->transform()->Find(p.button);
        ASSERT_NE(b, nullptr) << p.button;
        EXPECT_NE(b->gameObject()->GetComponent<engine::Button>(), nullptr) << p.button;
    }
    // Checks the paths into a panel when a filter holds; the number checked.
    int CheckWhere(const std::function<bool(const std::string&)>& filter) {
        int n = 0;
        for (const Path& p : paths)
            if (filter(p.path)) {
                Check(p);
                ++n;
            }
        return n;
    }
};

TEST_F(GuidePathsTest, EveryShippedGuideAndHintPathNamesARealObject) {
    int checked = 0;
    // The level panel of the level whose sequence holds the row (its first step and the steps
    // its nextStep chain reaches), else of the first level of the kitchen the path names.
    std::map<int, const UDataLevel*> levelOfStep;
    for (const UDataLevel* r : DataManagerLevel::Instance().GetAllLevelData())
        for (int step = r->guideStep, guard = 0; step > 0 && guard < 100 && !levelOfStep.count(step); ++guard) {
            levelOfStep[step] = r;
            const UDataGuide* row = DataManagerGuide::FindGuideDataByStep(step);
            step = row ? row->nextStep : 0;
        }
    std::map<const UDataLevel*, std::vector<const Path*>> byLevel;
    for (const Path& p : paths) {
        if (p.path.rfind("_NormalRoot/GameUI/", 0) != 0) continue;
        const UDataLevel* level = levelOfStep.count(p.step) ? levelOfStep[p.step] : nullptr;
        const std::string kitchen = Between(p.path, "/LevelParent/", '/');
        for (const UDataLevel* r : DataManagerLevel::Instance().GetAllLevelData())
            if (!level && !r->isAcLevel && !r->specialLevel && (kitchen.empty() || r->levelPrefab == kitchen)) level = r;
        ASSERT_NE(level, nullptr) << p.path;
        byLevel[level].push_back(&p);
    }
    for (auto& [level, rows] : byLevel) {
        SCOPED_TRACE("level " + std::to_string(level->level));
        ChapterDataManager::Instance().SetChapter(level->chapter);
        LevelInfoManager::Instance().curLevelId = level->level;
        GameUI::Show();
        h.Frames(2);
        for (const Path* p : rows) Check(*p);
        checked += int(rows.size());
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frames(2);
    }
    // The map, with the chapter of the map the row names.
    for (int chapter : {1, 2}) {
        ChapterDataManager::Instance().SetChapter(chapter);
        MenuUI::Show();
        h.Frames(2);
        const std::string map = "Map" + std::to_string(chapter);
        checked += CheckWhere([&](const std::string& path) {
            if (path.rfind("_NormalRoot/MenuUI/", 0) != 0) return false;
            const std::string named = Between(path, "/Content/", '/');
            return named.empty() ? chapter == 1 : named == map;
        });
        UPanelManager::Instance()->HidePanel(MenuUI::C_NAME, true);
        h.Frames(2);
    }
    // The upgrade screen on the section of the station whose card the row names.
    for (int section : {1, 2}) {
        ChapterDataManager::Instance().SetChapter(section);
        LevelUI::Show(section, nullptr);
        h.Frames(2);
        checked += CheckWhere([&](const std::string& path) {
            if (path.rfind("_NormalRoot/LevelUI/", 0) != 0) return false;
            const UDataStuff* stuff = StuffDataManager::Instance().GetStuff(std::atoi(Between(path, "/Content/", '/').c_str()));
            return stuff && stuff->section == section;
        });
        UPanelManager::Instance()->HidePanel(LevelUI::C_NAME, true);
        h.Frames(2);
    }
    // The idle screen, its shops made.
    UPanelManager::Instance()->OpenPanel(AutoModeUI::C_NAME);
    h.Frames(2);
    checked += CheckWhere([](const std::string& path) { return path.rfind("_NormalRoot/AutoModeUI/", 0) == 0; });
    UPanelManager::Instance()->HidePanel(AutoModeUI::C_NAME);
    h.Frames(2);
    // The pre-level window.
    ChapterDataManager::Instance().SetChapter(1);
    LevelInfoUI::Show(1, false);
    h.Frames(2);
    checked += CheckWhere([](const std::string& path) { return path.rfind("_PopupRoot/LevelInfoUI/", 0) == 0; });

    EXPECT_EQ(checked, int(paths.size())) << "a path into a panel this test does not open";
    for (const std::string& a : awaiting) std::cout << "awaiting its panel: " << a << "\n";
    RecordProperty("awaiting", int(awaiting.size()));
}

}  // namespace
