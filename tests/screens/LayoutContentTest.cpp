// The content the hand-written layouts and the screens' code name: every text key in both
// language files, every sprite, prefab and animator file, every button's handler registered on
// its component, the sounds the kit and the boot play; and the boot's test values left neutral.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/DataManagerFood.h"
#include "data/DataManagerShop.h"
#include "data/UDataAuto.h"
#include "data/UDataStage.h"
#include "data/UDataItem.h"
#include "data/UDataTask.h"
#include "data/UDataUIBuild.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Resources.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UDataSoundProp.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Takes what stands before the first "=" on each line as the key, so the text after it may contain
// "=" itself. Lines without one are skipped. A file that cannot be opened gives an empty set, and
// every key asked for is then reported as lacking.
std::set<std::string> LanguageKeys(const std::string& code) {
    std::ifstream in(engine::Resources::Root() / "Language" / (code + ".txt"));
    std::set<std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find('='); eq != std::string::npos) keys.insert(line.substr(0, eq));
    return keys;
}

bool ResourceExists(const std::string& name) { return engine::Resources::Exists(name); }

// Collects problems instead of asserting on the spot, so that one run lists them all. Text keys
// are only gathered here, because they must be compared with both language files once the keys
// named in code have been added.
struct Walk {
    std::vector<std::string> faults;
    std::set<std::string> keys;

    // Goes down the tree and extends the path on the way, so a fault reads as the layout's file
    // followed by the names of the nested children. The node must be a JSON object, since value()
    // throws on other types.
    void Node(const json& n, const std::string& where) {
        // The contains() test has to come first: reading a missing key from a const json is
        // undefined.
        if (n.contains("prefab") && !ResourceExists(n["prefab"].get<std::string>()))
            faults.push_back(where + ": prefab " + n["prefab"].get<std::string>());
        for (const json& c : n.value("components", json::array())) {
            const std::string type = c.value("type", "");
            if (!engine::TypeRegistry::Find(type)) faults.push_back(where + ": unknown component " + type);
            // A sprite that is present but not a string, such as null, names no picture and is
            // passed over.
            if (type == "Image" && c.contains("sprite") && c["sprite"].is_string() &&
                !ResourceExists(c["sprite"].get<std::string>()))
                faults.push_back(where + ": sprite " + c["sprite"].get<std::string>());
            // An item without a key adds an empty one, which then turns up in the report as
            // lacking.
            if (type == "ULanguageItem") keys.insert(c.value("key", ""));
            if (type == "Animator" && c.contains("controller") && !ResourceExists(c.value("controller", "")))
                faults.push_back(where + ": animator " + c.value("controller", ""));
            if (type == "Button")
                for (const char* event : {"onClick", "onPointerDown", "onPointerUp"})
                    for (const json& call : c.value(event, json::array())) {
                        // Handlers are named by text, so a renamed component or method would not
                        // stop the build; looking both up in the registry finds it here. The null
                        // test must stay in front of FindMethod.
                        const engine::TypeInfo* ti = engine::TypeRegistry::Find(call.value("component", ""));
                        if (!ti || !ti->FindMethod(call.value("method", "")))
                            faults.push_back(where + ": button calls " + call.value("component", "") + "." +
                                             call.value("method", ""));
                    }
        }
        for (const json& child : n.value("children", json::array())) Node(child, where + "/" + child.value("name", "?"));
    }
};

