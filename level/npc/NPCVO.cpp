/*
 * Drives the customer of one seat from walking in to walking out. ShowModel works out the patience
 * for a visit, SetState performs the actions that go with entering a state, and Update advances
 * the timers and picks the next state. Dishes arrive through SetNPCGetFood and SetNPCGetAllFood;
 * the latter only raises a flag, which Update turns into happyLeave. The patience used so far,
 * curWaitTime, feeds the bars, the mood and the pay. Both ways of leaving end in DisPlayGold,
 * which reports the result to npcMgr and arranges for its OnFlyEnd.
 */
#include "level/npc/NPCVO.h"

#include <algorithm>
#include <cmath>

#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/EnumManager.h"
#include "data/GameCommonLogicMgr.h"
#include "data/UserDynDiManager.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/services/Random.h"
#include "engine/ui/RectTransform.h"
#include "framework/SoundManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/USoundManager.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelStuffMgr.h"
#include "level/npc/FaceEmojiNames.h"
#include "level/npc/SkeletonAnimName.h"
#include "level/seat/NPCFoodFavorVO.h"
#include "level/seat/NPCFoodGoldVO.h"
#include "level/seat/NPCFoodGroupVO.h"

namespace {

constexpr int kAddWaitTimeSkill = 2;  // patience x (1 + effectVal)
constexpr int kDoubleGoldSkill = 4;   // coins x effectVal
constexpr float kWideScreenShift = 50;  // a 2:1 screen moves the counter place left

// Falls back to the local x and y for a plain transform and to zero for null, so a missing marker
// adds no offset.
engine::Vector2 AnchoredOf(engine::Transform* t) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) return rect->anchoredPosition();
    return t ? engine::Vector2{t->localPosition().x, t->localPosition().y} : engine::Vector2{};
}

void SetAnchored(engine::Transform* t, engine::Vector2 p) {
    if (!t) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) rect->SetAnchoredPosition(p);
    else t->SetLocalPosition({p.x, p.y, t->localPosition().z});
}

void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}


engine::Transform* TargetIcon() {
    GameUI* ui = GameUI::Live();
    return ui && ui->targetImg ? ui->targetImg->transform() : nullptr;
}

}  // namespace

NPCVO::NPCVO(int index, engine::Transform* seat) : ind(index), modelParentTrans(seat) {
    engine::Vector2 seatPos = AnchoredOf(seat);
    engine::Transform* start = TavroMonoUtil::FindChild(seat, "Start");
    engine::Transform* end = TavroMonoUtil::FindChild(seat, "End");
    if (!start || !end) TavroLog::Error("座位缺少起点或终点:", seat ? seat->name() : "");
    // The markers are children of the seat, so their positions are offsets: a seat at x 100 with
    // an End at x 30 gives 130, or 80 after the wide-screen shift.
    startPos = seatPos + AnchoredOf(start);
    endPos = seatPos + AnchoredOf(end);
    if (GameCommonLogicMgr::GetSceneRate() == EnumManager::SceneRate::Scene21) endPos.x -= kWideScreenShift;
    // The markers serve only to supply the two positions, so they must be read before this.
    if (start) engine::Object::Destroy(start->gameObject());
    if (end) engine::Object::Destroy(end->gameObject());
    SetAnchored(seat, startPos);

    if (GameUI* ui = GameUI::Live()) {
        parametData = ui->parametData;
        npcMgr = ui->npcMgr.get();
        levelMgr = ui->levelMgr.get();
        if (LevelStuffMgr* stuff = ui->stuffMgr.get()) {
            foodGroup = stuff->GetFoodGroup(ind);
            goldVo = stuff->GetFoodGoldVO(ind);
            favorVo = stuff->GetNpcFoodFavorVO(ind);
        }
    }
    if (foodGroup) {
        // The order matters: the bar at index 1 is the one shown while calm and the one
        // GetSliderTime reads.
        for (const auto& bar : foodGroup->GetFoodSlider()) slider.push_back(bar);
        sliderparent = foodGroup->GetSliderParent();
        foodBg = foodGroup->GetFoodBg();
    }
    SetFill(1);
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    isEndlessLevel = row && row->specialLevel;
    levelTarget = int(LevelDataSup::FindLevelWinTarget(row));
    curGoldNum = 0;
}

int NPCVO::BgSortOrder() const {
    GameUI* ui = GameUI::Live();
    return ui ? ui->bgSortOrder : 0;
}

