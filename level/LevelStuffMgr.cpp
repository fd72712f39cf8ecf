/*
 * Turns the kitchen layout into working stations, passes what they produce along, lends out pooled
 * pictures and fills the customers' order bubbles. Init comes first: it takes the managers from
 * the level panel, binds the stations the level's dishes need, then builds the seats' objects and
 * has the orders prepared. After that, taps enter through StuffClick, which hands the product to
 * another station or to the customer manager. bindVOList owns the stations and stuffdic only
 * points into it, so the two must be rebuilt together. The picture pools have no separate
 * bookkeeping: an inactive copy is free and an active one is in use.
 */
#include "level/LevelStuffMgr.h"

#include <algorithm>
#include <set>

#include "data/DataManagerFood.h"
#include "data/GameCommonLogicMgr.h"
#include "data/LevelDataSup.h"
#include "data/StuffDataManager.h"
#include "data/UDataFood.h"
#include "data/UDataFormat.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UDataManager.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelLinks.h"
#include "level/LevelNPCMgr.h"
#include "level/stations/SpecialStuffSingleAutoHand.h"
#include "level/stations/StuffMuchSingle.h"
#include "level/stations/StuffSingle.h"
#include "level/stations/StuffSingleAutoHand.h"
#include "level/stations/StuffSingleDisplay.h"
#include "level/stations/StuffSingleMuch.h"
#include "level/stations/StuffSpecialSingleMuch.h"

void LevelStuffMgr::Init(engine::Transform* levelRoot) {
    stickTranDic.clear();
    bindVOList.clear();
    InitLevelTrans(levelRoot);
    InitFoodGroup();
}

void LevelStuffMgr::InitLevelTrans(engine::Transform* levelRoot) {
    levelTrans = levelRoot;
    stuffParentTrans = TavroMonoUtil::FindChild(levelRoot, "Stuff");
    if (!stuffParentTrans && levelRoot)
        engine::Debug::LogError("关卡布局缺少Stuff节点:" + levelRoot->gameObject()->name());
    // The managers must be set before InitStuffData, which reads the level's dishes through
    // levelMgr to decide which stations stay.
    if (GameUI* ui = GameUI::Live()) {
        npcMgr = ui->npcMgr.get();
        levelMgr = ui->levelMgr.get();
    }
    InitStuffData();
}

// ---- stations

void LevelStuffMgr::InitStuffData() {
    // Holds every station id in the recipes of the level's dishes. A dish id without a row adds
    // nothing.
    std::set<int> needed;
    const UDataLevel* level = levelMgr ? levelMgr->UData() : nullptr;
    for (int food : LevelDataSup::GetLevelFoodLib(level))
        if (const UDataFood* dish = UDataManager::GetValueById<UDataFood>(food))
            needed.insert(dish->stuff.begin(), dish->stuff.end());
    // Cleared before the parent test, so a layout without its "Stuff" node leaves an empty map and
    // not pointers to stations Init has already freed.
    stuffdic.clear();
    engine::Transform* parent = stuffParentTrans.get();
    if (!parent) return;
    // The children are listed first, so the walk does not depend on the live child list while
    // nodes are being destroyed.
    std::vector<engine::Transform*> nodes;
    for (const auto& child : parent->gameObject()->children()) nodes.push_back(child->transform());
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        engine::Transform* node = *it;
        int id = 0;
        if (!UDataFormat::TryInt(node->gameObject()->name(), id)) {
            TavroLog::Error("原料节点名称错误:", node->gameObject()->name());
            continue;
        }
        if (!StuffDataManager::Instance().GetStuff(id)) continue;  // logged by the catalog
        // The end of the chain decides, not the node's own id. With A leading to B and B to C, a
        // recipe naming C keeps all three nodes, since each chain ends in C; a recipe naming only
        // B keeps none of them.
        if (!needed.count(GetNextStuffId(id))) {
            engine::Object::Destroy(node->gameObject());
            continue;
        }
        auto vo = std::make_unique<StuffBindVO>(id, node);
        vo->item = CreatStuffItem(vo->modelType);
        if (!vo->item) {
            // No behaviour: not tappable, the node stays as laid out and the level starts.
            TavroLog::Error("原料没有行为:", id, static_cast<int>(vo->modelType));
            continue;
        }
        // The plain pointer is taken before the move, which leaves the object at the same address.
        // Init runs last, when the station can already be found through GetBindVO; stations later
        // in the walk are not bound yet at that moment.
        StuffBindVO* bound = vo.get();
        stuffdic[id] = bound;
        bindVOList.push_back(std::move(vo));
        bound->item->Init(bound, bound->modelType);
    }
}

