/*
 * Runs the activity map from one progress value: _OnEnable reads the index of the last passed
 * level, and the nodes, marker, boxes, scroll position and taps are derived from it. _Awake must
 * come first, since it loads the level and reward rows and builds the node and icon lists that the
 * refreshes walk. While the map is enabled, a DataManager listener redraws the diamond count and
 * the boxes. A tap on a box either previews its content for a short time or claims it, and the
 * claim's award display is handed the callback that starts the cookie flight and the bar's fill.
 * Callbacks that can outlive the panel hold a Ref and check it before use.
 */
#include "screens/BirthActivityUI.h"

#include <algorithm>
#include <string>

#include "data/ACChapterDataManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/DataManagerShop.h"
#include "data/EnumManager.h"
#include "data/GameCommonLogicMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/motion/UiTweens.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPanelManager.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/BackKey.h"
#include "kit/ItemIcon.h"
#include "kit/OpenPanel.h"
#include "kit/TipsUIManager.h"
#include "screens/ACEggWindows.h"
#include "screens/ActivityIntroduceWindows.h"
#include "screens/ActivityLevelWindows.h"
#include "screens/MenuUI.h"

// A stage box in a layout: {"RewardObj": path, "boxLight": path, "boxImg": path, "rewardItemPar": path}.
template <>
struct engine::FieldTraits<UIClassManager::ACBirthRewardUI> {
    using Box = UIClassManager::ACBirthRewardUI;
    // Reads a box from layout JSON. An absent key leaves its reference as it was and is no error;
    // a key that fails to read makes the result false, yet the later keys are still read because
    // Read stands before "&& ok". rewardIconList has no key, since InitRewardBox fills it at run
    // time. This specialization has to stand before the registration at the end that uses the
    // type.
    static bool Read(const Json& j, Box& out, ReadContext& ctx) {
        if (!j.is_object()) return false;
        bool ok = true;
        auto field = [&](const char* key, auto& ref) {
            if (j.contains(key)) ok = FieldTraits<std::decay_t<decltype(ref)>>::Read(j[key], ref, ctx) && ok;
        };
        field("RewardObj", out.RewardObj);
        field("boxLight", out.boxLight);
        field("boxImg", out.boxImg);
        field("rewardItemPar", out.rewardItemPar);
        return ok;
    }
    // Passes each reference through the copy map instead of assigning it directly. The icon list
    // is emptied first so that old entries do not remain, and keeps its order because
    // InitRewardBox pairs icons with rewards by position. A reference added to the struct needs a
    // line here and in Read.
    static void Copy(const Box& s, Box& d, const CopyMap& m) {
        d.RewardObj = m.Map(s.RewardObj.get());
        d.boxLight = m.Map(s.boxLight.get());
        d.boxImg = m.Map(s.boxImg.get());
        d.rewardItemPar = m.Map(s.rewardItemPar.get());
        d.rewardIconList.clear();
        for (const auto& icon : s.rewardIconList) d.rewardIconList.push_back(m.Map(icon.get()));
    }
};