float NPCVO::WalkTime() const {
    float walk = parametData.npcMoveTime;
    return isEndlessLevel ? walk / 2 : walk;
}

bool NPCVO::IsLikesLevel() const { return levelTarget == int(EnumManager::LevelWinCondition::FavorNum); }

// Share of patience left, from 1 down to 0, not a time in seconds. It prefers the bar's fill,
// which follows curWaitTime only when OnSliderProcess runs, so a change made by a served dish
// shows up here on a later update.
float NPCVO::GetSliderTime() const {
    if (slider.size() > 1 && slider[1]) return slider[1]->fillAmount;
    return std::clamp(1 - curWaitTime / waitTime, 0.0f, 1.0f);
}

void NPCVO::SetFill(float fill) {
    for (auto& bar : slider)
        if (bar) bar->fillAmount = fill;
}

// Sets the patience, voice and coin values of a new visit. curWaitTime and stateTime are not
// touched here but in SetState(ENTER), so a new visit needs both calls.
void NPCVO::ShowModel() {
    if (modelVO) modelVO->ShowModel(modelParentTrans.get(), BgSortOrder());
    isCanShowFavor = false;
    isGetAllFood = false;
    audioWaitTime = kWaitAudioTime;
    curGoldNum = 0;
    const UDataNPC* kind = modelVO ? modelVO->data() : nullptr;
    waitAudioName = kind ? kind->waitAudio : "";

    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    float base = (kind ? kind->waitTime : 0) + (row ? row->waveTime : 0);
    if (isEndlessLevel && row) {
        const UDataEndLessLevel* endless = DataManagerLevel::Instance().GetEndLessData(row->level);
        const int count = npcMgr ? npcMgr->TotleNpcNum() : 0;
        if (!endless) {
            // Without its row the customer keeps the unreduced patience.
            TavroLog::Error("查找不到无尽关数据", row->level);
        } else if (count >= endless->startReduce) {
            // Whole steps only: with startReduce 10, invertCnt 5 and count 22 there are 12 / 5 = 2
            // steps. A base of 30 and a reduceTime of 1.5 then give 30 - 3 - 1 = 26, unless
            // minTime is higher. The extra 1 comes off even at zero steps.
            int steps = endless->invertCnt != 0 ? (count - endless->startReduce) / endless->invertCnt : 0;
            base = std::max(base - endless->reduceTime * float(steps) - 1, endless->minTime);
        }
    }
    // Applied after the endless minimum, so the skill lengthens the reduced patience too; an
    // effectVal of 0.2 turns 26 into about 31.2.
    if (const UDataSkill* skill = LevelInfoManager::Instance().GetGameSkillData(kAddWaitTimeSkill))
        base *= 1 + skill->effectVal;
    UserDynDiManager& diff = UserDynDiManager::Instance();
    waitTime = base - diff.npcWaiteFix;
    // NaN fails every comparison, so the negated test catches it where a plain "less than" would
    // let it through.
    if (!(waitTime >= kMinWaitTime)) waitTime = kMinWaitTime;  // also a NaN from broken data
    const float anger = (kind ? kind->angerTime : 0) - diff.npcAngerFix;
    // Keeps the anger point in proportion to the final patience: 10 of an original 40 seconds
    // becomes 15 when waitTime is 60. Without a positive original time there is no ratio, so the
    // value is clamped instead.
    if (kind && kind->waitTime > 0)
        angerTime = anger / kind->waitTime * waitTime;
    else
        angerTime = std::clamp(anger, 0.0f, waitTime);
    if (!std::isfinite(angerTime)) angerTime = 0;
}

