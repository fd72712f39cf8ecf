/*
 * Builds one slot for each open place, decides what a tap on it does, and animates what is thrown
 * away. OnInit opens the places through OpenSlotNode and AddLevelStuff, then NoticeGuide sets each
 * one's first content. A tap enters at CheckBtnClick; a discard runs on through DelStuff to
 * SetDelStuffFly, while a product taken comes back through OnMoveCallback. All places share
 * delTime, and a node's active flag tells an upgrade which places are already built.
 */
#include "level/stations/StuffMuchSingle.h"

#include <string>

#include "data/DataManagerGuide.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/motion/UiTweens.h"
#include "engine/ui/Image.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroMonoUtil.h"
#include "framework/USoundManager.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelLinks.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelStuffMgr.h"

namespace {
using State = EnumManager::StuffItemState;
constexpr int kPrefillLevel = 10;       // the tutorial level that prefills the steamer
constexpr int kPrefillStation = 10003;

// Gives 0 while there is no live UI, level manager or level row, so the comparison with
// kPrefillLevel simply fails.
int LevelNumber() {
    GameUI* ui = GameUI::Live();
    const UDataLevel* r = ui && ui->levelMgr ? ui->levelMgr->UData() : nullptr;
    return r ? r->level : 0;
}
}  // namespace

// Leaves the new slot's content to the caller: OnInit asks NoticeGuide, an upgrade empties it.
int StuffMuchSingle::OpenSlotNode(engine::Transform* node, const std::string& sprite) {
    node->gameObject()->SetActive(true);
    // Each button addresses the slot built for its own node, whatever nodes are missing before it.
    int index = bindVO->GetItemCount();
    // The count must be read before AddLevelStuff makes its slot. With Num_2 missing, Num_1 gets
    // index 0 and Num_3 gets index 1, not 2.
    AddBtnClick(node, index);
    AddLevelStuff(row(), node, sprite);
    return index;
}

void StuffMuchSingle::OnInit() {
    const UDataStuff* r = row();
    if (!r) return;
    int num = GetNum();
    std::string sprite = StuffDataManager::Instance().GetStuffLvSprite(r);
    for (int n = 1; n <= r->countMax; ++n) {
        engine::Transform* node = NumNode(trans, n);
        if (!node) continue;
        // A place not owned yet gets no slot and no button. Its inactive node is the mark by which
        // OnLevelUpBackFun later finds it.
        if (n > num) {
            node->gameObject()->SetActive(false);
            continue;
        }
        int index = OpenSlotNode(node, sprite);
        NoticeGuide(r, bindVO->GetItemVO(index));
    }
}

StuffItemVO* StuffMuchSingle::AddLevelStuff(const UDataStuff* stuffData, engine::Transform* numTrans,
                                            const std::string& imgName) {
    StuffItemVO* slot = NewSlot();
    slot->AddStuffNumTrans(numTrans);
    LoadSpriteManager::LoadSpriteByName(TavroMonoUtil::Find<engine::Image>(numTrans, "BG/Image"), imgName, false);
    LevelLinks::AddEffectTranList(TavroMonoUtil::FindChild(numTrans, "BG/TX_buhuguo_3"));
    float make = GetMackTime();
    // The make timer has to come first, since MakeTimer() looks only at timer 0. Both timers
    // precede the item objects, because a slot hands an object's raw and ripe images to timers it
    // already has.
    if (make > 0) slot->AddTimeModel(TavroMonoUtil::FindChild(numTrans, TAG_STUFF_MAKE), make, StuffTimeModelType::MAKE);
    if (stuffData && stuffData->failTime > 0)
        slot->AddTimeModel(TavroMonoUtil::FindChild(numTrans, TAG_TIME_FAIL), stuffData->failTime,
                           StuffTimeModelType::FAIL);
    engine::Transform* stick = TavroMonoUtil::FindChild(numTrans, TAG_STICK);
    if (stick) slot->SetStickTrans(stick);
    for (size_t k = 0; k < bindVO->stuffKeys.size(); ++k) {
        AddItemObject(slot, numTrans, k, true);
        if (!stick || !stuffMgr) continue;
        if (engine::Transform* burnt = TavroMonoUtil::FindChild(stick, bindVO->stuffKeys[k])) {
            StuffItemVO::ChangeFoodImage(burnt);
            // Registered under the station id, which is how SetDelStuffFly asks for a picture to
            // fly when the station's product is not a dish.
            stuffMgr->AddStickFoodTran(bindVO->stuffId(), burnt);
        }
    }
    return slot;
}