int LevelStuffMgr::GetNextStuffId(int stuffId) const {
    StuffDataManager& stuffs = StuffDataManager::Instance();
    // A chain without a cycle visits each row at most once, so it never takes as many steps as
    // there are rows. With two rows A and B naming each other, the walk goes A, B, A and stops at
    // step 2, returning A.
    const size_t maxSteps = stuffs.GetUDataStuffList().size();
    int cur = stuffId;
    for (size_t steps = 0;; ++steps) {
        const UDataStuff* row = stuffs.GetStuff(cur);
        // An id without a row also ends the chain and is itself returned, so the result need not
        // be an existing station.
        if (!row || !row->HasNextStuff()) return cur;
        if (steps >= maxSteps) {
            TavroLog::Error("原料链循环:", stuffId);
            return cur;
        }
        cur = row->nextStuff;
    }
}

std::unique_ptr<StuffItemBase> LevelStuffMgr::CreatStuffItem(StuffModelType modelType) {
    switch (modelType) {
        case StuffModelType::空: return nullptr;
        case StuffModelType::单品: return std::make_unique<StuffSingle>();
        case StuffModelType::多个单品:
        case StuffModelType::特殊多个单品: return std::make_unique<StuffMuchSingle>();
        case StuffModelType::单品多个: return std::make_unique<StuffSingleMuch>();
        case StuffModelType::特殊单品多个: return std::make_unique<StuffSpecialSingleMuch>();
        case StuffModelType::单品自动分发: return std::make_unique<StuffSingleAutoHand>();
        case StuffModelType::纯展示: return std::make_unique<StuffSingleDisplay>();
        case StuffModelType::特殊单品自动分发: return std::make_unique<SpecialStuffSingleAutoHand>();
    }
    // Reached only by a value that matches no case; type 空 returns null above without a log line.
    TavroLog::Error("原料类型错误:", static_cast<int>(modelType));
    return nullptr;
}

StuffBindVO* LevelStuffMgr::GetBindVO(int stuffId) const {
    auto it = stuffdic.find(stuffId);
    return it == stuffdic.end() ? nullptr : it->second;
}

// True means the tap had an effect: the product was taken, or a waiting automatic station was
// started. nextBindVO is written only on the successor and topping routes, and may be set even
// when the result is false, so callers should test the result first.
bool LevelStuffMgr::StuffClick(StuffBindVO* bindVO, int ind, engine::Transform* trans, StuffBindVO*& nextBindVO,
                               bool isAutoComplete) {
    const UDataStuff* row = bindVO ? bindVO->stuffData() : nullptr;
    if (!row) return false;
    if (row->HasNextStuff()) {
        // A tap by hand only starts this station's timer, and is refused while the timer already
        // shows, so tapping again cannot restart it. The call with isAutoComplete set skips this
        // block and hands the product to the successor.
        if (bindVO->modelType == StuffModelType::特殊单品自动分发 && !isAutoComplete) {
            StuffItemVO* slot = bindVO->GetItemVO(0);
            StuffTimeModel* make = slot ? slot->MakeTimer() : nullptr;
            if (!slot || (make && make->IsAleradyShowTime())) return false;
            slot->SetTimeModelActive(true, false);
            slot->SetNumTransAnim(0);
            return true;
        }
        nextBindVO = GetBindVO(row->nextStuff);
        return nextBindVO && nextBindVO->item && nextBindVO->item->ShowNextStuff(0);
    }
    // The dish is looked up by the slot's own item index, not by ind. The result is false when no
    // customer takes it, and nextBindVO stays as the caller left it.
    if (bindVO->isFood) {
        StuffItemVO* slot = bindVO->GetItemVO(ind);
        return slot && npcMgr && npcMgr->CheckFood(bindVO->EntryFood(slot->GetItemInd()), trans);
    }
    // What remains is a topping. The dish station gets every position at which its endStuffList
    // names this station, because one topping can belong to several entries.
    StuffBindVO* dish = bindVO->stuffVO() ? GetBindVO(bindVO->stuffVO()->foodStuffId) : nullptr;
    if (!dish || !dish->item || !dish->stuffVO()) return false;
    nextBindVO = dish;
    return dish->item->ShowNextStuff(GetAllEndIndex(dish->stuffVO()->endStuffList, bindVO->stuffId()));
}

// For example, the list 5, 7, 5 with element 5 gives 0 and 2; an element that is not in the list
// gives an empty result.
std::vector<int> LevelStuffMgr::GetAllEndIndex(const std::vector<int>& tagList, int tagElement) {
    std::vector<int> out;
    for (int i = 0; i < int(tagList.size()); ++i)
        if (tagList[i] == tagElement) out.push_back(i);
    return out;
}