void NPCVO::Update(float dt) {
    stateTime += dt;
    const float remaining = waitTime - curWaitTime;
    // Calm lasts while at least angerTime seconds remain: with waitTime 60 and angerTime 15, until
    // 45 seconds are used.
    const bool calm = angerTime <= remaining;
    const float walk = WalkTime();
    // A walk time of zero counts as finished at once, which also avoids dividing by zero.
    const float progress = walk > 0 ? std::min(stateTime / walk, 1.0f) : 1.0f;
    switch (state) {
        case NPCState::ENTER:
            SetAnchored(modelParentTrans.get(), engine::Vector2::Lerp(startPos, endPos, progress));
            if (stateTime >= walk) OnArrive();
            break;
        case NPCState::WAIT:
            OnSliderProcess(dt, calm);
            // Tested before the mood, so a completed order wins over turning angry or leaving in
            // the same frame.
            if (isGetAllFood) {
                SetState(NPCState::happyLeave);
                return;
            }
            if (!calm && GetSliderTime() > kLeaveShare) SetState(NPCState::AngerWait);
            break;
        case NPCState::AngerWait:
            OnSliderProcess(dt, calm);
            if (isGetAllFood) {
                SetState(NPCState::happyLeave);
                return;
            }
            // A served dish gives patience back, so an angry customer can become calm again.
            if (calm)
                SetState(NPCState::WAIT);
            else if (GetSliderTime() <= kLeaveShare && NpcCanLeave)
                SetState(NPCState::AngerLeave);
            break;
        case NPCState::AngerLeave:
        case NPCState::happyLeave:
            SetAnchored(modelParentTrans.get(), engine::Vector2::Lerp(endPos, startPos, progress));
            if (modelVO) modelVO->SetModelRoate();
            if (stateTime >= walk) SetState(NPCState::NONE);
            break;
        default:
            break;
    }
    if (!waitAudioName.empty() && state != NPCState::NONE) {
        // Counts down from the start of the visit, even while the bar is above half. If it has
        // already run out when the bar reaches half, the voice plays at once; after that each play
        // sets a new, slightly varied pause.
        audioWaitTime -= dt;
        if (GetSliderTime() <= 0.5f && audioWaitTime < 0) {
            audioWaitTime = kWaitAudioTime + float(engine::Random::Range(-1, 1));
            SoundManager::Instance().PlayRoleAudio(waitAudioName);
        }
    }
}

void NPCVO::OnArrive() {
    if (GameUI* ui = GameUI::Live()) ui->FlushNPCNum();
    // Waiting starts before any old coins have landed, so patience can already run during their
    // flight.
    SetState(NPCState::WAIT);
    if (modelVO) {
        modelVO->SkeletonAnimChange(SkeletonAnimNameText(SkeletonAnimName::stand), true);
        modelVO->SetModelOrderInLayer(BgSortOrder() + kCounterOrder);
    }
    // An endless level shows the order at once; other levels show it in OnStateChangeEnd, after
    // leftover coins have landed.
    if (isEndlessLevel && foodGroup) foodGroup->Show();
    // Coins of the seat's last customer that nobody collected fly first.
    if (goldVo && !goldVo->GetGoldState()) {
        // The callback holds a bare this, so this object must outlive the flight.
        goldVo->SetGoldFlyAnim(TargetIcon(), [this] { OnStateChangeEnd(); });
        return;
    }
    OnStateChangeEnd();
}

// Second half of the arrival, run directly or when the old coins have landed. Until it sets
// isCanShowFavor, OnSliderProcess leaves the favour display alone.
void NPCVO::OnStateChangeEnd() {
    if (IsLikesLevel() && favorVo) favorVo->SetFavorInit(true);
    if (!isEndlessLevel && foodGroup) foodGroup->Show();
    isCanShowFavor = true;
    USoundManager::Play("出顾客");
}

void NPCVO::OnSliderProcess(float dt, bool calm) {
    // Patience stands still during a tutorial and once the order is complete, so the bar keeps its
    // last fill for the liking test in happyLeave.
    if (DataManagerGuide::isInGuide || isGetAllFood) return;
    curWaitTime += dt;
    const float fill = std::clamp(1 - curWaitTime / waitTime, 0.0f, 1.0f);
    SetFill(fill);
    // Exactly one of the two is active: the bar at index 1 while calm, foodBg while angry.
    if (slider.size() > 1) SetActive(slider[1].get(), calm);
    SetActive(foodBg.get(), !calm);
    if (IsLikesLevel() && isCanShowFavor && favorVo) favorVo->SetFavorInit(fill >= kFavorShare);
}

