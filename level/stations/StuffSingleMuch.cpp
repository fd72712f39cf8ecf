/*
 * Keeps a row of cups filled, one slot per visible cup, with a single button for the whole row.
 * OnInit builds the cups and StartReady starts them together; a tap picks the first ready cup, and
 * OnMoveCallback starts its refill. ShowCHange serves both upgrade callbacks, moving the cups to
 * the new level's places and adding those still inactive.
 */
#include "level/stations/StuffSingleMuch.h"

#include <string>

#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "engine/core/GameObject.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/USoundManager.h"
#include "level/LevelLinks.h"

namespace {
USoundManager::Sound gPour{"倒果汁声音"};  // a cup filled

// A cup without a matching place stays where it is.
void MoveTo(engine::Transform* node, const std::vector<engine::Transform*>& places, int i) {
    if (i < int(places.size()) && places[i]) node->SetPosition(places[i]->position());
}
}  // namespace

const UDataStuff* StuffSingleMuch::Predecessor() const {
    const UDataStuff* last = bindVO ? StuffDataManager::Instance().FindCurStuffLastStuff(bindVO->stuffId()) : nullptr;
    if (!last) {
        TavroLog::Error("杯子没有前置原料:", bindVO ? bindVO->stuffId() : 0);
        return row();
    }
    return last;
}

void StuffSingleMuch::OnInit() {
    AddBtnClick(trans, 0);
    const UDataStuff* last = Predecessor();
    if (!last) return;
    // Level 0 counts as 1, so the row shows at least one cup.
    int level = std::max(1, StuffDataSup::GetStuffInitLv(last));
    std::vector<engine::Transform*> places = CalculateCupPosTran(level);
    for (int n = 1; n <= last->countMax; ++n) {
        engine::Transform* node = NumNode(trans, n);
        // Cups are numbered without gaps, so the first missing node ends the row.
        if (!node) break;
        if (n > level) {
            node->gameObject()->SetActive(false);
            continue;
        }
        node->gameObject()->SetActive(true);
        MoveTo(node, places, n - 1);
        AddNumStuff(row(), node);
    }
    StartReady();
}

// At level 3 the places are the children of "pos3" in order, and cup n takes place n - 1. A
// missing node gives an empty list, which leaves the cups unmoved.
std::vector<engine::Transform*> StuffSingleMuch::CalculateCupPosTran(int level) const {
    std::vector<engine::Transform*> out;
    engine::Transform* pos =
        TavroMonoUtil::FindChild(TavroMonoUtil::FindChild(trans, "MovePos"), "pos" + std::to_string(std::max(1, level)));
    if (!pos) return out;
    if (level <= 1) {
        out.push_back(pos);
        return out;
    }
    for (const auto& child : pos->gameObject()->children()) out.push_back(child->transform());
    return out;
}

StuffItemVO* StuffSingleMuch::AddNumStuff(const UDataStuff* /*stuffData*/, engine::Transform* numTrans) {
    StuffItemVO* slot = NewSlot();
    slot->AddStuffNumTrans(numTrans);
    float make = GetMackTime();
    if (make > 0) slot->AddTimeModel(TavroMonoUtil::FindChild(numTrans, TAG_STUFF_MAKE), make, StuffTimeModelType::MAKE);
    for (size_t k = 0; k < bindVO->stuffKeys.size(); ++k) AddItemObject(slot, numTrans, k, true);
    // Starts empty; the caller fills it, through StartReady at level start or directly after an
    // upgrade.
    slot->SetStuffActive(-1, false, true);
    return slot;
}

void StuffSingleMuch::StartReady() {
    int unused = 0;
    // Asked once for the whole row, and only whether the guide names this station; the item index
    // it returns is ignored because a cup shows item 0.
    bool special = LevelLinks::CheckGuideLevelStuff(bindVO->stuffId(), 0, unused);
    for (auto& slot : bindVO->itemVOList) slot->SetStuffActive(0, special, true);
    gPour.Play();
}

bool StuffSingleMuch::CheckBtnClick(int& ind, engine::Transform* /*tran*/) {
    // The row's button always passes index 0, so ind is replaced by the cup really ready.
    return FirstCompleteSlot(ind);
}

void StuffSingleMuch::OnMoveCallback(int ind) {
    gPour.Play();
    // Item 0 again rather than -1: with a make timer the cup fills anew, without one it is ready
    // at once.
    if (StuffItemVO* slot = bindVO->GetItemVO(ind)) slot->SetStuffActive(0, false, true);
}

void StuffSingleMuch::ShowCHange() {
    const UDataStuff* last = Predecessor();
    const UDataStuff* r = row();
    if (!last || !r) return;
    int level = StuffDataSup::GetStuffLv(last);
    std::vector<engine::Transform*> places = CalculateCupPosTran(level);
    for (int n = 1; n <= r->countMax; ++n) {
        engine::Transform* node = NumNode(trans, n);
        if (!node) break;
        if (n > level) continue;
        MoveTo(node, places, n - 1);
        // A cup already shown keeps its slot and running timer and only gets new pictures. This
        // also makes a second call for the same upgrade harmless: the cup added by the first is
        // active by then.
        if (node->gameObject()->activeSelf()) {
            for (const std::string& key : bindVO->stuffKeys)
                if (engine::Transform* obj = TavroMonoUtil::FindChild(node, key)) StuffItemVO::ChangeFoodImage(obj);
            continue;
        }
        node->gameObject()->SetActive(true);
        AddNumStuff(r, node)->SetStuffActive(0, false, true);
        gPour.Play();
    }
}