// BBQTime carries over from slot to slot: the guide is asked for prefill 0 until it grants one,
// then for prefill 1, and so on. The order in which OnInit opens the places therefore decides
// which of them start filled.
void StuffMuchSingle::NoticeGuide(const UDataStuff* /*stuffData*/, StuffItemVO* itemVO) {
    if (!itemVO) return;
    int index = 0;
    if (LevelLinks::CheckGuideLevelStuff(bindVO->stuffId(), BBQTime, index)) {
        BBQTime += 1;
        itemVO->SetStuffActive(index, false, true);
        return;
    }
    if (LevelNumber() == kPrefillLevel && bindVO->stuffId() == kPrefillStation && BBQTime == 0) {
        // Set even outside the guide, so only the first slot to get here can be prefilled.
        BBQTime = 1;
        if (DataManagerGuide::isInGuide) {
            itemVO->SetStuffActive(0, true, true);
            return;
        }
    }
    itemVO->SetStuffActive(-1, false, true);
}

// True lets the tap go on to take the product; false ends it here. A product that is taken empties
// its slot through OnMoveCallback, so a second tap normally finds something to discard only when
// the first could not place it.
bool StuffMuchSingle::CheckBtnClick(int& ind, engine::Transform* button) {
    StuffItemVO* slot = bindVO->GetItemVO(ind);
    if (!slot) return false;
    switch (slot->GetItemState()) {
        case State::COMPLETE:
            if (CheckDel()) {
                DelStuff(slot, button, ind);
                return false;
            }
            return true;
        case State::FAIL_TIME:
            return true;  // ready and burning: never thrown away by a double tap
        case State::DISUSE:
            DelStuff(slot, button, ind);
            return false;
        default:
            return false;
    }
}

// Tells whether this tap completes a double tap. With a window of 0.5, taps at 10.0 and 10.3 are
// 0.3 apart and discard; delTime is then 0, so a third tap at 10.4 measures 10.4 and counts as a
// first tap again.
bool StuffMuchSingle::CheckDel() {
    float t = engine::Time::time();
    if (t - delTime < parametData.delStuffTime) {
        delTime = 0;
        return true;
    }
    delTime = t;
    return false;
}

void StuffMuchSingle::DelStuff(StuffItemVO* itemVO, engine::Transform* button, int ind) {
    // During the guide a discard goes through only in a FoodRipe step; in other steps the slot
    // keeps its product.
    if (DataManagerGuide::isInGuide &&
        !(DataManagerGuide::guideData &&
          DataManagerGuide::guideData->guideType == static_cast<int>(EnumManager::GuideType::FoodRipe)))
        return;
    // The flight must start before the slot is emptied, because it reads the slot's item index to
    // choose the picture.
    SetDelStuffFly(ind, button);
    itemVO->SetStuffActive(-1, false, true);
    USoundManager::Play("丢垃圾");
}