// Stores the state first, because DisPlayGold and SetNPCFaceEmoji read it, then runs the entry
// actions. Nothing checks for a repeated state, so calling it again with the same one repeats
// those actions.
void NPCVO::SetState(NPCState s) {
    state = s;
    const int bgOrder = BgSortOrder();
    switch (s) {
        case NPCState::NONE:
            if (npcMgr) npcMgr->HideNPC(this);
            return;  // no model left to show a face
        case NPCState::ENTER:
            curWaitTime = 0;
            stateTime = 0;
            NpcCanLeave = true;
            if (slider.size() > 1) SetActive(slider[1].get(), true);
            SetActive(foodBg.get(), false);
            if (sliderparent) sliderparent->gameObject()->SetActive(true);
            SetFill(1);
            if (modelVO) modelVO->SkeletonAnimChange(SkeletonAnimNameText(SkeletonAnimName::walk), true);
            break;
        case NPCState::WAIT:
            // Also reached from AngerWait when a customer calms down, so both sounds play again
            // then.
            USoundManager::Play("叮_新顾客进入看菜单动作结束后播放");
            if (!waitAudioName.empty()) SoundManager::Instance().PlayGuideSound(waitAudioName);
            break;
        case NPCState::AngerWait:
            if (npcMgr) {
                npcMgr->setNpcAngerNum(1);
                npcMgr->angerModelObj = modelVO ? modelVO->modelObj() : nullptr;
            }
            break;
        case NPCState::AngerLeave:
            if (!NpcCanLeave) return;  // a dish is on its way: the face stays
            if (modelVO) {
                modelVO->SetModelOrderInLayer(bgOrder + kLeaveOrder);
                modelVO->SkeletonAnimChange(SkeletonAnimNameText(SkeletonAnimName::walk), true);
            }
            // Restarts the clock that Update uses for the walk back; otherwise the waiting time
            // would count and the walk would be over at once.
            stateTime = 0;
            if (foodGroup) foodGroup->Hide();
            if (levelMgr) levelMgr->DelectNpcLeaveFoodList(foodList);
            if (favorVo) favorVo->SetFavorInit(false);
            DisPlayGold();
            break;
        case NPCState::happyLeave: {
            if (modelVO) {
                modelVO->SetModelOrderInLayer(bgOrder + kLeaveOrder);
                modelVO->SkeletonAnimChange(SkeletonAnimNameText(SkeletonAnimName::walk), true);
                if (const UDataNPC* kind = modelVO->data(); kind && !kind->eatAudio.empty())
                    SoundManager::Instance().PlayGuideSound(kind->eatAudio);
            }
            if (npcMgr) npcMgr->IsCheckWin(false);
            stateTime = 0;
            // Compares the share of patience left, not seconds, so long and short waits are judged
            // alike.
            const bool liked = GetSliderTime() >= kFavorShare;
            if (foodGroup) foodGroup->Hide();
            if (levelMgr) levelMgr->DelectNpcLeaveFoodList(foodList);
            if (liked && npcMgr) npcMgr->setFavorNum(1);
            DisPlayGold();
            if (favorVo && liked && IsLikesLevel()) favorVo->SetFavorFlyAnim(TargetIcon());
            break;
        }
        default:
            break;
    }
    SetNPCFaceEmoji();
}

// Derives the face from the current state alone, which lets it also restore the right face after a
// temporary one.
void NPCVO::SetNPCFaceEmoji() {
    if (!modelVO || !modelVO->modelObj()) return;
    const char* face = FaceEmojiNames::Normal;
    switch (state) {
        case NPCState::AngerWait: face = FaceEmojiNames::UnHappy; break;
        case NPCState::AngerLeave: face = FaceEmojiNames::Anger; break;
        case NPCState::happyLeave: face = FaceEmojiNames::HeapLeave; break;
        case NPCState::GetFood: face = FaceEmojiNames::EatFood; break;
        default: break;
    }
    modelVO->PlayFaceEmoji(face);
}

// Relies on state being set already: happyLeave books the coins, any other state books a lost
// customer. Both count towards the total of customers who left.
void NPCVO::DisPlayGold() {
    if (!npcMgr) return;
    if (curGoldNum > 0) {
        if (goldVo) goldVo->SetFoodGoldAnim(curGoldNum);
        else TavroLog::Error("查找不到金币的数据");
    }
    if (state == NPCState::happyLeave) {
        npcMgr->setGoldNum(curGoldNum);
    } else {
        npcMgr->SetLeaveModelObj(modelVO ? modelVO->modelObj() : nullptr);
        npcMgr->setNpcLeaveNum(1);
    }
    npcMgr->npcLeaveAllNum(1);
    // With no coins to fly, or no pile to fly them, nothing would ever land, so the leave is ended
    // here.
    if (curGoldNum <= 0 || !goldVo) {
        npcMgr->OnFlyEnd();
        return;
    }
    // The end of the leave belongs to the pile: it runs once, when its coins land, whichever
    // flight collects them (this one 0.9 s from now, the player's tap, the seat's next customer).
    LevelNPCMgr* mgr = npcMgr;
    // Captures a copy of the manager pointer instead of this, so the callback does not depend on
    // the customer's later state.
    goldVo->SetCollectEnd([mgr] { mgr->OnFlyEnd(); });
    NPCFoodGoldVO* pile = goldVo;
    engine::GameObject* owner = pile->trans ? pile->trans->gameObject() : nullptr;
    // TargetIcon is looked up when the delay ends, not now, so it uses the GameUI live at that
    // moment.
    engine::Tweens::DelayedCall(kGoldFlyDelay, [pile] { pile->SetGoldFlyAnim(TargetIcon(), nullptr); }, owner);
}

