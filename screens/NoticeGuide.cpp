/*
 * Walks the player through a chain of guide steps, each a UDataGuide row looked up by step number.
 * Show only stores the step; Update loads its row on a later frame, waits waitTime, and ShowGuide
 * lifts up to two scene objects under guideParent, placing finger, text and sounds. A tap on the
 * lifted button, or on the background for a text step, puts the objects back through ResetTran and
 * then lets GuideStepComplete end, pause or continue the chain. DataManagerGuide carries the
 * shared state: isInGuide, isCanClick and the row last published in guideData. A step that cannot
 * be shown ends through EndBroken.
 */
#include "screens/NoticeGuide.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/DataManagerGuide.h"
#include "data/EnumManager.h"
#include "data/UDataFormat.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/TapPoint.h"
#include "framework/LocalizationManager.h"
#include "framework/SoundManager.h"
#include "framework/TavroLog.h"
#include "framework/UPanelManager.h"
#include "kit/BackKey.h"
#include "screens/OptionalGuideUI.h"

namespace {
// Plain ints, so that they compare directly with the guideType and recordStep values of a row.
constexpr int kTextGuide = static_cast<int>(EnumManager::GuideType::TextGuide);
constexpr int kFoodRipe = static_cast<int>(EnumManager::GuideType::FoodRipe);
constexpr int kDoubleHit = static_cast<int>(EnumManager::GuideType::DoubleHit);
constexpr int kRecord = static_cast<int>(EnumManager::GuideRecordType::Record);
constexpr int kWin = static_cast<int>(EnumManager::GuideRecordType::Win);

engine::Vector3 ToVector(const std::array<int, 3>& v) { return {float(v[0]), float(v[1]), float(v[2])}; }

// Three integers joined by ';', else none.
std::optional<engine::Vector3> ReadVector(const std::string& text) {
    // "120;-40;0" gives (120, -40, 0); "120;-40" or a part that is not an integer gives none, and
    // ShowGuide then leaves the position as it was.
    std::vector<std::string_view> parts = UDataFormat::Split(text, ';');
    if (parts.size() != 3) return std::nullopt;
    std::array<int, 3> v{};
    for (int i = 0; i < 3; ++i)
        if (!UDataFormat::TryInt(parts[i], v[i])) return std::nullopt;
    return ToVector(v);
}

// Both overloads accept null, so a layout reference that is not set is skipped.
void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// The path is taken below startPath. A miss is logged and returned as null: a button step cannot
// go on without its first object, while a missing second one is simply not lifted.
engine::Transform* FindGuidePath(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(std::string(NoticeGuide::startPath) + path);
    if (!go) TavroLog::Error("路径查找失败：", std::string(NoticeGuide::startPath) + path);
    return go ? go->transform() : nullptr;
}
}  // namespace

// Starts a step or continues a chain. The visited steps survive only when the step is the one the
// last completed step named as next; any other start clears them, so the circle check never mixes
// two chains.
void NoticeGuide::Show(int step, std::function<void()> OnGuideEnd) {
    UPanelManager* mgr = UPanelManager::Instance();
    if (!mgr) return;
    mgr->OpenPanel(C_Name);
    engine::GameObject* go = mgr->GetPanel(C_Name);
    NoticeGuide* panel = go ? go->GetComponent<NoticeGuide>() : nullptr;
    if (!panel) return;
    if (step != panel->walkNext) panel->walkSteps.clear();
    panel->walkNext = 0;
    panel->curStep = step;
    panel->GuideEndFunc = std::move(OnGuideEnd);
    // With no row loaded, the next Update sees a new step and looks it up, even if the number is
    // the same as before.
    panel->guideStep = nullptr;
    panel->clickBtn = nullptr;
    panel->clickListener_ = 0;
    // A negative value keeps TextCountDown idle until a text step sets its own time; guideType
    // still holds the previous step's type here.
    panel->initTime = -1;
}

bool NoticeGuide::IsShow() {
    UPanelManager* mgr = UPanelManager::Instance();
    engine::GameObject* go = mgr ? mgr->GetPanel(C_Name) : nullptr;
    NoticeGuide* panel = go ? go->GetComponent<NoticeGuide>() : nullptr;
    // A panel that exists but is hidden or disabled counts as not shown.
    return panel && go->activeInHierarchy() && panel->enabled();
}

void NoticeGuide::_Awake() { SetBackKey(this, &NoticeGuide::OnESCClick); }