void StuffMuchSingle::SetDelStuffFly(int ind, engine::Transform* button) {
    GameUI* ui = GameUI::Live();
    StuffItemVO* slot = bindVO->GetItemVO(ind);
    if (!ui || !slot || !stuffMgr) return;
    // The landing comes 0.3 s later, when the level may be gone. The callbacks therefore hold Refs
    // and look the UI up again instead of keeping plain pointers.
    engine::Ref<engine::GameObject> buttonObj = button ? button->gameObject() : nullptr;
    auto count = [buttonObj] {
        GameUI* live = GameUI::Live();
        if (!live || !live->npcMgr) return;
        live->npcMgr->foodDisObj(buttonObj.get());
        live->npcMgr->foodDiscardNum(1);
    };
    // A dish station flies the picture of the dish in this slot; other stations fly a burnt
    // picture registered in AddLevelStuff.
    engine::Transform* copy = bindVO->isFood ? stuffMgr->GetFoodTrans(bindVO->EntryFood(slot->GetItemInd()))
                                             : stuffMgr->GetStickFoodTran(bindVO->stuffId());
    engine::Transform* trash = ui->diffuseTran.get();
    engine::Image* trashImg = trash ? trash->gameObject()->GetComponent<engine::Image>() : nullptr;
    // With trashIndex 2 the sprites are "lv2_garbage_open" and "lv2_garbage_close".
    std::string bin = "lv" + std::to_string(ui->trashIndex) + "_garbage_";
    if (trashImg) LoadSpriteManager::LoadSpriteByName(trashImg, bin + "open", false);
    if (!copy || !trash) {
        // No picture to fly (or no bin): the discard still counts when the flight would land.
        engine::Tweens::DelayedCall(kDelFlyTime, count, ui->gameObject());
        return;
    }
    auto* inner = TavroMonoUtil::Find<engine::Image>(copy, "Image");
    if (inner) engine::UiTweens::DoFade(inner, 0.5f, kDelFlyTime);
    copy->SetLocalScale({1, 1, 1});
    engine::Vector3 from = button ? button->position() : copy->position();
    from.z = 0;
    copy->SetPosition(from);
    copy->gameObject()->SetActive(true);
    // The picture is reused between discards, so an earlier tween on it has to end before the new
    // move starts, or both would set its position.
    engine::Tweens::Kill(copy);
    engine::Ref<engine::Transform> copyRef = copy;
    engine::Ref<engine::Image> innerRef = inner;
    engine::Ref<engine::Image> trashRef = trashImg;
    engine::Tweens::DoMove(copy, trash->position(), kDelFlyTime).OnComplete([copyRef, innerRef, trashRef, bin, count] {
        // Scale and alpha are put back on landing, so the picture is opaque and full size at its
        // next use.
        if (engine::Transform* c = copyRef.get()) {
            c->gameObject()->SetActive(false);
            c->SetLocalScale({1, 1, 1});
        }
        if (engine::Image* i = innerRef.get()) i->SetAlpha(1);
        if (engine::Image* t = trashRef.get()) LoadSpriteManager::LoadSpriteByName(t, bin + "close", false);
        count();
    });
}

void StuffMuchSingle::OnMoveCallback(int ind) {
    if (StuffItemVO* slot = bindVO->GetItemVO(ind)) slot->SetStuffActive(-1, false, true);
    // A tap that took a product must not count as the first half of a double tap, or a quick tap
    // on the next ready place would throw that one away.
    delTime = 0;
}

// An upgrade from two places to three gives Num_1 and Num_2 the new sprite and opens Num_3. Open
// places keep their slot, so food cooking there is not disturbed.
void StuffMuchSingle::OnLevelUpBackFun() {
    const UDataStuff* r = row();
    if (!r) return;
    int owned = StuffDataSup::GetStuffNum(r);
    std::string sprite = StuffDataManager::Instance().GetStuffLvSprite(r);
    for (int n = 1; n <= r->countMax && n <= owned; ++n) {
        engine::Transform* node = NumNode(trans, n);
        if (!node) continue;
        if (node->gameObject()->activeSelf()) {
            LoadSpriteManager::LoadSpriteByName(TavroMonoUtil::Find<engine::Image>(node, "BG/Image"), sprite, false);
            continue;
        }
        int index = OpenSlotNode(node, sprite);
        // A place opened in mid-level starts empty and skips NoticeGuide, whose prefills belong to
        // the level start.
        bindVO->GetItemVO(index)->SetStuffActive(-1, false, true);
    }
}

// Renews the food pictures, raw to burnt, where OnLevelUpBackFun renews the places themselves. The
// stick child holds its own set under the same keys.
void StuffMuchSingle::OnStuffLvUpEffectNext(const UDataStuff* /*sdt*/) {
    const UDataStuff* r = row();
    if (!r) return;
    int owned = StuffDataSup::GetStuffNum(r);
    for (int n = 1; n <= r->countMax && n <= owned; ++n) {
        engine::Transform* node = NumNode(trans, n);
        if (!node || !node->gameObject()->activeSelf()) continue;
        engine::Transform* stick = TavroMonoUtil::FindChild(node, TAG_STICK);
        for (const std::string& key : bindVO->stuffKeys) {
            if (engine::Transform* obj = TavroMonoUtil::FindChild(node, key)) StuffItemVO::ChangeFoodImage(obj);
            if (engine::Transform* obj = TavroMonoUtil::FindChild(stick, key)) StuffItemVO::ChangeFoodImage(obj);
        }
    }
}