void NPCVO::SetNPCGetFood() {
    if (npcMgr) npcMgr->setOrderNum(1);
    const float back = GameUI::Live() ? GameUI::Live()->NPCBackHpPercent : 0.25f;
    // Gives back a share of the full patience, never more than was used: with waitTime 40 and a
    // share of 0.25, 25 used seconds become 15 and 6 become 0.
    curWaitTime = std::max(0.0f, curWaitTime - waitTime * back);
    if (foodGroup) foodGroup->SetFoodGroupAnim();
    USoundManager::Play("单个订单完成");
    if (!modelVO) return;
    modelVO->PlayFaceEmoji(FaceEmojiNames::EatFood);
    engine::Ref<engine::Transform> seat = modelParentTrans;
    // The smile is shown without changing state, so the delayed call picks the face that fits the
    // state at that later time, for example the angry one if the mood has turned.
    engine::Tweens::DelayedCall(
        kFaceBackTime,
        [this, seat] {
            if (seat) SetNPCFaceEmoji();
        },
        seat ? seat->gameObject() : nullptr);
}

void NPCVO::SetNPCGetAllFood() {
    if (npcMgr) npcMgr->setOrderNum(1);
    // The pay is fixed at the moment of completion, from the patience left now; DisPlayGold only
    // hands it out later.
    curGoldNum = CalculateNpcGetGoldCnt();
    USoundManager::Play("订单完成");
    isGetAllFood = true;
}

// The argument is the patience already used, so 0 restores it fully; the bars follow at the next
// OnSliderProcess that is not held back.
void NPCVO::SetWaitTimeFull(float used) {
    curWaitTime = used;
    if (foodGroup) foodGroup->SetFoodGroupAnim();
}

// The pay is the order's gold times the patience share, then combo, skill and rates. With waitTime
// 40, 30 used and a floor of 0.5, the share 0.25 rises to 0.5, so 100 gold gives 50. A percentAdd
// of 1.5 makes that 75; with no skill, rate 1 and coinFix 0.5 it becomes 112.5, paid as 112.
int NPCVO::CalculateNpcGetGoldCnt() {
    GameUI* ui = GameUI::Live();
    const float floor = ui ? ui->goldTargetPercent : 0.5f;
    float share = (waitTime - curWaitTime) / waitTime;
    if (share <= floor) share = floor;
    double amount = double(share) * (foodGroup ? foodGroup->GetOrderGoldNum() : 0);
    const int hits = npcMgr ? npcMgr->GetDoubleHitNum() : 0;
    if (hits > 1 && ui && !ui->doubleDataArr.empty()) {
        // Entry c - 1 serves combo c; a table too short for the combo uses its last entry.
        size_t entry = size_t(std::min(hits, LevelNPCMgr::kMaxDoubleHit) - 1);
        if (entry >= ui->doubleDataArr.size()) {
            npcMgr->ReportShortComboTable(hits);
            entry = ui->doubleDataArr.size() - 1;
        }
        const double m = ui->doubleDataArr[entry].percentAdd;
        // Reports only the extra part, 25 in the case of 50 times 1.5, so it must come before
        // amount is multiplied. The skill and the rates are not included in it.
        npcMgr->DoubleGoldNum(float(amount * (m - 1)));
        amount *= m;
    }
    if (const UDataSkill* skill = LevelInfoManager::Instance().GetGameSkillData(kDoubleGoldSkill)) amount *= skill->effectVal;
    const double rate = LevelInfoManager::Instance().SpecialRate();
    const double paid = amount * rate + amount * rate * UserDynDiManager::Instance().coinFix;
    // Converting NaN, infinity or an out-of-range value to int is undefined in C++; the test turns
    // the first two into 0. The fraction is cut off, not rounded.
    return std::isfinite(paid) ? int(paid) : 0;
}