// Each opening starts with taps allowed and every pointer, text and effect hidden. emptyClick
// stays on until ShowGuide has something to show.
void NoticeGuide::_OnEnable() {
    DataManagerGuide::isCanClick = true;
    isCanClick = true;
    DataManagerGuide::isInGuide = true;
    SetActive(txtBgTran.get(), false);
    SetActive(fingerTran.get(), false);
    SetActive(tipsTxt.get(), false);
    SetActive(emptyClick.get(), true);
    SetActive(effectObj1.get(), false);
    SetActive(effectObj2.get(), false);
}

void NoticeGuide::Update() {
    if (curStep <= 0) return;
    // The screen that held a lifted object is gone (a level left mid-step): nothing to finish.
    if ((path1HadParent_ && !oldParentTran1) || (path2HadParent_ && !oldParentTran2)) {
        EndBroken("引导对象的界面已关闭");
        return;
    }
    TextCountDown(engine::Time::DeltaTime());
    // The row is already loaded, so the steps below run once per step and not once per frame.
    if (guideStep && guideStep->step == curStep) return;

    const UDataGuide* row = DataManagerGuide::FindGuideDataByStep(curStep);
    if (!row) {
        EndBroken("查找不到新手引导数据:" + std::to_string(curStep));
        return;
    }
    guideStep = row;
    SetActive(tipsTxt.get(), false);
    SetActive(emptyClick.get(), true);
    SetActive(effectObj1.get(), false);
    SetActive(effectObj2.get(), false);
    SetActive(foodParentTran.get(), false);
    if (row->waitTime <= 0) {
        ShowGuide(row);
        return;
    }
    SetActive(bgImg.get(), false);
    SetActive(txtBgTran.get(), false);
    SetActive(fingerTran.get(), false);
    engine::Tweens::DelayedCall(row->waitTime, [this, row] {
        // The panel may have been closed or moved to another step during the wait; comparing the
        // row stops a late call from showing an old step.
        if (guideStep == row && gameObject()->activeInHierarchy()) ShowGuide(row);
    }, this);
}

void NoticeGuide::ShowGuide(const UDataGuide* row) {
    SetActive(bgImg.get(), true);
    SetActive(emptyClick.get(), false);
    if (!row->guideAudio.empty()) SoundManager::Instance().PlayGuideSound(row->guideAudio);
    // A row that names no object shows nothing: the panel closes and the row is only published in
    // guideData.
    if (row->selectTran.empty()) {
        Close();
        DataManagerGuide::guideData = const_cast<UDataGuide*>(row);
        return;
    }
    const std::optional<engine::Vector3> describPos = ReadVector(row->describPos);
    guidePrefabTxt = nullptr;
    if (!row->foodStuff.empty() && foodParentTran) {
        SetActive(foodParentTran.get(), true);
        // The icon of an earlier step is removed first, so at most one hangs under foodParentTran.
        // Its "tips" text, if it has one, repeats the countdown text through SetTipsText.
        if (foodStuffObj) engine::Object::Destroy(foodStuffObj.get());
        foodStuffObj = nullptr;
        if (const engine::GameObject* prefab = engine::Assets::Load("UIPrefabs/GuideIcon/" + row->foodStuff)) {
            foodStuffObj = engine::Instantiate(prefab, foodParentTran.get());
            foodStuffObj->SetActive(true);
            if (engine::Transform* tips = foodStuffObj->transform()->Find("tips"))
                guidePrefabTxt = tips->gameObject()->GetComponent<engine::Text>();
        }
        if (describPos) foodParentTran->SetLocalPosition(*describPos);
    }
    const bool hasText = !row->describe.empty();
    if (hasText) {
        if (describeTxt) describeTxt->text = LocalizationManager::Instance().GetLocalizationText(row->describe);
        if (txtBgTran && describPos) txtBgTran->SetLocalPosition(*describPos);
    }
    SetActive(txtBgTran.get(), hasText);
    guideType = row->guideType;

    if (guideType != kTextGuide) {
        DataManagerGuide::guideData = const_cast<UDataGuide*>(row);
        SetPath1Tran(row);
        SetPath2Tran(row);
        if (!path1Tran) {
            EndBroken("路径查找失败");
            return;
        }
        // With a fly time the finger waits for the end of the drag demonstration, which places it
        // itself.
        if (row->flyTime <= 0) SetFingerPos(path1Tran->localPosition());
        // An empty clickBtn means the lifted object is the button itself; otherwise it is a child
        // path below that object.
        engine::Transform* btnTran = row->clickBtn.empty() ? path1Tran.get() : path1Tran->Find(row->clickBtn);
        engine::Button* btn = btnTran ? btnTran->gameObject()->GetComponent<engine::Button>() : nullptr;
        if (!btn) {
            TavroLog::Error("路径查找失败");
            EndBroken("路径查找失败");
            return;
        }
        clickBtn = btn;
        // The button belongs to another screen and can outlive this panel, so the listener holds a
        // Ref and checks it instead of using a bare this.
        clickListener_ = btn->onClick.AddListener([self = engine::Ref<NoticeGuide>(this)] {
            if (NoticeGuide* p = self.get(); engine::IsAlive(p)) p->clickEvent();
        });
        return;
    }

    // Text step. One that only becomes clickable at the end of a drag demonstration must have one.
    if (row->flyTime > 0 && !row->DragOffset()) {
        EndBroken("文字引导缺少拖动演示:" + std::to_string(row->step));
        return;
    }
    SetActive(tipsTxt.get(), true);
    SetFingerPos({0, 0, 0});
    SetPath1Tran(row);
    SetPath2Tran(row);
    // With textGuideWaitTime 3 the text shows 2, then 1, then 0, and the third second brings the
    // "clickbackContinue" text: the full wait is 3 seconds. Values below 1 would start negative
    // and never count.
    initTime = textGuideWaitTime - 1;
    delTime = 0;
    SetTipsText(LocalizationManager::Instance().GetLocalizationText("clickContinue", int(initTime)));
    // Must come after SetPath1Tran, which sets isCanClick to true at its start.
    isCanClick = false;
}

