/*
 * Gives the station kinds their common behaviour: wiring buttons, judging taps, building slots and
 * accepting products from other stations. Init sets the links and trans, then calls OnInit, where
 * a kind builds its slots and buttons. A tap goes through CheckBtnClick to the kitchen manager's
 * StuffClick, and OnMoveCallback runs when the product moved. In the other direction,
 * ShowNextStuff looks for a slot that may take the product and fills it through SetStuffActive.
 */
#include "level/stations/StuffItemBase.h"

#include "data/DataManagerGuide.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "data/UserDynDiManager.h"
#include "engine/core/GameObject.h"
#include "engine/motion/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/USoundManager.h"
#include "level/GameUI.h"
#include "level/LevelStuffMgr.h"

namespace {
using State = EnumManager::StuffItemState;
// Every tap plays one of these.
USoundManager::Sound gTapMoved{"点击有效"};
USoundManager::Sound gTapRefused{"点击无效"};
}  // namespace

void StuffItemBase::Init(StuffBindVO* vo, StuffModelType modelType) {
    stuffModelType = static_cast<int>(modelType);
    BBQTime = 0;
    // ripeTimes is static, so this resets it for the stations together; StuffItemVO::TimeComplete
    // sets it to 1.
    ripeTimes = 0;
    bindVO = vo;
    if (GameUI* ui = GameUI::Live()) {
        stuffMgr = ui->stuffMgr.get();
        parametData = ui->parametData;
    }
    trans = vo ? vo->trans() : nullptr;
    OnInit();
}

bool StuffItemBase::CheckBtnClick(int& /*ind*/, engine::Transform* /*tran*/) { return true; }

int StuffItemBase::GetLevel() const {
    const UDataStuff* r = row();
    if (!r) return 1;
    // The inner max keeps the upper bound at 1 or more, as std::clamp requires lo <= hi. With
    // levelMax 3 a stored level 5 gives 3; with levelMax 0 the result is 1.
    return std::clamp(StuffDataSup::GetStuffLv(r), 1, std::max(1, r->levelMax));
}

int StuffItemBase::GetNum() const {
    const UDataStuff* r = row();
    if (!r) return 1;
    return std::clamp(StuffDataSup::GetStuffNum(r), 1, std::max(1, r->countMax));
}

float StuffItemBase::GetMackTime() const {
    const UDataStuff* r = row();
    if (!r) return 0;
    if (r->makeTime.empty()) {
        TavroLog::Error("制造时间错误", r->id);
        return 0;
    }
    int base = r->MakeTimeAt(StuffDataSup::GetStuffLv(r));
    float fix = UserDynDiManager::Instance().favourFix;
    // A base of 10 with favourFix -0.2 gives -2 + 10 = 8, so a negative fix shortens the time.
    return fix * float(base) + float(base);
}

void StuffItemBase::AddBtnClick(engine::Transform* btnParent, int ind) {
    auto* button = TavroMonoUtil::Find<engine::Button>(btnParent, TAG_CLICK_BTN);
    if (!button) {
        TavroLog::Error("查找不到点击按钮:", bindVO ? bindVO->stuffId() : 0, btnParent ? btnParent->gameObject()->name() : "");
        return;
    }
    // The listener holds an index only: small enough to be kept and copied without an allocation.
    tapTargets_.push_back({btnParent, button->transform(), ind});
    // The index stays right because tapTargets_ is only appended to, whereas a pointer to the
    // entry would dangle once the vector reallocates.
    button->onClick.AddListener([this, k = tapTargets_.size() - 1] {
        const TapTarget t = tapTargets_[k];  // a copy: a tap may wire more buttons
        OnStuffTap(t.btnParent, t.ind, t.button);
    });
}

bool StuffItemBase::OnStuffTap(engine::Transform* btnParent, int ind, engine::Transform* button) {
    bool moved = false;
    // CheckBtnClick takes ind by reference and may change it, so StuffClick and OnMoveCallback
    // work on the slot it picked. A tap it turns down plays the refused sound without a shake.
    if (CheckBtnClick(ind, button) && stuffMgr) {
        StuffBindVO* next = nullptr;
        if (stuffMgr->StuffClick(bindVO, ind, button, next, false)) {
            OnMoveCallback(ind);
            moved = true;
        } else {
            Shake(btnParent);
            SetLinkageLogic();
        }
    }
    DataManagerGuide::isCanClick = moved;
    (moved ? gTapMoved : gTapRefused).Play();
    return moved;
}

void StuffItemBase::Shake(engine::Transform* node) {
    if (!node) return;
    if (auto* anim = node->gameObject()->GetComponent<engine::TweenAnimation>()) anim->DoRestart();
}

void StuffItemBase::SetLinkageLogic() {
    if (stuffModelType != static_cast<int>(StuffModelType::单品多个) || !bindVO || !stuffMgr) return;
    const UDataStuff* last = StuffDataManager::Instance().FindCurStuffLastStuff(bindVO->stuffId());
    if (!last) return;
    auto& dic = stuffMgr->GetFoodStuffbindVODic();
    auto it = dic.find(last->id);
    if (it != dic.end() && it->second) Shake(it->second->trans());
}

