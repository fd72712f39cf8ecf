/*
 * Runs the chapter map: it builds the path of level nodes, answers taps on them, opens key-locked
 * sections and moves between chapters. InitLevelInfo is the centre: it reads the chapter's rows
 * and stars, dresses one node per row and leaves behind levelDataList, levelStars_, levelTran,
 * curLevelTran and nextSectionList, which the scrolling, tapping and unlocking code reads.
 * curChapterId must therefore be set before it runs, and CheckUI, which scrolls and places the
 * effect, comes after it. Taps end in OnMapLevelClick, also those made by the code after a scroll.
 */
#include "screens/MenuUI.h"

#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/GameCommonLogicMgr.h"
#include "data/LevelDataSup.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefManager.h"
#include "data/ServerDataManager.h"
#include "data/UDataFormat.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/motion/Tweens.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/SoundManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPanelManager.h"
#include "kit/TipsUIManager.h"
#include "level/LevelInfoManager.h"
#include "screens/ChapterUIManager.h"
#include "screens/DeLockUI.h"
#include "screens/FindLevelUI.h"
#include "screens/LevelInfoUI.h"
#include "screens/GuideDataManager.h"
#include "screens/LoginUI.h"
#include "screens/NoticeGuide.h"

namespace {

// Both overloads skip null, since nodes looked up by path may be absent from a map's prefab.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetActive(engine::Transform* tr, bool on) {
    if (tr) tr->gameObject()->SetActive(on);
}

int Stars(const UDataLevel* row) { return LevelDataSup::GetPassLevelStar(row); }
int Keys(const UDataLevel* row) { return LevelInfoManager::Instance().CalculateSectionLevelKey(row); }
// Holds a level id, not a section number: OnLockClick saves the level whose gate was opened with
// keys. 0 means that none was opened yet.
int OpenSection() { return PlayerPrefManager::Instance().GetPlayerprefIntVal(MenuUI::IsOpenSection, 0); }
// Each chapter keeps its own record of drawn special levels, so a change of chapter does not
// overwrite another's.
std::string SpecialKey(int chapter) { return MenuUI::SpecialLevelList + std::to_string(chapter); }

}  // namespace

void MenuUI::Show() {
    if (auto* mgr = UPanelManager::Instance()) mgr->OpenPanel(C_NAME);
}

// ---------------------------------------------------------------------------------------------
// Creation and first frame

void MenuUI::_Awake() { InitUI(); }

// Finds the chapter first, because InitLevelInfo picks the map, rows and stars by curChapterId.
void MenuUI::InitUI() {
    SoundManager::Instance().PlayBgSound("菜单背景音乐");
    SetActive(maskObj.get(), false);
    SetActive(effectParentTran.get(), false);
    curChapterId = ChapterDataManager::Instance().CalculateCurChapterId();
    InitLevelInfo();
    SetBackKey();
    InitRouteButtons();
    // The ad waits until the guide is past step 24; the banner below is requested at any step.
    if (PlayerDataManager::GetGuideStep() > 24) SDKManager::Instance().PlayADV(EnumManager::VideoType::关卡界面, nullptr, nullptr);
    SDKManager::Instance().ShowBanner(EnumManager::VideoType::关卡界面Banner, nullptr);
}

// Holds a Ref instead of this, so a back key pressed after the panel is gone does nothing.
// _OnDisable clears it and ShowUI sets it again.
void MenuUI::SetBackKey() {
    engine::Ref<MenuUI> self = this;
    SetSpecialBackFunction([self] {
        if (MenuUI* m = self.get(); engine::IsAlive(m)) m->OnBackLodingUI();
    });
}

void MenuUI::_OnEnable() { ShowUI(); }

void MenuUI::ListenToScroll() {
    // A handle other than 0 means the listener is already in place, so a second call adds none.
    // _OnDisable removes it and puts the handle back to 0.
    if (s_rect && !scrollListener_) {
        engine::Ref<MenuUI> self = this;
        scrollListener_ = s_rect->onValueChanged.AddListener([self](engine::Vector2 p) {
            if (MenuUI* m = self.get(); engine::IsAlive(m)) m->OnScrollRectChanged(p);
        });
    }
}

// Undoes what ShowUI registered: the purchase listener, the scroll listener and the back key.
// Anything new that ShowUI registers needs its counterpart here.
void MenuUI::_OnDisable() {
    DataManager::removeListener(this, &MenuUI::OnBuyItemBack);
    if (s_rect && scrollListener_) s_rect->onValueChanged.RemoveListener(scrollListener_);
    scrollListener_ = 0;
    SetSpecialBackFunction(nullptr);
}

void MenuUI::Update() {
    ShowCutTime();
    WatchOfferPicture();
}

void MenuUI::Start() { CheckUI(); }