// Works in two stages: the layouts are walked first, then names that appear only in code or in the
// data tables are added by hand or from the rows. A new key or sprite used from code has to be
// added here, as the walk cannot see it.
TEST(LayoutContentTest, EveryKeySpriteAndPrefabTheLayoutsNameResolves) {
    engine::testkit::Harness h;
    Walk walk;
    const fs::path root = engine::Resources::Root() / "UIPrefabs";
    int layouts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Files directly inside a folder called Anim are not layouts and are left out.
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "Anim") continue;
        std::ifstream in(entry.path());
        // With exceptions switched off a malformed file gives a discarded value, so the assertion
        // can name the file instead of the test ending in a parse exception.
        json layout = json::parse(in, nullptr, false);
        ASSERT_FALSE(layout.is_discarded()) << entry.path();
        walk.Node(layout, fs::relative(entry.path(), root).string());
        ++layouts;
    }
    // Guards against a pass that means nothing: with a wrong root or an empty folder there would
    // be no faults either.
    EXPECT_GT(layouts, 20);
    // texts, sprites and sounds the kit and the screens name in code
    for (const char* key : {"Hint", "OK", "Free", "diamond", "coin", "congratulation", "beinlinefor", "about", "help",
                            "uicode_writecode", "ActivityNotOpen", "BuySuccess", "PayFailStr", "itemnotenought",
                            "VideoPlayReach", "VideoplayFail", "shop_tab_diamond", "shop_tab_item", "shop_tab_power"})
        walk.keys.insert(key);
    // Ten keys, from gift_title_20001 to gift_title_20010, both ends included.
    for (int gift = 20001; gift <= 20010; ++gift) walk.keys.insert("gift_title_" + std::to_string(gift));
    // texts the economy's windows name in code
    for (const char* key : {"buypowerui_power", "levelUpLock", "levelgift_progress", "menuui_powertips", "shopIcon_own",
                            "shopicon_diamond", "shopicon_coin", "NoADSStr", "taskaleadyend", "getaward", "getawardready"})
        walk.keys.insert(key);
    // the upgrade screen, the rescue offer (its rows' titles), the item purchase and the recipe
    // book (its dishes' names and descriptions)
    for (const char* key : {"LevelUpSuccess", "StuffIcon_max", "StuffIcon_free", "upgradeui_coin_des", "upgradeui_money_des",
                            "levelup_lv", "lvOpen", "supplementpower", "helppasslevel", "watchvideogetitem", "foodDiffuse",
                            "foodStick", "npcanger", "npcLeave", "ComingSoon"})
        walk.keys.insert(key);
    DataManager::Init();
    // Bare names: the LoadSprite folder is put in front only when they are checked below, so an
    // entry must not carry it.
    std::vector<std::string> sprites = {"yinyue", "yinyue2", "Img_energy", "endlessicon", "ac_lvUnLock", "ac_lvlock",
                                        "lock_bag", "StuffLockBtn", "Btn_ready_01", "Btn_ready_04", "Img_ad_video",
                                        "book_unlock"};
    for (UDataStage* stage : UDataManager::Find<UDataStage>("", "")) {
        sprites.push_back(stage->Icon);
        walk.keys.insert(stage->name);
    }
    for (UDataFood* dish : DataManagerFood::Instance().GetAllDisPlayFoodData()) {
        walk.keys.insert(dish->name);
        walk.keys.insert(dish->foodDescribe);
    }
    // the idle screen's: its shops' and decor's names and pictures, its texts, road and track looks
    for (UDataAuto* shop : UDataManager::Find<UDataAuto>("", "")) {
        // The shop's name serves both as text key and, after "Img_", as picture name, so renaming
        // a shop in the table needs a matching change in both places.
        walk.keys.insert(shop->name);
        sprites.push_back("Img_" + shop->name);
    }
    for (UDataUIBuild* decor : UDataManager::Find<UDataUIBuild>("", "")) walk.keys.insert(decor->name);
    for (const char* key : {"SecondBenefit", "AutoLevelTip1", "AutoLevelTip2", "AutoBuff", "AutoBuffAllBenefit",
                            "AutoBuffLevelCost", "Upgrade", "DeLockUI_unlock", "AutoSpeedHint1", "AutoSpeedHint2",
                            "AutoSpeedHint3", "levelUpTip", "chapterLevelOpen"})
        walk.keys.insert(key);
    // Gives Img_road_01 to Img_road_05; the fixed zero suits one-digit levels only.
    for (int lv = 1; lv <= 5; ++lv) sprites.push_back("Img_road_0" + std::to_string(lv));
    for (const char* sprite : {"pathWay1", "pathWay2", "Btn_ready_05"}) sprites.push_back(sprite);
    // Keys have to be complete by this point, since one inserted after this loop would not be
    // compared. Sprites may still be added, as their check comes later.
    for (const char* code : {"en", "zh_Hans"}) {
        const std::set<std::string> have = LanguageKeys(code);
        for (const std::string& key : walk.keys)
            if (!have.count(key)) walk.faults.push_back(std::string(code) + " lacks " + key);
    }
    for (UDataItem* item : UDataManager::Find<UDataItem>("", "")) sprites.push_back(item->icon);
    for (UDataTask* task : UDataManager::Find<UDataTask>("", "")) sprites.push_back(task->taskIcon);
    // the gift window's pictures by language, named by its layout's lists
    std::ifstream gifts(engine::Resources::Root() / "UIPrefabs" / "TimeGiftWindows.json");
    for (const json& c : json::parse(gifts)["components"])
        for (const char* list : {"DiaBgStrList", "CoinBgStrList", "CoinBgStrList2"})
            for (const json& name : c.value(list, json::array())) sprites.push_back(name.get<std::string>());
    for (const std::string& s : sprites)
        if (!ResourceExists("LoadSprite/" + s)) walk.faults.push_back("sprite " + s);
    for (const char* sound : {"UI弹出音效", "菜单背景音乐"})
        if (UDataManager::Find<UDataSoundProp>(UDataBase::name_名称, sound).empty())
            walk.faults.push_back(std::string("sound ") + sound);
    // All faults are joined into one message, one per line, so a single failed run shows the whole
    // list.
    std::ostringstream report;
    for (const std::string& f : walk.faults) report << f << "\n";
    EXPECT_TRUE(walk.faults.empty()) << report.str();
}

