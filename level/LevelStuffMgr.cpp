#include "level/LevelStuffMgr.h"

#include <algorithm>

#include "data/DataManagerFood.h"
#include "data/GameCommonLogicMgr.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/TavroLog.h"
#include "level/GameLevelMgr.h"
#include "level/LevelLinks.h"
#include "framework/TavroMonoUtil.h"
#include "level/GameUI.h"

void LevelStuffMgr::Init(engine::Transform* levelRoot) {
    InitLevelTrans(levelRoot);
    InitFoodGroup();
}

void LevelStuffMgr::InitLevelTrans(engine::Transform* levelRoot) {
    levelTrans = levelRoot;
    stuffParentTrans = TavroMonoUtil::FindChild(levelRoot, "Stuff");
    if (!stuffParentTrans && levelRoot)
        engine::Debug::LogError("关卡布局缺少Stuff节点:" + levelRoot->gameObject()->name());
    if (GameUI* ui = GameUI::Live()) {
        npcMgr = ui->npcMgr.get();
        levelMgr = ui->levelMgr.get();
    }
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
    if (levelMgr) levelMgr->RandomFood();
}

std::vector<int> LevelStuffMgr::SetFoodGroup(int ind, int createNum) {
    NPCFoodGroupVO* bubble = GetFoodGroup(ind);
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    std::vector<int> order;
    if (levelMgr && row && row->specialLevel) {
        order = levelMgr->GetEndLessLevelFoodList(createNum, row->level);
    } else {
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
        order.resize(size_t(kMaxOrder));
    }
    if (!bubble) return order;
    for (size_t k = 0; k < order.size(); ++k)
        bubble->SetFood(int(k), DataManagerFood::Instance().GetFood(order[k]), int(order.size()));
    return order;
}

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
    return goldList[size_t(std::clamp(ind, 0, int(goldList.size()) - 1))].get();
}

std::vector<NPCFoodGoldVO*> LevelStuffMgr::GetNPCFoodGoldVO() const {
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

engine::Transform* LevelStuffMgr::InstantiateTrans(engine::Transform* obj) {
    engine::Transform* parent = FoodStuffParent();
    engine::GameObject* copy = engine::Instantiate(obj->gameObject(), parent);
    for (const auto& child : copy->children())
        if (child->name().starts_with("Stuff_")) child->SetActive(true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform())) rect->SetAnchoredPosition({0, 0});
    copy->transform()->SetLocalRotation(engine::Quaternion::Identity());
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->SetName(obj->name());
    copy->SetActive(false);
    return copy->transform();
}

void LevelStuffMgr::AddFoodLib(int foodId, engine::Transform* obj) {
    auto& list = foodModelLib[foodId];
    if (list.empty() && obj) list.emplace_back(InstantiateTrans(obj));
}

engine::Transform* LevelStuffMgr::GetFoodTrans(int foodId) {
    auto it = foodModelLib.find(foodId);
    if (it == foodModelLib.end() || it->second.empty()) {
        engine::Debug::LogError("食物的原料没有解锁：" + std::to_string(foodId));
        return nullptr;
    }
    for (auto& copy : it->second)
        if (copy && !copy->gameObject()->activeSelf()) {
            copy->SetLocalScale({1, 1, 1});
            return copy.get();
        }
    engine::Transform* first = it->second.front().get();
    if (!first) return nullptr;
    engine::Transform* copy = InstantiateTrans(first);
    it->second.emplace_back(copy);
    return copy;
}