// Places the finger at point plus the row's finger offset: point (100, 50, 0) with offset (20,
// -30, 0) gives (120, 20, 0). A row without an offset hides the finger.
void NoticeGuide::SetFingerPos(engine::Vector3 point) {
    if (!fingerTran || !guideStep) return;
    std::optional<std::array<int, 3>> offset = guideStep->FingerOffset();
    fingerTran->gameObject()->SetActive(offset.has_value());
    if (offset) fingerTran->SetLocalPosition(point + ToVector(*offset));
}

// The point the finger indicates: its "Tip" child if there is one, else the finger object. None
// while the finger is not visible.
std::optional<engine::Vector2> NoticeGuide::FingerTip() const {
    engine::Transform* finger = fingerTran.get();
    if (!finger || !finger->gameObject()->activeInHierarchy()) return std::nullopt;
    engine::Transform* tip = finger->Find("Tip");
    return engine::TapPointOf(tip ? tip->gameObject() : finger->gameObject());
}

// Switches the button on the lifted object and the one at the row's clickBtn path, whichever
// exist. It needs both path1Tran and guideStep, so callers must run it before clearing either.
void NoticeGuide::SetButtonsEnabled(bool enabled) {
    if (!path1Tran || !guideStep) return;
    if (auto* own = path1Tran->gameObject()->GetComponent<engine::Button>()) own->SetEnabled(enabled);
    if (!guideStep->clickBtn.empty())
        if (engine::Transform* child = path1Tran->Find(guideStep->clickBtn))
            if (auto* b = child->gameObject()->GetComponent<engine::Button>()) b->SetEnabled(enabled);
}

void NoticeGuide::SetPath1Tran(const UDataGuide* row) {
    isCanClick = true;
    if (row->selectTran.empty()) return;
    engine::Transform* t = FindGuidePath(row->selectTran);
    if (!t) return;
    // Parent, scale, position and sibling index are read before the move, because ResetTran writes
    // exactly these back. path1HadParent_ lets Update tell a parent destroyed since then from an
    // object that never had one.
    oldParentTran1 = t->parent();
    path1HadParent_ = t->parent() != nullptr;
    path1Tran = t;
    tran1Scale = t->localScale();
    tran1Pos = t->localPosition();
    path1Sibling_ = t->GetSiblingIndex();
    t->SetParent(guideParent.get(), true);
    liftedPos_ = t->localPosition();
    t->SetLocalScale(t->localScale() * row->scaleVal);

    std::optional<std::array<int, 3>> drag = row->DragOffset();
    if (!drag) return;
    isCanClick = false;
    SetButtonsEnabled(false);
    // The demonstration starts displaced and returns to the lifted place: lifted at (100, 50, 0)
    // with drag (0, -200, 0), it waits at (100, -150, 0) for disPlayTime, then moves back over
    // flyTime. Taps stay blocked until it arrives.
    const engine::Vector3 shifted = liftedPos_ + ToVector(*drag);
    t->SetLocalPosition(shifted);
    if (effectObj1) {
        effectObj1->transform()->SetLocalPosition(shifted);
        effectObj1->SetActive(true);
    }
    engine::Tweens::DelayedCall(disPlayTime, [this, row] {
        if (guideStep != row || !path1Tran) return;
        SetActive(effectObj1.get(), false);
        // These tweens run on the object, not the panel, so ResetTran has to kill them; Close
        // kills only what is tied to the panel.
        engine::Tweens::DoScale(path1Tran.get(), tran1Scale, row->flyTime);
        engine::Tweens::DoLocalMove(path1Tran.get(), liftedPos_, row->flyTime).OnComplete([this, row] {
            if (guideStep != row) return;
            isCanClick = true;
            SetButtonsEnabled(true);
            std::optional<std::array<int, 3>> offset = row->FingerOffset();
            const engine::Vector3 finger = offset ? ToVector(*offset) : engine::Vector3{};
            if (effectObj2) {
                effectObj2->transform()->SetLocalPosition(liftedPos_ + finger);
                effectObj2->SetActive(true);
            }
            // The finger's own offset is added once more to a point that carries it already.
            SetFingerPos(liftedPos_ + finger);
        });
    }, this);
}