// Needs a finished InitLevelInfo: it reads curLevelTran for the effect and levelTran for the
// scroll. It runs on the first frame and again after a change of chapter.
void MenuUI::CheckUI() {
    InitEffect();
    int index = CalculateLevelIndex(Passed());
    // Indices 0 to 6 leave the view where it is; from 7 on it jumps to the last passed level. A
    // passed level not found in the list gives index 0 and so no jump.
    if (index > 6 && levelTran && index < levelTran->childCount() && s_rect)
        s_rect->SetHorizontalNormalizedPosition(NormalisedX(levelTran->GetChild(index)->position().x));
    OnChapterStoryEnd();
}

// Starts the guide for this screen if its conditions hold, then shows notice 32 once: the flag
// must be unset, no other notice open and the highest passed level above 9. Setting the flag also
// lets BounceGiftUI start offering gifts.
void MenuUI::OnChapterStoryEnd() {
    GuideDataManager::Instance().CheckCurUIGuide(C_NAME, int(EnumManager::UIConditionType::LevelType));
    if (!GuideDataManager::Instance().IsGudeiAuto(1) && !NoticeGuide::IsShown() &&
        ChapterDataManager::GetMaxPassLevelID() > 9) {
        NoticeGuide::Show(32, nullptr);
        GuideDataManager::Instance().SetGuideAuto(1);
    }
}

// A level number, not a count within the chapter: it is looked up as a level id, and the next
// playable level is this plus one.
int MenuUI::Passed() const { return ChapterDataManager::GetChapterLevel(curChapterId); }

// Hangs the effect under the node InitLevelInfo chose as the current level. With no such node, for
// example when its gate still lacks keys, the effect is hidden.
void MenuUI::InitEffect() {
    if (!levelOpenEffObj) return;
    if (curLevelTran) {
        levelOpenEffObj->transform()->SetParent(curLevelTran.get(), false);
        levelOpenEffObj->transform()->SetLocalPosition({0, 0, 0});
        levelOpenEffObj->SetActive(true);
    } else {
        levelOpenEffObj->SetActive(false);
    }
}

// Prepares the chosen map for scrolling: its scale, its two end markers and the width of the
// scroll content.
void MenuUI::InitLevelBgData(engine::Transform* map) {
    if (!map) return;
    // A 4:3 screen stretches the map to its designed height where the UI's reference space is
    // shorter than that (matching the width: 1920 / 1440, about 1.34); a canvas that keeps the
    // whole reference height on every screen needs no stretch, and a stretch would only distort.
    if (GameCommonLogicMgr::GetSceneRate() == EnumManager::SceneRate::Scene43) {
        constexpr float kDesignHeight = 1920;
        const float height = engine::CanvasScaler::ReferenceSize().y;
        // A reference height of 1440 gives 1920 / 1440, about 1.33; 1920 or more gives 1, and so
        // does a height of 0, which must not be divided by.
        map->SetLocalScale({1, height > 0 && height < kDesignHeight ? kDesignHeight / height : 1.f, 1});
    }
    // NormalisedX measures between these two markers. If one is missing it returns 0, so jumps go
    // to the start of the map.
    mapStartView = TavroMonoUtil::FindChild(map, "Bg/startView");
    mapEndView = TavroMonoUtil::FindChild(map, "Bg/endView");
    if (!mapStartView || !mapEndView) TavroLog::Error("地图缺少滚动标记：", map->gameObject()->name());
    // The scroll content spans the map shown.
    auto* content = s_rect ? s_rect->content.get() : nullptr;
    auto* own = dynamic_cast<engine::RectTransform*>(map);
    // Only the width follows the map; the content keeps its own height.
    if (content && own) content->SetSizeDelta({own->sizeDelta().x, content->sizeDelta().y});
}

// The chapter's stars as GameCommonLogicMgr::CalculateChapterStarNum counts them, from the stars
// the path read when that was in this frame (one opening reads each level's once).
int MenuUI::ChapterStars(int chapter) const {
    // The kept stars serve only for the same chapter, in the same frame and with one entry per
    // row; otherwise they could be out of date, and the count is made anew.
    if (chapter != curChapterId || levelStarsFrame_ != engine::Time::FrameCount() || levelStars_.size() != levelDataList.size())
        return GameCommonLogicMgr::CalculateChapterStarNum(chapter);
    long long stars = 0;
    for (size_t i = 0; i < levelDataList.size(); ++i)
        if (!levelDataList[i]->specialLevel) stars += levelStars_[i];
    // Summed in a wider type and then held within int, so a huge total cannot wrap to a negative
    // one.
    return engine::Mathf::SaturateToInt(stars);
}

// The result serves both as an index into levelDataList and as a child index under levelTran,
// since node i shows row i.
int MenuUI::FindLevelIndex(int level) const {
    for (size_t i = 0; i < levelDataList.size(); ++i)
        if (levelDataList[i]->level == level) return int(i);
    return -1;
}

// An unknown level, such as 0 before anything is passed, falls back to the first node.
int MenuUI::CalculateLevelIndex(int level) const { return std::max(0, FindLevelIndex(level)); }