TEST(LayoutContentTest, TheBootStartsFromNeutralTestValues) {
    engine::testkit::Harness h;
    std::ifstream in(engine::Resources::Root() / "UIPrefabs" / "LoadingGameUI.json");
    json layout = json::parse(in);
    // Points into the parsed layout, which therefore has to stay alive until the last check.
    const json* panel = nullptr;
    for (const json& c : layout["components"])
        if (c.value("type", "") == "LoadingGameUI") panel = &c;
    ASSERT_NE(panel, nullptr);
    // The fallbacks here and below differ from the expected values on purpose, so that a field
    // missing from the layout fails instead of passing as neutral.
    EXPECT_EQ(panel->value("guideStep", -1), 0);
    EXPECT_EQ(panel->value("chapterOpen", "x"), "");
    EXPECT_EQ(panel->value("openBirthLevel", -1), 0);
    EXPECT_EQ(panel->value("isLog", true), false);
    // the boot scene places that layout as it is
    std::ifstream scene(engine::Resources::Root() / "Scenes" / "Boot.json");
    const std::string text((std::istreambuf_iterator<char>(scene)), std::istreambuf_iterator<char>());
    // The quotes are part of the search, so a longer resource name that merely contains this one
    // does not count.
    EXPECT_NE(text.find("\"UIPrefabs/LoadingGameUI\""), std::string::npos);
    // The scene is searched as plain text, so an override of one of these fields is found at
    // whatever depth it stands.
    for (const char* value : {"guideStep", "chapterOpen", "openBirthLevel"}) EXPECT_EQ(text.find(value), std::string::npos);
}

// The prefabs each description places, by resource name ("UIPrefabs/MenuUI").
using Placements = std::map<std::string, std::set<std::string>>;

// Adds the prefabs named anywhere in the tree to the caller's set; one placed several times counts
// once. A value that is not an object, including the result of a failed parse, adds nothing.
void CollectPlacements(const json& n, std::set<std::string>& out) {
    if (!n.is_object()) return;
    if (n.contains("prefab") && n["prefab"].is_string()) out.insert(n["prefab"].get<std::string>());
    for (const json& child : n.value("children", json::array())) CollectPlacements(child, out);
}

// Each circle of descriptions placing one another, as "A -> B -> A".
std::vector<std::string> PlacementCircles(const Placements& places) {
    // A depth-first walk: path is the chain of descriptions open at the moment, and done holds
    // those already entered, so each is explored once and the walk ends even when there are
    // circles.
    std::vector<std::string> circles, path;
    std::set<std::string> done;
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        // Has to come before the test of done, because a name on the open path is already in done
        // and the circle would be missed. With the path Map1, MenuUI and the next name Map1, this
        // gives "Map1 -> MenuUI -> Map1".
        if (auto open = std::find(path.begin(), path.end(), name); open != path.end()) {
            std::string circle;
            // Starts at the first place of the repeated name, so descriptions that only lead into
            // the circle are left out.
            for (auto it = open; it != path.end(); ++it) circle += *it + " -> ";
            circles.push_back(circle + name);
            return;
        }
        if (!done.insert(name).second) return;
        path.push_back(name);
        // A placed name without a description of its own in the map leads no further.
        if (auto it = places.find(name); it != places.end())
            for (const std::string& next : it->second) visit(next);
        // Without this a description placed by two others side by side would be taken for a
        // circle.
        path.pop_back();
    };
    // The map is sorted, so circles come out in a fixed order and tests can compare the whole
    // list.
    for (const auto& [name, placed] : places) visit(name);
    return circles;
}

TEST(LayoutContentTest, NoLayoutPlacesItself) {
    // The check itself, on a layout placing itself and two placing each other.
    const Placements circles = {{"UIScene", {"UIScene"}}, {"Map1", {"MenuUI"}}, {"MenuUI", {"Top", "Map1"}}, {"Top", {}}};
    // MenuUI is not reported a second time as a start of its own, since the walk from Map1 has
    // already been through it; Top is placed but leads nowhere.
    EXPECT_EQ(PlacementCircles(circles), (std::vector<std::string>{"Map1 -> MenuUI -> Map1", "UIScene -> UIScene"}));

    engine::testkit::Harness h;
    Placements places;
    for (const char* folder : {"UIPrefabs", "NPC"}) {
        const fs::path root = engine::Resources::Root();
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            json layout = json::parse(in, nullptr, false);
            fs::path name = fs::relative(entry.path(), root);
            // The key must have the same form as the names in "prefab": relative to the resource
            // root, without extension and with forward slashes on every platform. Indexing creates
            // the entry even when nothing is placed, so the count below is the number of files
            // read.
            CollectPlacements(layout, places[name.replace_extension().generic_string()]);
        }
    }
    EXPECT_GT(places.size(), 20u);
    // Compared with an empty list rather than tested for emptiness, so a failure prints the
    // circles themselves.
    EXPECT_EQ(PlacementCircles(places), std::vector<std::string>{});
}

}  // namespace