// Stops at the first index the station accepts, so one call fills at most one place and the order
// of indList sets the priority. An empty list gives false.
bool LevelStuffMgr::CheckShowStuff(StuffItemBase& baseStuff, const std::vector<int>& indList) {
    for (int i : indList)
        if (baseStuff.ShowNextStuff(i)) return true;
    return false;
}

// ---- picture pools

engine::Transform* LevelStuffMgr::InstantiateTrans(engine::Transform* obj) {
    engine::Transform* parent = FoodStuffParent();
    engine::GameObject* copy = engine::Instantiate(obj->gameObject(), parent);
    // Direct children named "Stuff_" are switched on, so the copy shows these parts even if the
    // source had some of them hidden.
    for (const auto& child : copy->children())
        if (child->name().starts_with("Stuff_")) child->SetActive(true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform())) rect->SetAnchoredPosition({0, 0});
    copy->transform()->SetLocalRotation(engine::Quaternion::Identity());
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->SetName(obj->name());
    // Hidden means free: a new copy stays available to the pool until its borrower shows it.
    copy->SetActive(false);
    return copy->transform();
}

// Unlike InstantiateTrans, this leaves the children's visibility as it was in the source.
engine::Transform* LevelStuffMgr::InstanceStickTran(engine::Transform* obj) {
    engine::GameObject* copy = engine::Instantiate(obj->gameObject(), FoodStuffParent(), false);
    engine::Transform* t = copy->transform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale({1, 1, 1});
    copy->SetActive(false);
    copy->SetName(obj->gameObject()->name());
    return t;
}

void LevelStuffMgr::AddFoodLib(int foodId, engine::Transform* obj) {
    auto& list = foodModelLib[foodId];
    // A null obj leaves the list empty, so a later call with a picture can still fill it.
    if (list.empty() && obj) list.emplace_back(InstantiateTrans(obj));
}

void LevelStuffMgr::AddStickFoodTran(int foodId, engine::Transform* obj) {
    // Tested before the map is indexed, so a null obj creates no entry and a later call can still
    // supply the picture.
    if (stickTranDic.count(foodId) || !obj) return;
    stickTranDic[foodId].emplace_back(InstanceStickTran(obj));
}

// The borrower must show the copy before the next request, or the same one is handed out twice.
// Entries whose object has gone are skipped, and the pool grows to the largest number in use at
// once.
engine::Transform* LevelStuffMgr::BorrowStick(std::vector<engine::Ref<engine::Transform>>& pool) {
    for (auto& copy : pool)
        if (engine::Transform* t = copy.get(); t && !t->gameObject()->activeSelf()) {
            t->SetLocalScale({1, 1, 1});
            return t;
        }
    engine::Transform* first = pool.empty() ? nullptr : pool.front().get();
    if (!first) return nullptr;
    // The first copy may be on display at this moment; it still serves as the model, because the
    // new copy gets its own position, rotation, scale and hidden state.
    engine::Transform* fresh = InstanceStickTran(first);
    pool.emplace_back(fresh);
    return fresh;
}

engine::Transform* LevelStuffMgr::GetFoodTrans(int foodId) {
    auto it = foodModelLib.find(foodId);
    if (it == foodModelLib.end() || it->second.empty()) {
        engine::Debug::LogError("食物的原料没有解锁：" + std::to_string(foodId));
        return nullptr;
    }
    for (auto& copy : it->second)
        if (copy && !copy->gameObject()->activeSelf()) {
            // Only the scale is reset on a reused copy. Position and rotation remain from its last
            // use, so the borrower has to place it.
            copy->SetLocalScale({1, 1, 1});
            return copy.get();
        }
    engine::Transform* first = it->second.front().get();
    if (!first) return nullptr;
    engine::Transform* copy = InstantiateTrans(first);
    it->second.emplace_back(copy);
    return copy;
}

// A station without a pooled burnt picture gives null without a log line, unlike GetFoodTrans.
engine::Transform* LevelStuffMgr::GetStickFoodTran(int foodId) {
    auto it = stickTranDic.find(foodId);
    return it == stickTranDic.end() ? nullptr : BorrowStick(it->second);
}