namespace {

// For example, 7 passed levels give 7 * 75 / 1860, about 0.28 of the range.
constexpr float kScrollStep = 75.f / 1860.f;  // one level along the map, of the scroll range
constexpr int kLevelsPerStage = 5;
constexpr float kScrollMin = -0.015f, kScrollMax = 1.015f;  // how far the view may go past its ends
const engine::Color kPreviewNumber{112.f / 255.f, 49.f / 255.f, 8.f / 255.f, 1.f};

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Null when the box has no image or the image's object has no Animator; ShowRewardBox then skips
// the animation.
engine::Animator* BoxAnimator(const UIClassManager::ACBirthRewardUI& box) {
    return box.boxImg ? box.boxImg->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

std::string CookieText(int count) { return std::to_string(count) + "/" + std::to_string(BirthActivityUI::kEggCookies); }

}  // namespace

// The rules window opens after the map so that it lies over it, and opens even if the map could
// not. lastChapterID is set after the panel opens, so code run during opening must not count on
// it; ClickBack is its reader.
void BirthActivityUI::Show(int lastChapter) {
    ChapterDataManager::Instance().SetChapter(kChapterID);
    BirthActivityUI* ui = OpenPanel<BirthActivityUI>(C_NAME);
    OpenPanel<ActivityIntroduceWindows>(ActivityIntroduceWindows::C_NAME);
    if (ui) ui->lastChapterID = lastChapter;
}

// ---------------------------------------------------------------------------------------------
// Creation

void BirthActivityUI::_Awake() {
    SetBackKey(this, &BirthActivityUI::ClickBack);
    // On this screen rate the parent of the node holder is stretched to 1.34 times its height; the
    // width stays.
    if (GameCommonLogicMgr::GetSceneRate() == EnumManager::SceneRate::Scene43 && levelPar && levelPar->parent())
        levelPar->parent()->SetLocalScale({1, 1.34f, 1});
    // A zero scrollListener_ means that no listener is attached, which keeps a second one from
    // being added and tells OnDestroy whether there is one to remove.
    if (s_rect && !scrollListener_) {
        engine::Ref<BirthActivityUI> self = this;
        scrollListener_ = s_rect->onValueChanged.AddListener([self](engine::Vector2 p) {
            if (BirthActivityUI* ui = self.get(); engine::IsAlive(ui)) ui->OnScrollChanged(p);
        });
    }
    // The rows are loaded before the two Init calls: InitLevelChild hides nodes by the number of
    // levels, and InitRewardBox makes icons from birthRwardList. Without a reward list
    // birthRwardList stays as it is, and boxes beyond its size get no icons.
    baseActivityLevelData = DataManagerLevel::Instance().FindAllChapterLevel(kChapterID);
    if (const auto* rewards = ACChapterDataManager::Instance().GetSaveRewardList(kChapterID)) birthRwardList = *rewards;
    InitLevelChild();
    InitRewardBox();
    ShowEgg();
}

void BirthActivityUI::InitLevelChild() {
    levelChildComList.clear();
    engine::Ref<BirthActivityUI> self = this;
    for (size_t i = 0; i < levelChildList.size(); ++i) {
        UIClassManager::ActivityLevelUI node;
        node.levelTra = levelChildList[i];
        engine::Transform* tr = levelChildList[i].get();
        if (!tr) {
            engine::Debug::LogError("BirthActivityUI: no level node " + std::to_string(i));
            // An empty entry is kept so that levelChildComList[i] still belongs to
            // levelChildList[i]; ShowLevelState skips it because it has no icon.
            levelChildComList.push_back(node);
            continue;
        }
        node.levelIcon = TavroMonoUtil::Find<engine::Image>(tr, "Level/LevelIcon");
        node.levelName = TavroMonoUtil::Find<engine::Text>(tr, "Level/numBG/Text");
        if (auto* btn = TavroMonoUtil::Find<engine::Button>(tr, "Level")) {
            node.levelBtn = btn->gameObject();
            // Captured by value, so each button keeps its own node index after the loop has moved
            // on.
            const int index = int(i);
            btn->onClick.AddListener([self, index] {
                if (BirthActivityUI* ui = self.get(); engine::IsAlive(ui)) ui->ClickLevelBtn(index);
            });
        } else {
            engine::Debug::LogError("BirthActivityUI: level node " + std::to_string(i) + " has no button");
        }
        // Nodes without a level row are hidden: with 20 nodes and 12 rows, nodes 12 to 19
        // disappear. Labels count from 1, so node 0 reads "1".
        tr->gameObject()->SetActive(i < baseActivityLevelData.size());
        if (node.levelName) node.levelName->text = std::to_string(i + 1);
        levelChildComList.push_back(node);
    }
}

void BirthActivityUI::InitRewardBox() {
    engine::GameObject* prefab = nullptr;
    for (size_t s = 0; s < saveRewardUIList.size() && s < birthRwardList.size(); ++s) {
        UIClassManager::ACBirthRewardUI& box = saveRewardUIList[s];
        // A claimed box has no preview to show any more, so no icons are made for it.
        if (ACChapterDataManager::IsGetBirthReward(int(s)) || !box.rewardItemPar) continue;
        // The prefab is loaded at the first box that needs it and reused for the rest. If it
        // cannot be loaded, no other box could be filled either, so the whole method ends.
        if (!prefab && !(prefab = engine::Assets::Load(kBoxIconPrefab))) {
            engine::Debug::LogError(std::string("BirthActivityUI: no box icon layout ") + kBoxIconPrefab);
            return;
        }
        for (size_t k = 0; k < birthRwardList[s].size(); ++k) {
            engine::GameObject* icon = engine::Instantiate(prefab, box.rewardItemPar.get());
            icon->transform()->SetLocalScale({1, 1, 1});
        }
        box.rewardIconList.clear();
        // Collects from the holder rather than from the new objects, so icons already in the
        // layout are included. The argument true takes in inactive ones too, as the preview may be
        // hidden at this point.
        for (ItemIcon* icon : box.rewardItemPar->gameObject()->GetComponentsInChildren<ItemIcon>(true))
            box.rewardIconList.push_back(icon);
        // Icon k shows reward k; the loop stops at the shorter of the two lists, so surplus icons
        // are left unset.
        for (size_t k = 0; k < box.rewardIconList.size() && k < birthRwardList[s].size(); ++k) {
            const ACBirthRewadData& entry = birthRwardList[s][k];
            box.rewardIconList[k]->FlushItemIcon(DataManagerShop::GetItemDataById(entry.acRewardID), entry.acRewardCount);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Each showing

void BirthActivityUI::_OnEnable() {
    engine::Ref<BirthActivityUI> self = this;
    // Registered under this panel as key, which _OnDisable uses to remove it. The callback ignores
    // which item changed and redraws both the diamonds and the boxes.
    DataManager::addListener(this, [self](int) {
        if (BirthActivityUI* ui = self.get(); engine::IsAlive(ui)) {
            ui->ShowCurrencyUI();
            ui->ShowRewardBox();
        }
    });
    // Progress is read anew at each showing and before the refreshes below, which all work from
    // these fields. curPassLevel is the number of passed levels and also the index of the next
    // node: index 2 means 3 levels passed and node 3 next. With index -1 nothing is passed and
    // node 0 is next.
    curPassIndex = ACChapterDataManager::GetPassLevelIndex(kChapterID, false);
    curPassLevel = curPassIndex + 1;
    mapPos = float(curPassLevel) * kScrollStep;
    ShowLevelState();
    ShowCurrencyUI();
    ShowRewardBox();
    ShowEggProgress(float(DataManager::getCount(int(EnumManager::ItemID::饼干))) / float(kEggCookies));
    ScrollTo(mapPos);
}

void BirthActivityUI::Start() {
    // The scroll view knows its content's size only after the first layout pass.
    ScrollTo(mapPos);
}

void BirthActivityUI::_OnDisable() {
    // A hidden map gets no count changes; _OnEnable redraws everything and registers again.
    DataManager::removeListener(this);
    // A preview still open when the map hides would never close (its wait stops with the map), and
    // its box would ignore every later tap: it closes now.
    for (size_t s = 0; s < saveRewardUIList.size() && s < isShowBox.size(); ++s) {
        if (!isShowBox[s]) continue;
        isShowBox[s] = false;
        if (engine::GameObject* preview = saveRewardUIList[s].RewardObj.get()) {
            // The fades and the scaling are stopped along with the preview, since tweens left
            // running could still change it when it is opened again. The number texts have their
            // own fades and are stopped one by one.
            for (engine::Image* img : preview->GetComponentsInChildren<engine::Image>(true)) engine::Tweens::Kill(img);
            for (auto& icon : saveRewardUIList[s].rewardIconList)
                if (icon && icon->numTxt) engine::Tweens::Kill(icon->numTxt.get());
            engine::Tweens::Kill(preview->transform());
            preview->SetActive(false);
        }
    }
}

// Drops the listeners held outside the panel. The DataManager one is removed here as well as in
// _OnDisable, so that destruction does not depend on the panel having been disabled first.
void BirthActivityUI::OnDestroy() {
    if (s_rect && scrollListener_) s_rect->onValueChanged.RemoveListener(scrollListener_);
    scrollListener_ = 0;
    DataManager::removeListener(this);
}

void BirthActivityUI::ShowLevelState() {
    // Keeps the first node ungreyed even if curPassLevel is negative.
    const int open = std::max(curPassLevel, 0);
    for (size_t i = 0; i < levelChildComList.size(); ++i) {
        engine::Image* icon = levelChildComList[i].levelIcon.get();
        if (!icon) continue;
        // Example with curPassIndex 2: nodes 0 to 2 get "ac_lvlock" and later ones "ac_lvUnLock".
        // Grey starts after the next node, so node 3 keeps its colour and nodes 4 and up are grey.
        LoadSpriteManager::LoadSpriteByName(icon, curPassIndex < int(i) ? "ac_lvUnLock" : "ac_lvlock", false);
        LoadSpriteManager::ChangeSpriteGray(icon, open < int(i), false);
    }
    if (!curLevelTopEff) return;
    // With every node passed, curPassLevel equals the list size and would index past its end
    // below, so the marker is hidden and the method stops.
    const bool show = curPassLevel < int(levelChildList.size());
    curLevelTopEff->gameObject()->SetActive(show);
    if (!show) return;
    if (engine::Transform* node = levelChildList[std::max(curPassLevel, 0)].get()) {
        curLevelTopEff->SetParent(node, false);
        curLevelTopEff->SetLocalPosition({0, 0, -10});
    }
}

void BirthActivityUI::ShowCurrencyUI() {
    if (showDiaCountUI) showDiaCountUI->text = std::to_string(DataManager::getCount(int(EnumManager::ItemID::钻石)));
}

void BirthActivityUI::ShowEgg() { SetActive(eggObj.get(), !ACChapterDataManager::IsGetEgg()); }

void BirthActivityUI::ShowRewardBox() {
    // isShowBox has the same four entries as saveRewardNumList, so this bound covers both arrays.
    for (size_t s = 0; s < saveRewardUIList.size() && s < saveRewardNumList.size(); ++s) {
        const UIClassManager::ACBirthRewardUI& box = saveRewardUIList[s];
        const bool claimed = ACChapterDataManager::IsGetBirthReward(int(s));
        // Box 0 is due from 5 passed levels, box 1 from 10 and so on. The same thresholds stand in
        // saveRewardNumList, which ClickRewardBox uses, so both must change together or a box
        // would shake without being claimable.
        const bool due = !claimed && curPassLevel >= kLevelsPerStage * int(s + 1);
        // Writes the current preview state back, so a refresh caused by a count change does not
        // close a preview that is open.
        SetActive(box.RewardObj.get(), isShowBox[s]);
        SetActive(box.boxLight.get(), due);
        // Acts only when the state changes; a refresh with the same state leaves a running
        // animation alone.
        if (engine::Animator* anim = BoxAnimator(box); anim && anim->enabled() != due) {
            if (!due && anim->controller()) {
                // back to the first pose before it stops, so a box that stops shaking stands still
                const std::string state = anim->GetCurrentAnimatorStateInfo(0).name;
                if (!state.empty()) anim->Play(state, 0, 0);
            }
            anim->SetEnabled(due);
        }
        if (box.boxImg) LoadSpriteManager::LoadSpriteByName(box.boxImg.get(), claimed ? "GIFTBOXOpen" : "GIFTBOXClose", false);
    }
}

void BirthActivityUI::ShowEggProgress(float fill) {
    if (eggSliderImg) eggSliderImg->fillAmount = fill;
    // The text is worked out from fill so that it counts along while the bar moves: 0.37 gives
    // "37/100". Rounding keeps a float that lies just under a whole count from showing one cookie
    // too few.
    if (eggProText) eggProText->text = CookieText(int(std::lround(fill * float(kEggCookies))));
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void BirthActivityUI::OnScrollChanged(engine::Vector2 position) {
    if (!s_rect) return;
    // Allows a small overshoot of 0.015 at both ends. The position is written only when it was out
    // of bounds, so a callback caused by this write finds it in range and goes no further.
    const float x = std::clamp(position.x, kScrollMin, kScrollMax);
    if (x != position.x) s_rect->SetHorizontalNormalizedPosition(x);
}

void BirthActivityUI::ScrollTo(float position) {
    if (s_rect) s_rect->SetHorizontalNormalizedPosition(position);
}

void BirthActivityUI::MoveMapPos() {
    // Levels count up to the last box's threshold of 20, or fewer if the activity has fewer rows.
    const int rows = int(std::min<size_t>(baseActivityLevelData.size(), saveRewardNumList.back()));
    if (curPassLevel >= rows) {
        // Scrolls to the end of a stage: a result of 2 from GetMaxBirthReward gives (2 * 5 + 5)
        // steps, about 0.60 of the range. No level is opened in this case.
        mapPos = float(ACChapterDataManager::GetMaxBirthReward() * kLevelsPerStage + kLevelsPerStage) * kScrollStep;
        ScrollTo(mapPos);
        return;
    }
    mapPos = float(curPassLevel) * kScrollStep;
    ScrollTo(mapPos);
    // Goes through the tap handler, so the same range and unlock checks apply. With 7 levels
    // passed it opens node 7, which is labelled 8.
    ClickLevelBtn(std::max(curPassLevel, 0));
}

// ---------------------------------------------------------------------------------------------
// Taps

void BirthActivityUI::ClickLevelBtn(int index) {
    if (index < 0 || index >= int(baseActivityLevelData.size())) {
        engine::Debug::LogWarning("BirthActivityUI: no activity level at node " + std::to_string(index));
        return;
    }
    // With nothing passed only node 0 opens; otherwise the passed nodes and the next one do.
    const bool open = curPassIndex >= 0 ? index <= curPassLevel : index == 0;
    if (open) ActivityLevelWindows::Show(baseActivityLevelData[index], index + 1);
    else TipsUIManager::Instance().ShowTips("itemopenlevel", {UFormatArg(index)});
}

void BirthActivityUI::ClickRewardBox(int index) {
    if (index < 0 || index >= int(saveRewardUIList.size()) || index >= int(saveRewardNumList.size())) return;
    if (ACChapterDataManager::IsGetBirthReward(index)) {
        TipsUIManager::Instance().ShowTips("AwardGetAlready");
        return;
    }
    UIClassManager::ACBirthRewardUI& box = saveRewardUIList[index];
    if (curPassLevel < saveRewardNumList[index]) {
        // A preview that is already open ignores taps until HideBoxPreview or _OnDisable clears
        // the flag; otherwise a second coroutine would be started for the same box.
        if (isShowBox[index] || !box.RewardObj) return;
        // The last preview faded its images and numbers to transparent white, so their colours are
        // restored before it is shown again. The numbers have a brown of their own, not white.
        for (engine::Image* img : box.RewardObj->GetComponentsInChildren<engine::Image>(true)) img->color = {1, 1, 1, 1};
        for (auto& icon : box.rewardIconList)
            if (icon && icon->numTxt) icon->numTxt->color = kPreviewNumber;
        isShowBox[index] = true;
        box.RewardObj->SetActive(true);
        engine::Transform* preview = box.RewardObj->transform();
        // Starts at zero so that the tween makes the preview pop up, bouncing at the end of its
        // half second.
        preview->SetLocalScale({0, 0, 0});
        engine::Tweens::DoScale(preview, engine::Vector3{1, 1, 0}, 0.5f).SetEase(engine::Ease::OutBounce);
        StartCoroutine(HideBoxPreview(index));
        return;
    }
    // Reached when the box is unclaimed and its threshold is met. The claim is made before the
    // rewards are added, because the count listener redraws the boxes from the claim state.
    ACChapterDataManager::GetBirthReward(index);
    std::string text;
    if (size_t(index) < birthRwardList.size())
        for (const ACBirthRewadData& entry : birthRwardList[index]) {
            DataManager::addCount(entry.acRewardID, entry.acRewardCount);
            if (!text.empty()) text += ";";
            // Builds the award list as id_count pairs joined by semicolons, such as "1_20;24_5".
            text += std::to_string(entry.acRewardID) + "_" + std::to_string(entry.acRewardCount);
        }
    engine::Ref<BirthActivityUI> self = this;
    AwardDisPlayUI::Show(text, 1, nullptr, [self] {
        if (BirthActivityUI* ui = self.get(); engine::IsAlive(ui)) ui->ShowEggSlider();
    }, true);
}

// Waits two seconds, then fades the preview out over half a second. The panel's flag stays set for
// that whole time, so ClickRewardBox does not reopen the box during the fade.
engine::Routine BirthActivityUI::HideBoxPreview(int index) {
    co_await engine::WaitForSeconds{2.f};
    UIClassManager::ACBirthRewardUI& box = saveRewardUIList[index];
    engine::Ref<engine::GameObject> preview = box.RewardObj;
    if (!preview) co_return;
    const engine::Color clear{1, 1, 1, 0};
    engine::Ref<BirthActivityUI> self = this;
    bool first = true;
    for (engine::Image* img : preview->GetComponentsInChildren<engine::Image>(true)) {
        engine::Tween fade = engine::UiTweens::DoColor(img, clear, 0.5f);
        // All images fade for the same time, so one completion is enough to hide the preview and
        // clear the flag.
        if (first)
            fade.OnComplete([self, preview, index] {
                if (preview) preview->SetActive(false);
                if (BirthActivityUI* ui = self.get(); engine::IsAlive(ui)) ui->isShowBox[index] = false;
            });
        first = false;
    }
    for (auto& icon : box.rewardIconList)
        if (icon && icon->numTxt) engine::UiTweens::DoColor(icon->numTxt.get(), clear, 0.5f);
}

void BirthActivityUI::ShowEggSlider() {
    engine::GameObject* prefab = engine::Assets::Load(kCookiePrefab);
    if (!prefab || !eggSliderImg) {
        engine::Debug::LogError(std::string("BirthActivityUI: no cookie flight: ") + (prefab ? "no cookie bar" : kCookiePrefab));
        return;
    }
    // Reset for each flight; the first cookie to arrive sets it again and starts the fill, and the
    // other nine just vanish.
    cookieFillStarted_ = false;
    const engine::Vector3 target = eggSliderImg->transform()->position();
    engine::Ref<BirthActivityUI> self = this;
    for (int k = 0; k < 10; ++k) {
        engine::GameObject* cookie = engine::Instantiate(prefab, transform());
        // Each cookie starts at a random spot up to 50 units from the panel's origin and leaves up
        // to 0.2 seconds late, so they do not fly as one.
        cookie->transform()->SetLocalPosition({engine::Random::Range(-50.f, 50.f), engine::Random::Range(-50.f, 50.f), 0});
        cookie->transform()->SetLocalScale({1, 1, 1});
        engine::Ref<engine::GameObject> flying = cookie;
        engine::Tweens::DoMove(cookie->transform(), target, eggSliderTime)
            .SetDelay(engine::Random::Range(0.f, 0.2f))
            .SetEase(engine::Ease::InBack)
            .OnComplete([self, flying] {
                if (flying) engine::Object::Destroy(flying.get());
                BirthActivityUI* ui = self.get();
                if (!ui || !engine::IsAlive(ui) || ui->cookieFillStarted_ || !ui->eggSliderImg) return;
                ui->cookieFillStarted_ = true;
                engine::Ref<engine::Image> bar = ui->eggSliderImg;
                // The count is read on arrival, so it includes cookies added after the flight
                // began. The bar moves from its present fill, not from zero.
                const float fill = float(DataManager::getCount(int(EnumManager::ItemID::饼干))) / float(kEggCookies);
                engine::Tweens::To<float>([bar] { return bar ? bar->fillAmount : 0.f; },
                                          [self](float v) {
                                              if (BirthActivityUI* u = self.get(); engine::IsAlive(u)) u->ShowEggProgress(v);
                                          },
                                          fill, ui->eggSliderTime)
                    .SetTarget(ui);
            });
    }
}

void BirthActivityUI::ClickBack() {
    HidePanelSelf(false);
    // The chapter is set before the menu opens, so that the menu does not start with the activity
    // as the current chapter.
    ChapterDataManager::Instance().SetChapter(ACChapterDataManager::GetLastInAcChapterID(lastChapterID));
    MenuUI::Show();
}

void BirthActivityUI::ClickOpenEggView() { OpenPanel<ACEggWindows>(ACEggWindows::C_NAME); }

void BirthActivityUI::ClickOpenInduce() { OpenPanel<ActivityIntroduceWindows>(ActivityIntroduceWindows::C_NAME); }

// The strings are the names under which fields and methods are found, so renaming a member here
// must keep its string in step with the layouts. levelChildComList is absent because
// InitLevelChild builds it at run time.
ENGINE_REGISTER(BirthActivityUI, UVisualPanel) {
    type.Field("levelPar", &BirthActivityUI::levelPar);
    type.Field("showDiaCountUI", &BirthActivityUI::showDiaCountUI);
    type.Field("eggSliderImg", &BirthActivityUI::eggSliderImg);
    type.Field("eggProText", &BirthActivityUI::eggProText);
    type.Field("s_rect", &BirthActivityUI::s_rect);
    type.Field("curLevelTopEff", &BirthActivityUI::curLevelTopEff);
    type.Field("eggObj", &BirthActivityUI::eggObj);
    type.Field("levelChildList", &BirthActivityUI::levelChildList);
    type.Field("saveRewardUIList", &BirthActivityUI::saveRewardUIList);
    type.Field("eggSliderTime", &BirthActivityUI::eggSliderTime);
    type.Method("ClickLevelBtn", &BirthActivityUI::ClickLevelBtn);
    type.Method("ClickRewardBox", &BirthActivityUI::ClickRewardBox);
    type.Method("ClickBack", &BirthActivityUI::ClickBack);
    type.Method("ClickOpenEggView", &BirthActivityUI::ClickOpenEggView);
    type.Method("ClickOpenInduce", &BirthActivityUI::ClickOpenInduce);
}