// ---------------------------------------------------------------------------------------------
// The path

void MenuUI::InitLevelInfo() {
    lvObjDic.clear();
    levelTranList.clear();
    nextSectionList.clear();
    curLevelTran = nullptr;
    levelDataList = DataManagerLevel::Instance().FindAllChapterLevel(curChapterId);
    levelStars_.clear();  // each level's stars read once for the whole path
    for (const UDataLevel* L : levelDataList) levelStars_.push_back(Stars(L));
    // Marks the frame of this reading, so ChapterStars can tell whether the values are still
    // fresh.
    levelStarsFrame_ = engine::Time::FrameCount();

    engine::Transform* map = nullptr;
    if (mapParent) {
        for (int i = 0; i < mapParent->childCount(); ++i) {
            // Maps are children in chapter order counted from 0, so chapter 3 shows child 2 and
            // the others are switched off.
            bool mine = i == curChapterId - 1;
            mapParent->GetChild(i)->gameObject()->SetActive(mine);
            if (mine) map = mapParent->GetChild(i);
        }
    }
    if (!map) {
        TavroLog::Error("查找不到章节数值：", curChapterId);
        // Keeps CheckUI and SetSViewMove from scrolling along the path of an earlier chapter.
        levelTran = nullptr;
        return;
    }
    InitLevelBgData(map);

    const int passed = Passed();
    const int open = OpenSection();
    DataManagerLevel& levels = DataManagerLevel::Instance();
    int S = 1;
    // S is the last open section. A gate opened with keys decides it first, otherwise the section
    // of the last passed level, and 1 if no row is found. If the saved level lies in section 3,
    // sections 1 to 3 show in full and section 4 shows only its gate.
    if (open >= 1) {
        if (const UDataLevel* r = levels.GetLevelDataByLevelId(open)) S = r->section;
    } else if (const UDataLevel* r = levels.GetLevelDataByLevelId(passed)) {
        S = r->section;
    }
    const int next = passed + 1;
    levelTran = TavroMonoUtil::FindChild(map, "Level");
    if (!levelTran) {
        TavroLog::Error("地图缺少关卡节点：", map->gameObject()->name());
        return;
    }

    // Each section's keys read once for the whole path.
    std::map<int, int> keysBySection;
    auto keys = [&](const UDataLevel* L) {
        // try_emplace reports whether the section is new, so the keys are counted at its first
        // level and reused for its others.
        auto [it, added] = keysBySection.try_emplace(L->section);
        if (added) it->second = Keys(L);
        return it->second;
    };
    // The four pictures of a level's icon by its stars, each looked up once for the whole path.
    static const char* kStarred[] = {"Img_map_01", "Btn_map_01", "Btn_map_02", "Btn_map_03"};
    std::shared_ptr<engine::Sprite> starred[4];
    // Tried and found are kept apart, so a missing picture is looked up and logged once, not again
    // for each level that wants it.
    bool starredTried[4] = {}, starredFound[4] = {};
    for (int i = 0; i < levelTran->childCount(); ++i) {
        engine::Transform* node = levelTran->GetChild(i);
        engine::GameObject* go = node->gameObject();
        // Nodes and rows are paired by order; a node beyond the last row has nothing to show or
        // open.
        if (i >= int(levelDataList.size())) {
            go->SetActive(false);
            TavroLog::Error("章节的关卡数值与Prefab不一致");
            continue;
        }
        const UDataLevel* L = levelDataList[i];
        const int c = levelStars_[size_t(i)];
        lvObjDic[go] = L->level;

        engine::Transform* key = TavroMonoUtil::FindChild(node, "Key");
        // The key shows where one can still be won: the level gives a key, is within reach, and
        // has fewer stars than the key needs. With keyStar 2, a level at 1 star shows it and one
        // at 2 stars does not.
        SetActive(key, c >= 0 && L->keyStar >= 1 && c < L->keyStar && L->level <= next);
        // Of the section after S only levels that ask for keys are visible, which makes them the
        // gate. Special levels get their own rule further down, which overrides this one.
        go->SetActive(L->section <= S || (L->section == S + 1 && L->keyDelockCnt > 0));

        engine::Transform* stars = TavroMonoUtil::FindChild(node, "Level/stars");
        engine::Transform* sectionOpen = TavroMonoUtil::FindChild(node, "SectionOpen");
        SetActive(sectionOpen, false);
        // The gate is drawn until the saved level id reaches this level. For 5 keys out of 8 it
        // reads "5/8" and the slider stands at 0.625.
        if (L->section == S + 1 && L->keyDelockCnt > 0 && open < L->level) {
            const int k = keys(L);
            SetActive(sectionOpen, true);
            if (auto* num = TavroMonoUtil::Find<engine::Text>(node, "SectionOpen/KeyNum"))
                num->text = std::to_string(k) + "/" + std::to_string(L->keyDelockCnt);
            if (auto* slider = TavroMonoUtil::Find<engine::Image>(node, "SectionOpen/slider"))
                slider->fillAmount = std::clamp(float(k) / float(L->keyDelockCnt), 0.f, 1.f);
            // The gate takes the place of the key and the stars, overriding what was just set for
            // the key.
            SetActive(key, false);
            SetActive(stars, false);
        } else {
            SetActive(stars, true);
        }
        // Collects the section's nodes, hidden ones too: ShowDelockLevel reveals them one by one,
        // and OnMapLevelClick offers an unlock only if there are some.
        if (L->section == S + 1) nextSectionList.push_back(node);

        auto* numText = TavroMonoUtil::Find<engine::Text>(node, "Level/numBG/Text");
        if (numText) numText->text = std::to_string(L->level);
        if (auto* btn = TavroMonoUtil::Find<engine::Button>(node, "Level")) {
            // The nodes are wired again at each rebuild; without this, one tap would run the
            // handler several times.
            btn->onClick.RemoveAllListeners();
            engine::Ref<MenuUI> self = this;
            engine::Ref<engine::GameObject> target = go;
            btn->onClick.AddListener([self, target] {
                if (MenuUI* m = self.get(); engine::IsAlive(m) && target) m->OnMapLevelClick(target.get());
            });
        }

        auto* icon = TavroMonoUtil::Find<engine::Image>(node, "Level/LevelIcon");
        if (icon) {
            // Held to 0 to 3, because it indexes the four pictures and a star count may lie
            // outside; a negative one gets the picture for no stars.
            const int shown = std::clamp(c, 0, 3);
            if (!starredTried[shown]) {
                starredTried[shown] = true;
                starredFound[shown] = LoadSpriteManager::LoadSprite(kStarred[shown], starred[shown]);  // logged when missing
            }
            // If the picture was not found, the icon keeps the one it has.
            if (starredFound[shown]) icon->sprite = starred[shown];
            // With 12 passed, level 13 is in colour and level 14 onwards is gray.
            LoadSpriteManager::ChangeSpriteGray(icon, L->level > next, false);
        }
        // The current level is the one after the last passed, unless it is special or its gate
        // still lacks keys. curLevelTran then stays null and the effect has no place.
        if (L->level == next && !L->specialLevel && (L->keyDelockCnt < 1 || keys(L) >= L->keyDelockCnt))
            curLevelTran = node;

        // Star k is gray while fewer than k were won: with 2 stars, star1 and star2 are in colour
        // and star3 is gray.
        if (stars)
            for (int k = 1; k <= stars->childCount(); ++k)
                if (auto* star = TavroMonoUtil::Find<engine::Image>(stars, "star" + std::to_string(k)))
                    LoadSpriteManager::ChangeSpriteGray(star, c < k, false);

        // A special level opens by its endless row's openCondition, not by section or level order.
        // This block must follow the general code, because it overrides the visibility, the gray
        // and the number set above.
        if (L->specialLevel) {
            const UDataEndLessLevel* endless = levels.GetEndLessData(L->level);
            if (!endless) {
                // Without its endless row the level cannot be entered: its node stays hidden.
                TavroLog::Error("无尽关卡数值配置失败：", L->level);
                go->SetActive(false);
                continue;
            }
            bool shown = passed >= endless->openCondition;
            go->SetActive(shown);
            // Takes back the gray that a level number beyond the next one brought.
            if (shown && icon) LoadSpriteManager::ChangeSpriteGray(icon, false, false);
            std::string name = LocalizationManager::Instance().GetLocalizationText(endless->name);
            if (numText) numText->text = name;
            if (endLessNameTxt) endLessNameTxt->text = name;
        }
    }
    SetActive(levelOpenEffObj.get(), false);
    // Must follow the loop: it uses the rows, stars and nodes gathered there and puts its own icon
    // over the star picture.
    CalculateSpecialLevel(passed);
    ShowLevelGift();
}