void LevelStuffMgr::InitFoodGroup() {
    groupList.clear();
    goldList.clear();
    favorList.clear();
    GameUI* ui = GameUI::Live();
    foodGroupRoot = ui ? TavroMonoUtil::FindChild(ui->transform(), "NPCFoodGroup") : nullptr;
    engine::Transform* root = foodGroupRoot.get();
    if (!root) {
        engine::Debug::LogError("关卡界面缺少NPCFoodGroup节点");
    } else {
        if (GameCommonLogicMgr::GetSceneRate() == EnumManager::SceneRate::Scene21) root->SetLocalPosition({-42, 150, 0});
        engine::Transform* goldParent = TavroMonoUtil::FindChild(root, "NpcGoldParent");
        for (int i = 1; i <= kSeats; ++i) {
            const std::string seat = std::to_string(i);
            engine::Transform* group = TavroMonoUtil::FindChild(root, "FoodGroup" + seat);
            if (!group) continue;
            groupList.push_back(std::make_unique<NPCFoodGroupVO>(group, this));
            engine::Transform* gold = TavroMonoUtil::FindChild(goldParent, "Gold" + seat);
            if (!gold) continue;
            goldList.push_back(std::make_unique<NPCFoodGoldVO>(goldParent, gold));
            engine::Transform* favor = TavroMonoUtil::FindChild(goldParent, "Favor" + seat);
            if (!favor) continue;
            favorList.push_back(std::make_unique<NPCFoodFavorVO>(goldParent, favor));
        }
    }
    // Runs even when the bubbles are missing, because SetFoodGroup still returns an order for a
    // customer without a bubble.
    if (levelMgr) levelMgr->RandomFood();
}

std::vector<int> LevelStuffMgr::SetFoodGroup(int ind, int createNum) {
    NPCFoodGroupVO* bubble = GetFoodGroup(ind);
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    std::vector<int> order;
    if (levelMgr && row && row->specialLevel) {
        order = levelMgr->GetEndLessLevelFoodList(createNum, row->level);
    } else {
        // Guide dishes replace only the first customer's order, and only outside special levels;
        // an empty guide falls back to the normal list.
        std::vector<int> guide = createNum == 1 ? LevelLinks::GetGuideFood() : std::vector<int>{};
        if (!guide.empty()) {
            TavroLog::Log("引导关卡食材", guide.size());
            order = std::move(guide);
        } else if (levelMgr) {
            order = levelMgr->GetFoodList();
        }
    }
    if (order.empty()) {
        TavroLog::Error("没有随机到食物列表:", createNum);
        return order;
    }
    if (order.size() > size_t(kMaxOrder)) {
        TavroLog::Error("订单超过三道菜,只保留前三道:", order.size());
        // Cut before the bubble is filled and the order returned, so the customer asks for exactly
        // the dishes shown. An order of five keeps its dishes 0, 1 and 2.
        order.resize(size_t(kMaxOrder));
    }
    if (!bubble) return order;
    for (size_t k = 0; k < order.size(); ++k)
        bubble->SetFood(int(k), DataManagerFood::Instance().GetFood(order[k]), int(order.size()));
    return order;
}

// A bad index gives null here and is not clamped as for piles and icons, so an order cannot land
// in another seat's bubble.
NPCFoodGroupVO* LevelStuffMgr::GetFoodGroup(int ind) const {
    if (ind < 0 || ind >= int(groupList.size())) {
        TavroLog::Error("NPC食物数组获取失败", ind);
        return nullptr;
    }
    return groupList[size_t(ind)].get();
}

NPCFoodGoldVO* LevelStuffMgr::GetFoodGoldVO(int ind) const {
    if (goldList.empty()) {
        TavroLog::Error("食物金币对象获取失败");
        return nullptr;
    }
    // With three piles, index 3 gives pile 2 and index -1 gives pile 0. The empty test above must
    // come first, since clamping needs an upper bound not below 0.
    return goldList[size_t(std::clamp(ind, 0, int(goldList.size()) - 1))].get();
}

std::vector<NPCFoodGoldVO*> LevelStuffMgr::GetNPCFoodGoldVO() const {
    // The pointers are borrowed: goldList keeps ownership, and rebuilding the seats' objects ends
    // their validity.
    std::vector<NPCFoodGoldVO*> piles;
    for (const auto& pile : goldList) piles.push_back(pile.get());
    return piles;
}

NPCFoodFavorVO* LevelStuffMgr::GetNpcFoodFavorVO(int ind) const {
    if (favorList.empty()) {
        TavroLog::Error("食物 点赞的对象获取失败");
        return nullptr;
    }
    return favorList[size_t(std::clamp(ind, 0, int(favorList.size()) - 1))].get();
}

engine::Transform* LevelStuffMgr::FoodStuffParent() {
    // Looked up on first use and then kept. A failed lookup is not remembered, so the next call
    // tries again, and the node's placement is reset only when it has just been found.
    if (!foodStuffParent) {
        GameUI* ui = GameUI::Live();
        foodStuffParent = ui ? TavroMonoUtil::FindChild(ui->transform(), "NPCFoodGroup/FoodStuffParent") : nullptr;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(foodStuffParent.get())) rect->SetAnchoredPosition({0, 0});
        if (foodStuffParent) {
            foodStuffParent->SetLocalRotation(engine::Quaternion::Identity());
            foodStuffParent->SetLocalScale({1, 1, 1});
        }
    }
    return foodStuffParent.get();
}