// Only the parent is remembered for the second object: it is neither scaled nor moved, and
// ResetTran returns it with the same keep-position flag it was lifted with.
void NoticeGuide::SetPath2Tran(const UDataGuide* row) {
    if (row->targetPath.empty()) return;
    engine::Transform* t = FindGuidePath(row->targetPath);
    if (!t) return;
    oldParentTran2 = t->parent();
    path2HadParent_ = t->parent() != nullptr;
    path2Tran = t;
    t->SetParent(guideParent.get(), true);
}

// Gives the lifted objects back and empties guideParent. An object whose old parent is gone, or
// that had none, is destroyed. Calling it with nothing lifted only clears guideParent.
void NoticeGuide::ResetTran() {
    if (engine::Transform* t = path1Tran.get()) {
        // Killed first, else a running demonstration would keep overwriting the position and scale
        // restored below.
        engine::Tweens::Kill(t);
        SetButtonsEnabled(true);
        if (engine::Transform* parent = oldParentTran1.get()) {
            t->SetParent(parent, false);
            t->SetSiblingIndex(path1Sibling_);
            t->SetLocalPosition(tran1Pos);
            t->SetLocalScale(tran1Scale);
        } else {
            engine::Object::Destroy(t->gameObject());
        }
    }
    if (engine::Transform* t = path2Tran.get()) {
        if (engine::Transform* parent = oldParentTran2.get()) t->SetParent(parent, true);
        else engine::Object::Destroy(t->gameObject());
    }
    // Anything else under guideParent is destroyed at each reset, so nothing lasting may be placed
    // there. The loop runs backwards so that a removal cannot shift the children still to be
    // visited.
    if (guideParent)
        for (int i = guideParent->childCount() - 1; i >= 0; --i) {
            engine::Transform* child = guideParent->GetChild(i);
            if (child != path1Tran.get() && child != path2Tran.get()) engine::Object::Destroy(child->gameObject());
        }
    path1Tran = path2Tran = nullptr;
    oldParentTran1 = oldParentTran2 = nullptr;
    path1HadParent_ = path2HadParent_ = false;
}

void NoticeGuide::clickEvent() {
    if (guideType == kTextGuide || !isCanClick) return;
    // The shared flag can block taps on every button step except a FoodRipe one.
    if (!DataManagerGuide::isCanClick && guideType != kFoodRipe) return;
    // The objects go back and the listener comes off before the step completes: the next step may
    // look up the same object by its normal path, and Show clears clickBtn and clickListener_
    // without removing the listener.
    ResetTran();
    if (clickBtn) clickBtn->onClick.RemoveListener(clickListener_);
    clickBtn = nullptr;
    clickListener_ = 0;
    GuideStepComplete();
}

void NoticeGuide::OnBlackBgClilck() {
    if (guideType != kTextGuide || !isCanClick || !guideStep) return;
    ResetTran();
    GuideStepComplete();
}