// Only a saved 1 hides the gift; with nothing saved the default 0 shows it.
void MenuUI::ShowLevelGift() {
    SetActive(levelEnergyGift.get(), PlayerPrefManager::Instance().GetPlayerprefIntVal(GetLevelGift, 0) != 1);
}

// Chooses one or two fully starred levels of the chapter to be played again as special ones. The
// choice is saved, so the same levels come back at each rebuild, and new ones are drawn only when
// fewer are saved than the progress calls for.
void MenuUI::CalculateSpecialLevel(int curPassLv) {
    specialLevelList.clear();
    const int min = ChapterDataManager::GetChapterMinLevel(curChapterId);
    // Progress counted from the chapter's first level: with a first level of 41 and 50 passed, p
    // is 9.
    const int p = curPassLv - min;
    // The list was emptied above, so below this threshold no level is treated as special.
    if (p < openSpecialLevel) return;

    PlayerPrefManager& prefs = PlayerPrefManager::Instance();
    const std::string key = SpecialKey(curChapterId);
    // The record reads level;variant, joined by '|': "12;0|27;2" gives levels 12 and 27. Only the
    // level is needed here; the variant stays in the text as saved.
    std::string text = prefs.GetPlayerprefStringVal(key, "");
    for (std::string_view entry : UDataFormat::Split(text, '|')) {
        if (entry.empty()) continue;
        int id = 0;
        if (UDataFormat::TryInt(entry.substr(0, entry.find(';')), id)) specialLevelList.push_back(id);
        else TavroLog::Error("特殊关卡记录无法读取：", std::string(entry));
    }

    std::vector<const UDataLevel*> candidates;
    for (size_t i = 0; i < levelDataList.size(); ++i) {
        const UDataLevel* L = levelDataList[i];
        const int stars = i < levelStars_.size() ? levelStars_[i] : Stars(L);
        // Eligible are levels from the chapter's first up to the last passed one, with exactly 3
        // stars and not already chosen.
        if (L->level >= min && L->level <= min + p && stars == 3 &&
            std::find(specialLevelList.begin(), specialLevelList.end(), L->level) == specialLevelList.end())
            candidates.push_back(L);
    }
    // At p 39 one level is wanted, at p 40 two. A level saved earlier counts towards the target,
    // so only the second is drawn then.
    const size_t target = p >= 40 ? 2 : 1;
    bool changed = false;
    // Drawn without putting back: the choice ends when the candidates run out.
    while (specialLevelList.size() < target && !candidates.empty()) {
        size_t pick = size_t(engine::Random::Range(0, int(candidates.size())));
        const UDataLevel* L = candidates[pick];
        // Removed so that the same level cannot be drawn twice.
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
        specialLevelList.push_back(L->level);
        std::string variants = ServerDataManager::LevelText(L, EnumManager::eServerDataType::levelCondition);
        // At least 1, so that a level without condition variants still gives the draw below a
        // range to choose from.
        int count = std::max<int>(1, int(UDataFormat::Split(variants, ';').size()));
        int index = engine::Random::Range(0, count);
        // Appended to the old text, so earlier choices keep their variants.
        text += (text.empty() ? "" : "|") + std::to_string(L->level) + ";" + std::to_string(index);
        changed = true;
    }
    // Written only after a draw; a rebuild that finds enough saved levels leaves the record alone.
    if (changed) prefs.SavePlayerprefStringVal(key, text);

    for (size_t i = 0; i < specialLevelList.size(); ++i) {
        // A saved level may no longer be in the chapter's rows or have a node; it is logged and
        // the others are still marked.
        int index = FindLevelIndex(specialLevelList[i]);
        if (index < 0 || !levelTran || index >= levelTran->childCount()) {
            TavroLog::Error("关卡位置查找失败：", int(i));
            continue;
        }
        engine::Transform* node = levelTran->GetChild(index);
        if (auto* icon = TavroMonoUtil::Find<engine::Image>(node, "Level/LevelIcon")) {
            LoadSpriteManager::LoadSpriteByName(icon, "ui_specialLevel", false);
            icon->SetNativeSize();
        }
        if (node->childCount() > 2) {
            engine::Transform* holder = node->GetChild(2);
            // Rebuilds meet the same nodes again, so the coin is added only to an empty holder;
            // otherwise copies would pile up.
            if (holder->childCount() == 0)
                if (engine::GameObject* coin = engine::Assets::Load("UI/menu_SpecialCoin")) {
                    engine::Transform* copy = engine::Instantiate(coin, holder)->transform();
                    copy->SetLocalPosition({0, 0, 0});
                    copy->SetLocalScale({0.03f, 0.03f, 0.03f});
                }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Taps and answers

const UDataLevel* MenuUI::LevelOfNode(const engine::GameObject* node) const {
    auto it = lvObjDic.find(node);
    if (it == lvObjDic.end()) {
        TavroLog::Error("查找不到此对象的数据:", node ? node->name() : std::string("null"));
        return nullptr;
    }
    const UDataLevel* L = DataManagerLevel::Instance().GetLevelDataByLevelId(it->second);
    if (!L) TavroLog::Error("关卡数据查找不到：", it->second);
    return L;
}

// Sorts a tap in a fixed order: special rows go to the cooking game, fully starred levels lead to
// the search for unfinished ones, gated levels to the key dialogs, and the rest to the level's
// info panel. Taps made by SetSViewMove come through here too.
void MenuUI::OnMapLevelClick(engine::GameObject* node) {
    const UDataLevel* L = LevelOfNode(node);
    if (!L) return;
    if (L->specialLevel) {
        OnCookGameClick();
        return;
    }
    const int stars = Stars(L);
    bool listed = std::find(specialLevelList.begin(), specialLevelList.end(), L->level) != specialLevelList.end();
    // A level drawn by CalculateSpecialLevel has 3 stars as well, but must stay playable, so it
    // passes on to the info panel.
    if (stars >= 3 && !listed) {
        engine::Ref<MenuUI> self = this;
        FindLevelUI::Show([self](const UDataLevel* row) {
            if (MenuUI* m = self.get(); engine::IsAlive(m)) m->OnFindLevel(row);
        }, L);
        return;
    }
    // The gate still stands: the level asks for keys and no unlock has been saved for it or a
    // later level.
    if (stars < 3 && L->keyDelockCnt > 0 && OpenSection() < L->level) {
        const int k = Keys(L);
        std::string t = LocalizationManager::Instance().GetLocalizationText("delockui_keynum", k, L->keyDelockCnt);
        engine::Ref<MenuUI> self = this;
        // With too few keys the dialog leads to OnFindKeyClick, which looks for a level where one
        // can still be won.
        if (k < L->keyDelockCnt) {
            DeLockUI::Show(t, [self](const UDataLevel* row) {
                if (MenuUI* m = self.get(); engine::IsAlive(m)) m->OnFindKeyClick(row);
            }, L, false);
            return;
        }
        // With enough keys the unlock is offered only if the level is not yet passed and there is
        // a next section to reveal; otherwise the tap goes on to the info panel.
        if (!(Passed() >= L->level || nextSectionList.empty())) {
            DeLockUI::Show(t, [self](const UDataLevel* row) {
                if (MenuUI* m = self.get(); engine::IsAlive(m)) m->OnLockClick(row);
            }, L, true);
            return;
        }
    }
    OpenLevelInfoUI(L, L->level);
}

// Normal levels open up to one beyond the last passed: with 12 passed, 13 opens and 14 gives the
// tip. Special levels go by their endless row's openCondition, and one without a row stays shut.
void MenuUI::OpenLevelInfoUI(const UDataLevel* levelData, int levelId) {
    ChapterDataManager::Instance().SetCurLevelID(levelId);
    bool open = false;
    if (levelData && levelData->specialLevel) {
        const UDataEndLessLevel* endless = DataManagerLevel::Instance().GetEndLessData(levelData->level);
        open = endless && Passed() >= endless->openCondition;
    } else {
        open = Passed() + 1 >= levelId;
    }
    if (open) LevelInfoUI::Show(levelId, false);
    else TipsUIManager::Instance().ShowTips("LevelNoOpen");
}

// Starts the reveal and saves the opened gate. The reveal's pauses let the save happen before its
// closing rebuild, which reads the saved level to find the open sections.
void MenuUI::OnLockClick(const UDataLevel* levelData) {
    if (!levelData) return;
    StartCoroutine(ShowDelockLevel());
    PlayerPrefManager::Instance().SavePlayerprefIntVal(IsOpenSection, levelData->level);
}

engine::Routine MenuUI::ShowDelockLevel() {
    unlocking_ = true;
    // Works on a copy, because a rebuild during the pauses would empty and refill nextSectionList
    // under the loop.
    std::vector<engine::Ref<engine::Transform>> nodes = nextSectionList;
    for (auto& node : nodes) {
        // A node may be destroyed during an earlier pause; it is passed over.
        if (!node) continue;
        node->gameObject()->SetActive(true);
        // Grows to 1.3 in 0.15 s and shrinks to 0.8 in 0.05 s. Together that is the 0.2 s waited
        // below, so each node starts as the one before it ends.
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::DoScale(node.get(), 1.3f, 0.15f))
            .Append(engine::Tweens::DoScale(node.get(), 0.8f, 0.05f));
        co_await engine::WaitForSeconds{0.2f};
    }
    nextSectionList.clear();
    // Redraws the path with the section open: the gate goes, and the nodes get their normal look.
    InitLevelInfo();
    unlocking_ = false;
}

// The passed row is not used: the first level in path order with fewer than 3 stars is sought. If
// there is none, the index stays 0 and the view goes to the first node.
void MenuUI::OnFindLevel(const UDataLevel*) {
    int index = 0;
    for (size_t i = 0; i < levelDataList.size(); ++i)
        if (Stars(levelDataList[i]) < 3) {
            index = int(i);
            break;
        }
    SetSViewMove(index, false);
}

// The keys for a gate come from the section before it, so that section is searched for the first
// level whose key is still to be won.
void MenuUI::OnFindKeyClick(const UDataLevel* levelData) {
    if (!levelData) return;
    std::vector<UDataLevel*> section = DataManagerLevel::Instance().FindAllLevelDtaBySection(levelData->section - 1);
    if (section.empty()) {
        TavroLog::Error("当前区间关卡数值查找失败：", levelData->section - 1);
        return;
    }
    for (const UDataLevel* L : section) {
        // Skips levels of another chapter, levels that give no key, and levels whose key is
        // already won.
        if (L->chapter != levelData->chapter || L->keyStar <= 0 || Stars(L) >= L->keyStar) continue;
        // SetSViewMove wants a position along the chapter's path, not within the section, so the
        // level is looked up again in the chapter's own list.
        std::vector<UDataLevel*> chapter = DataManagerLevel::Instance().FindAllChapterLevel(levelData->chapter);
        int index = 0;
        for (size_t i = 0; i < chapter.size(); ++i)
            if (chapter[i]->level == L->level) index = int(i);
        SetSViewMove(index, true);
        return;
    }
    TavroLog::Error("关卡数值查找错误");
}

void MenuUI::EnterNextChapter() {
    ChapterDataManager& chapters = ChapterDataManager::Instance();
    const UDataChapter* cur = chapters.GetChapterDataById(curChapterId);
    if (!cur) {
        TavroLog::Error("章节数据为空:", curChapterId);
        return;
    }
    // The stars and the passed level are measured against the current chapter's row; the next row
    // only says whether that chapter is open at all.
    if (GameCommonLogicMgr::CalculateChapterStarNum(curChapterId) >= cur->starOpen && Passed() >= cur->levelOpen) {
        const UDataChapter* nextRow = chapters.GetChapterDataById(curChapterId + 1);
        if (nextRow && nextRow->chapterOpen) {
            // The order matters: the new chapter is stored, curChapterId follows, the path is
            // rebuilt, and only then do CheckUI and the top bar read what the rebuild left.
            chapters.SetChapter(curChapterId + 1);
            curChapterId = chapters.CalculateCurChapterId();
            InitLevelInfo();
            CheckUI();
            ShowChapterTopBar();
        } else {
            TipsUIManager::Instance().ShowTips("ComingSoon");
        }
        return;
    }
    TipsUIManager::Instance().ShowTips("ChapterNoOpen");
}

void MenuUI::OnChapterDeLockClick() {
    const UDataChapter* nextRow = ChapterDataManager::Instance().GetChapterDataById(curChapterId + 1);
    if (!nextRow || !nextRow->chapterOpen) {
        TipsUIManager::Instance().ShowTips("ComingSoon");
        return;
    }
    if (GameCommonLogicMgr::CalculateChapterStarNum(curChapterId) < nextRow->starOpen) return;
    TipsUIManager::Instance().ShowTips("lvOpen", {nextRow->levelOpen});
}

void MenuUI::OnCookGameClick() { ChapterUIManager::Instance().EnterCookGame(curChapterId, false); }

void MenuUI::OnBackLodingUI() {
    HidePanelSelf(true);
    // The banner was requested in InitUI and _OnDisable does not touch it, so leaving the map
    // hides it here.
    SDKManager::Instance().HideBanner();
    LoginUI::Show();
}

// ---------------------------------------------------------------------------------------------
// Scrolling

float MenuUI::NormalisedX(float x) const {
    if (!mapStartView || !mapEndView) return 0;
    float start = mapStartView->position().x, end = mapEndView->position().x;
    // Markers that lie on each other would mean a division by zero.
    if (std::fabs(end - start) < 1e-4f) return 0;
    return (x - start) / (end - start);
}

void MenuUI::OnScrollRectChanged(engine::Vector2 position) {
    if (!s_rect) return;
    // Allows a slight overshoot at each end: -0.1 is pulled back to -0.015, while 0.5 passes
    // unchanged.
    float x = std::clamp(position.x, -0.015f, 1.015f);
    // Written back only when it was changed, so a position already in range does not set the view
    // again from its own listener.
    if (x != position.x) s_rect->SetHorizontalNormalizedPosition(x);
}

void MenuUI::TapNode(engine::Transform* node) {
    if (node) OnMapLevelClick(node->gameObject());
}

// Glides the view to a node and then taps it for the player. With setRotate the node's key shakes
// first, to show where the missing key is won.
void MenuUI::SetSViewMove(int index, bool setRotate) {
    if (!levelTran || index < 0 || index >= levelTran->childCount()) {
        TavroLog::Error("关卡位置查找失败：", index);
        return;
    }
    // Tweens run on after this call, so the callbacks hold Refs and check them when they fire.
    engine::Ref<engine::Transform> node = levelTran->GetChild(index);
    // The first seven nodes count as the start of the map, matching the limit in CheckUI.
    float target = index < 7 ? 0 : NormalisedX(node->position().x);
    engine::Ref<MenuUI> self = this;
    auto arrive = [self, node, setRotate] {
        MenuUI* m = self.get();
        if (!engine::IsAlive(m) || !node) return;
        // If no shake is asked for, or the node has no key, the tap follows at once.
        engine::Transform* key = setRotate ? TavroMonoUtil::FindChild(node.get(), "Key") : nullptr;
        if (!key) {
            m->TapNode(node.get());
            return;
        }
        engine::Ref<engine::Transform> keyRef = key;
        // Ten swings of 0.05 s take half a second; the angle is then put back to 0 before the tap.
        engine::Tweens::DoLocalRotate(key, {0, 0, 45}, 0.05f)
            .SetLoops(10, engine::LoopType::Yoyo)
            .OnComplete([self, node, keyRef] {
                if (keyRef) keyRef->SetLocalEulerAngles({0, 0, 0});
                if (MenuUI* mm = self.get(); engine::IsAlive(mm) && node) mm->TapNode(node.get());
            });
    };
    // With no view to scroll, the arrival steps still run, so the tap is not lost.
    if (!s_rect) {
        arrive();
        return;
    }
    engine::Ref<engine::ScrollRect> view = s_rect;
    engine::Tweens::To<float>([view] { return view ? view->horizontalNormalizedPosition() : 0.f; },
                              [view](float v) {
                                  if (view) view->SetHorizontalNormalizedPosition(v);
                              },
                              target, setRotate ? 0.3f : 0.5f)
        .SetTarget(this)
        .OnComplete(arrive);
}

// Registers fields and methods under string names that are independent of the C++ ones: renaming a
// member does not change its string, and anything that refers to the string depends on its exact
// spelling.
ENGINE_REGISTER(MenuUI, UVisualPanel) {
    type.Field("chapterRedObj", &MenuUI::chapterRedObj);
    type.Field("endlessDotObj", &MenuUI::endlessDotObj);
    type.Field("endLessNameTxt", &MenuUI::endLessNameTxt);
    type.Field("goldTxt", &MenuUI::goldTxt);
    type.Field("diamondTxt", &MenuUI::diamondTxt);
    type.Field("s_rect", &MenuUI::s_rect);
    type.Field("powerTxt", &MenuUI::powerTxt);
    type.Field("downTimeTxt", &MenuUI::downTimeTxt);
    type.Field("bookRedDotObj", &MenuUI::bookRedDotObj);
    type.Field("taskRedDotObj", &MenuUI::taskRedDotObj);
    type.Field("starPosTran", &MenuUI::starPosTran);
    type.Field("maskObj", &MenuUI::maskObj);
    type.Field("effectParentTran", &MenuUI::effectParentTran);
    type.Field("levelOpenEffObj", &MenuUI::levelOpenEffObj);
    type.Field("watchVideoObj", &MenuUI::watchVideoObj);
    type.Field("endlessPowerObj", &MenuUI::endlessPowerObj);
    type.Field("goldImg", &MenuUI::goldImg);
    type.Field("timeGiftUI", &MenuUI::timeGiftUI);
    type.Field("timeGiftBtn", &MenuUI::timeGiftBtn);
    type.Field("serverGiftImg", &MenuUI::serverGiftImg);
    type.Field("serverGiftText", &MenuUI::serverGiftText);
    type.Field("totleStarNumTxt", &MenuUI::totleStarNumTxt);
    type.Field("sldVal", &MenuUI::sldVal);
    type.Field("starTran", &MenuUI::starTran);
    type.Field("endTran", &MenuUI::endTran);
    type.Field("boxParent", &MenuUI::boxParent);
    type.Field("lightParent", &MenuUI::lightParent);
    type.Field("chapterNameTxt", &MenuUI::chapterNameTxt);
    type.Field("mapParent", &MenuUI::mapParent);
    type.Field("levelEnergyGift", &MenuUI::levelEnergyGift);
    type.Field("openSpecialLevel", &MenuUI::openSpecialLevel);
    type.Field("birthOpneLevelNum", &MenuUI::birthOpneLevelNum);
    // These methods are registered by name as well, so one without a caller in the C++ code may
    // still be in use.
    type.Method("OnBackLodingUI", &MenuUI::OnBackLodingUI);
    type.Method("EnterNextChapter", &MenuUI::EnterNextChapter);
    type.Method("OnChapterDeLockClick", &MenuUI::OnChapterDeLockClick);
    type.Method("OnCookGameClick", &MenuUI::OnCookGameClick);
    type.Method("OnChapterUIClick", &MenuUI::OnChapterUIClick);
    type.Method("ClickAutoMode", &MenuUI::ClickAutoMode);
    type.Method("ClickBirthActivity", &MenuUI::ClickBirthActivity);
    type.Method("ClickShop", &MenuUI::ClickShop);
    type.Method("OnGoldBuyClick", &MenuUI::OnGoldBuyClick);
    type.Method("OnBuySuccess", &MenuUI::OnBuySuccess);
    type.Method("ClickTimeGift", &MenuUI::ClickTimeGift);
    type.Method("ClickForeverGift", &MenuUI::ClickForeverGift);
    type.Method("ClickDyGift", &MenuUI::ClickDyGift);
    type.Method("ClickLevelGift", &MenuUI::ClickLevelGift);
    type.Method("OnBuyPowerClick", &MenuUI::OnBuyPowerClick);
    type.Method("OnDailyTaskClick", &MenuUI::OnDailyTaskClick);
    type.Method("EnterAtlasUI", &MenuUI::EnterAtlasUI);
    type.Method("WatchVideoGetAward", &MenuUI::WatchVideoGetAward);
    type.Method("ClickLevelUp", &MenuUI::ClickLevelUp);
    type.Method("OnLevelUpClick", &MenuUI::OnLevelUpClick);
    type.Method("TestBtn", &MenuUI::TestBtn);
}