// The key lengths carry the rule: "10001" (5) fits "10001_10002" (5 + 6 = 11) but not
// "10001_10002_10003" (17), which is two stations further. An added id with other than five digits
// would not match. A slot in MAKE_TIME, FAIL_TIME or DISUSE fits no entry.
bool StuffItemBase::Fits(const StuffItemVO& slot, int c) const {
    if (c == 0) return slot.GetItemState() == State::NONE;
    if (slot.GetItemState() != State::COMPLETE) return false;
    const std::string& cur = bindVO->EntryKey(slot.GetItemInd());
    const std::string& want = bindVO->EntryKey(c);
    // One more station id of five digits with its '_'.
    return !cur.empty() && want.size() == cur.size() + 6 && want.starts_with(cur) && want[cur.size()] == '_';
}

bool StuffItemBase::ShowNextStuff(int ind) {
    if (!bindVO) return false;
    if (stuffModelType == static_cast<int>(StuffModelType::特殊单品多个)) {
        // Here ind and the slots' states do not matter: entry 0 goes into the whole row, ready at
        // once because showTime is false.
        for (auto& slot : bindVO->itemVOList) slot->SetStuffActive(0, false, false);
        return true;
    }
    if (stuffModelType == static_cast<int>(StuffModelType::特殊多个单品)) {
        bool changed = false;
        for (auto& slot : bindVO->itemVOList) {
            if (slot->GetItemState() == State::COMPLETE) continue;
            slot->SetNumTransAnim(0);
            // Only what the slot shows changes: a running make timer keeps running.
            slot->SetStuffActive(0, false, false);
            changed = true;
        }
        return changed;
    }
    for (auto& slot : bindVO->itemVOList) {
        if (!Fits(*slot, ind)) continue;
        slot->SetNumTransAnim(0);
        // showTime is true here, so a slot with timers starts making, while one without is ready
        // at once.
        slot->SetStuffActive(ind, false, true);
        return true;
    }
    return false;
}

bool StuffItemBase::ShowNextStuff(const std::vector<int>& indList) {
    if (!bindVO) return false;
    if (stuffModelType == static_cast<int>(StuffModelType::特殊单品多个)) return ShowNextStuff(0);
    // Slots outrank candidates: with {3, 5}, a first slot that fits just 5 is filled with 5 even
    // if the second slot fits 3.
    for (auto& slot : bindVO->itemVOList)
        for (int c : indList) {
            if (!Fits(*slot, c)) continue;
            slot->SetNumTransAnim(0);
            slot->SetStuffActive(c, false, true);
            return true;
        }
    return false;
}

StuffItemVO* StuffItemBase::NewSlot(std::function<void()> foodMack) {
    return bindVO->AddItemVO(std::make_unique<StuffItemVO>(row(), std::move(foodMack)));
}

// The slot's timers must be added before this call, because AddStuffTrans hands the item's images
// to the timers it finds there.
void StuffItemBase::AddItemObject(StuffItemVO* slot, engine::Transform* holder, size_t key, bool resprite) {
    if (key >= bindVO->stuffKeys.size()) return;
    engine::Transform* obj = TavroMonoUtil::FindChild(holder, bindVO->stuffKeys[key]);
    if (!obj) {
        TavroLog::Error("查找不到食物对象:", bindVO->stuffId(), bindVO->stuffKeys[key]);
        slot->stuffObjList.emplace_back();  // keeps item k at entry k
        return;
    }
    if (resprite) StuffItemVO::ChangeFoodImage(obj);
    slot->AddStuffTrans(obj);
    if (bindVO->isFood && stuffMgr) stuffMgr->AddFoodLib(bindVO->EntryFood(int(key)), obj);
}

void StuffItemBase::ShowLevelNodes(const std::function<void(engine::Transform*, bool)>& visit) {
    const UDataStuff* r = row();
    if (!r) return;
    int level = GetLevel();
    for (int n = 1; n <= r->levelMax; ++n) {
        engine::Transform* node = TavroMonoUtil::FindChild(trans, TAG_LV + std::to_string(n));
        // The level nodes must be numbered without a gap: if LV_2 is missing, LV_3 keeps the
        // visibility it had.
        if (!node) break;
        node->gameObject()->SetActive(n == level);
        if (visit) visit(node, n == level);
    }
}

engine::Transform* StuffItemBase::NumNode(engine::Transform* station, int n) {
    return TavroMonoUtil::FindChild(station, TAG_NUM + std::to_string(n));
}

// ind keeps its old value when the result is false. A slot in FAIL_TIME is passed over.
bool StuffItemBase::FirstCompleteSlot(int& ind) const {
    for (int i = 0; i < bindVO->GetItemCount(); ++i)
        if (bindVO->GetItemVO(i)->GetItemState() == State::COMPLETE) {
            ind = i;
            return true;
        }
    return false;
}