void NoticeGuide::GuideStepComplete() {
    // The row and the callback are copied to locals because Show, called below or from the
    // callback, replaces guideStep and GuideEndFunc.
    const UDataGuide* row = guideStep;
    if (!row) return;
    if (row->recordStep == kRecord) {
        TavroLog::Log("记录步骤", row->step);
        DataManagerGuide::SetGuideStep(row->step);
    }
    std::function<void()> onEnd = GuideEndFunc;
    walkSteps.push_back(row->step);
    walkNext = row->nextStep;
    // The finished step is already in the list, so a row naming itself counts as well. For 5, 6, 7
    // and a next step of 5, the chain ends after 7 and the log reads "5 -> 6 -> 7 -> 5".
    const bool circle = row->nextStep != 0 &&
                        std::find(walkSteps.begin(), walkSteps.end(), row->nextStep) != walkSteps.end();
    if (circle) {
        std::string walk;
        for (int step : walkSteps) walk += std::to_string(step) + " -> ";
        TavroLog::Error("新手引导步骤循环，引导在此结束:", walk + std::to_string(row->nextStep));
    }
    if (row->nextStep == 0 || circle) {
        walkSteps.clear();
        walkNext = 0;
        // The panel closes and isInGuide drops before the callback runs, so a callback that starts
        // another guide is not undone afterwards.
        Close();
        DataManagerGuide::isInGuide = false;
        if (onEnd) onEnd();
        int hint = 0;
        // The condition must be a single character, so only "1" to "9" open the optional guide;
        // "12" or "0" do not.
        if (!row->guideUI.empty() && row->levelCondition.size() == 1 && UDataFormat::TryInt(row->levelCondition, hint) &&
            hint > 0)
            OptionalGuideUI::Show(hint);
    } else if (row->closeUI) {
        // A pause, not an end: isInGuide stays true and walkNext is kept, so a later Show of that
        // next step continues the same chain.
        Close();
        DataManagerGuide::guideData = const_cast<UDataGuide*>(row);
        if (onEnd) onEnd();
    } else {
        curStep = row->nextStep;
        Close();
        Show(row->nextStep, nullptr);
    }
    // Runs last, so for these rows guideData holds the finished step whatever the branches or the
    // callback left there.
    if (row->recordStep == kWin || row->guideType == kDoubleHit) DataManagerGuide::guideData = const_cast<UDataGuide*>(row);
}

// Gives up the whole chain: objects go back, the listener comes off and the shared guide state is
// cleared, without calling GuideEndFunc. ResetTran needs guideStep to re-enable the buttons, so it
// runs before that is cleared; curStep 0 then keeps Update idle.
void NoticeGuide::EndBroken(const std::string& why) {
    TavroLog::Error("新手引导结束:", why);
    ResetTran();
    if (clickBtn) clickBtn->onClick.RemoveListener(clickListener_);
    clickBtn = nullptr;
    clickListener_ = 0;
    curStep = 0;
    guideStep = nullptr;
    walkSteps.clear();
    walkNext = 0;
    Close();
    DataManagerGuide::isInGuide = false;
    DataManagerGuide::guideData = nullptr;
}

void NoticeGuide::TextCountDown(float dt) {
    if (guideType != kTextGuide || !guideStep || initTime < 0) return;
    delTime += dt;
    if (delTime < 1) return;
    // The remainder is dropped, so one long frame takes off one second at most.
    delTime = 0;
    initTime -= 1;
    if (initTime <= -1) {
        // With a fly time the end of the drag demonstration allows the tap instead.
        if (guideStep->flyTime <= 0) isCanClick = true;
        SetTipsText(LocalizationManager::Instance().GetLocalizationText("clickbackContinue"));
    } else {
        SetTipsText(LocalizationManager::Instance().GetLocalizationText("clickContinue", int(initTime)));
    }
}

void NoticeGuide::SetTipsText(const std::string& text) {
    if (tipsTxt) tipsTxt->text = text;
    if (guidePrefabTxt) guidePrefabTxt->text = text;
}

void NoticeGuide::Close() {
    // Drops the pending wait and demonstration calls, which were created with this panel as their
    // owner.
    engine::Tweens::Kill(this);
    HidePanelSelf(false);
}

// Fields and methods are registered under these strings, odd spellings included, so a rename has
// to cover whatever refers to them by name.
ENGINE_REGISTER(NoticeGuide, UVisualPanel) {
    type.Field("describeTxt", &NoticeGuide::describeTxt);
    type.Field("guideParent", &NoticeGuide::guideParent);
    type.Field("fingerTran", &NoticeGuide::fingerTran);
    type.Field("txtBgTran", &NoticeGuide::txtBgTran);
    type.Field("bgImg", &NoticeGuide::bgImg);
    type.Field("tipsTxt", &NoticeGuide::tipsTxt);
    type.Field("emptyClick", &NoticeGuide::emptyClick);
    type.Field("effectObj1", &NoticeGuide::effectObj1);
    type.Field("effectObj2", &NoticeGuide::effectObj2);
    type.Field("foodParentTran", &NoticeGuide::foodParentTran);
    type.Field("disPlayTime", &NoticeGuide::disPlayTime);
    type.Field("textGuideWaitTime", &NoticeGuide::textGuideWaitTime);
    type.Method("OnBlackBgClilck", &NoticeGuide::OnBlackBgClilck);
    type.Method("OnESCClick", &NoticeGuide::OnESCClick);
}
