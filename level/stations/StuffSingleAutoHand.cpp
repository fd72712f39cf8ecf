/*
 * Runs a one-slot machine that nobody needs to tap: the slot is built with OnFoodMackEnd as its
 * callback, and the end of cooking empties it and sends the product on through the station
 * manager's StuffClick. The slot is always index 0.
 */
#include "level/stations/StuffSingleAutoHand.h"

#include "data/StuffDataManager.h"
#include "engine/ui/Image.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroMonoUtil.h"
#include "level/LevelStuffMgr.h"

void StuffSingleAutoHand::OnInit() { BuildAutoSlot(); }

void StuffSingleAutoHand::BuildAutoSlot() {
    StuffItemVO* slot = NewSlot([this] { OnFoodMackEnd(); });
    float make = GetMackTime();
    if (make > 0) slot->AddTimeModel(TavroMonoUtil::FindChild(trans, TAG_STUFF_MAKE), make, StuffTimeModelType::MAKE);
    for (size_t k = 0; k < bindVO->stuffKeys.size(); ++k) AddItemObject(slot, trans, k, true);
    slot->SetStuffActive(-1, false, true);
    // Reuses the upgrade step to give the machine its first background.
    OnLevelUpBackFun();
}

void StuffSingleAutoHand::OnFoodMackEnd() {
    // The slot is emptied before the hand-over, so the station is free again whether or not
    // StuffClick finds a taker. The next station it reports is not used.
    OnMoveCallback(0);
    StuffBindVO* next = nullptr;
    if (stuffMgr) stuffMgr->StuffClick(bindVO, 0, nullptr, next, false);
}

void StuffSingleAutoHand::OnMoveCallback(int ind) {
    if (StuffItemVO* slot = bindVO->GetItemVO(ind)) slot->SetStuffActive(-1, false, true);
}

void StuffSingleAutoHand::OnLevelUpBackFun() {
    LoadSpriteManager::LoadSpriteByName(TavroMonoUtil::Find<engine::Image>(trans, "BG/Image"),
                                        StuffDataManager::Instance().GetStuffLvSprite(row()), false);
}

void StuffSingleAutoHand::OnStuffLvUpEffectNext(const UDataStuff* /*stuffData*/) {
    for (const std::string& key : bindVO->stuffKeys)
        if (engine::Transform* obj = TavroMonoUtil::FindChild(trans, key)) StuffItemVO::ChangeFoodImage(obj);
}
