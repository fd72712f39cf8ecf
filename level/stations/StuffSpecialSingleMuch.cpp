/*
 * Manages a tray whose cups wait empty until the preceding station fills them. OnInit builds a
 * slot for each visible cup, a tap on the shared button takes the first ready one, and
 * OnMoveCallback empties it. The two upgrade callbacks split the work: one renews backgrounds and
 * adds cups, the other renews the item pictures.
 */
#include "level/stations/StuffSpecialSingleMuch.h"

#include "data/StuffDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroMonoUtil.h"

namespace {

void SetBg(engine::Transform* node, const std::string& bg) {
    LoadSpriteManager::LoadSpriteByName(TavroMonoUtil::Find<engine::Image>(node, "BG/Image"), bg, false);
}

// An item object's own picture, when it has one, shows the tray's background too.
void SetOwnBg(engine::Transform* obj, const std::string& bg) {
    // An object that is missing or has no Image of its own is passed over.
    if (auto* img = obj ? obj->gameObject()->GetComponent<engine::Image>() : nullptr)
        LoadSpriteManager::LoadSpriteByName(img, bg, false);
}
}  // namespace

void StuffSpecialSingleMuch::OnInit() {
    AddBtnClick(trans, 0);
    const UDataStuff* r = row();
    if (!r) return;
    std::string bg = StuffDataManager::Instance().GetStuffGameBgSprite(r);
    int num = GetNum();
    for (int n = 1; n <= r->countMax; ++n) {
        engine::Transform* node = NumNode(trans, n);
        if (!node) break;
        // Hidden cups get no slot, and their inactive node marks them for OnLevelUpBackFun to
        // build later.
        node->gameObject()->SetActive(n <= num);
        if (n <= num) AddNumStuff(r, node, bg);
    }
}

StuffItemVO* StuffSpecialSingleMuch::AddNumStuff(const UDataStuff* /*stuffData*/, engine::Transform* numTrans,
                                                 const std::string& bgImgName) {
    SetBg(numTrans, bgImgName);
    StuffItemVO* slot = NewSlot();
    slot->AddStuffNumTrans(numTrans);
    for (size_t k = 0; k < bindVO->stuffKeys.size(); ++k) {
        SetOwnBg(TavroMonoUtil::FindChild(numTrans, bindVO->stuffKeys[k]), bgImgName);
        AddItemObject(slot, numTrans, k, true);
    }
    // With no timers, the slot stays empty until the predecessor fills it.
    slot->SetStuffActive(-1, false, true);
    return slot;
}

bool StuffSpecialSingleMuch::CheckBtnClick(int& ind, engine::Transform* /*tran*/) {
    // One button covers the tray and passes index 0, so ind is changed to the first ready cup.
    return FirstCompleteSlot(ind);
}

void StuffSpecialSingleMuch::OnMoveCallback(int ind) {
    // The cup stays empty after it is taken; it does not refill itself.
    if (StuffItemVO* slot = bindVO->GetItemVO(ind)) slot->SetStuffActive(-1, false, true);
}

void StuffSpecialSingleMuch::OnLevelUpBackFun() {
    const UDataStuff* r = row();
    if (!r) return;
    std::string bg = StuffDataManager::Instance().GetStuffGameBgSprite(r);
    int num = GetNum();
    // Going from two cups to three, the first two only change background and keep what they hold,
    // while the third is shown and given a new, empty slot.
    for (int n = 1; n <= r->countMax && n <= num; ++n) {
        engine::Transform* node = NumNode(trans, n);
        if (!node) break;
        if (!node->gameObject()->activeSelf()) {
            // Activating the node also guards against a second slot for the same cup, since the
            // next upgrade takes the other branch.
            node->gameObject()->SetActive(true);
            AddNumStuff(r, node, bg);
            continue;
        }
        SetBg(node, bg);
        for (const std::string& key : bindVO->stuffKeys) SetOwnBg(TavroMonoUtil::FindChild(node, key), bg);
    }
}

void StuffSpecialSingleMuch::OnStuffLvUpEffectNext(const UDataStuff* /*sDt*/) {
    const UDataStuff* r = row();
    if (!r) return;
    for (int n = 1; n <= r->countMax; ++n) {
        engine::Transform* node = NumNode(trans, n);
        // Inactive cups are skipped, as they have no slot yet.
        if (!node || !node->gameObject()->activeSelf()) continue;
        for (const std::string& key : bindVO->stuffKeys)
            if (engine::Transform* obj = TavroMonoUtil::FindChild(node, key)) StuffItemVO::ChangeFoodImage(obj);
    }
}
