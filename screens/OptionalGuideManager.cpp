/*
 * Builds the child paths of a level's kitchen stations once, then turns the current orders and
 * slot states into the one path to point at. InitFoodPath must run first for each level, because
 * it fills both the list of guided dishes and the path table that the later lookups read. From
 * there FindFoodPath picks a dish with ChooseFood and hands it to FindPathForFood, which reads the
 * live station bindings and ends in PathOf. An empty string means no hint, and dish 0 means no
 * dish.
 */
#include "screens/OptionalGuideManager.h"

#include <algorithm>
#include <limits>

#include "data/DataManagerFood.h"
#include "data/LevelDataSup.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "data/UDataFormat.h"
#include "data/UDataFood.h"
#include "data/UDataStuff.h"
#include "framework/TavroLog.h"
#include "level/GameUI.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelStuffMgr.h"
#include "level/npc/NPCState.h"
#include "level/npc/NPCVO.h"
#include "level/stations/StuffBindVO.h"
#include "level/stations/StuffItemVO.h"

namespace {
using State = EnumManager::StuffItemState;
constexpr int kFirstChainId = 10002;  // a nextStuff below this ends the chain
constexpr int kFirstStationId = 10002;

// Gives null for an id without a row, so callers test the result before reading it.
const UDataStuff* Stuff(int id) {
    auto& dic = StuffDataManager::Instance().stuffDic;
    auto it = dic.find(id);
    return it == dic.end() ? nullptr : it->second.stuff;
}

// The last station of the nextStuff chain from id (a cycle stops at the first repeat).
int ChainEnd(int id) {
    std::vector<int> seen{id};
    // The id moves on before its row is looked up, so a next id without a row is still returned as
    // the end. With 10003 -> 10004 -> 10003, starting at 10003 gives 10004 and starting at 10004
    // gives 10003: in a cycle the end depends on the start.
    for (const UDataStuff* s = Stuff(id); s && s->nextStuff >= kFirstChainId;) {
        if (std::find(seen.begin(), seen.end(), s->nextStuff) != seen.end()) break;
        id = s->nextStuff;
        seen.push_back(id);
        s = Stuff(id);
    }
    return id;
}

// A missing binding or row gives 0, which no switch here lists, so it falls to the default branch.
int Type(const StuffBindVO* b) { return b && b->stuffData() ? b->stuffData()->modelType : 0; }

// Slot order decides, not the order of the states passed in. The slot stays owned by its binding;
// null means no slot matched or no binding was given.
StuffItemVO* FirstSlot(const StuffBindVO* b, std::initializer_list<State> states) {
    if (!b) return nullptr;
    for (const auto& slot : b->itemVOList)
        if (std::find(states.begin(), states.end(), slot->GetItemState()) != states.end()) return slot.get();
    return nullptr;
}

// Lists the states that do not count, so a state newly added to NPCState counts as waiting until
// it is named here. CheckNPCState works the other way round and names the states it accepts.
bool Waiting(const NPCVO* npc) {
    switch (npc->State()) {
        case NPCState::NONE:
        case NPCState::ENTER:
        case NPCState::AngerLeave:
        case NPCState::happyLeave:
            return false;
        default:
            return true;
    }
}
}  // namespace

bool OptionalGuideManager::CheckNPCState(int npcState) {
    const NPCState s = static_cast<NPCState>(npcState);
    return s == NPCState::WAIT || s == NPCState::AngerWait || s == NPCState::GetFood;
}

bool OptionalGuideManager::NeedsGuide(int dish) const {
    return dish > 0 && std::find(curLevelGuideFoodList.begin(), curLevelGuideFoodList.end(), dish) !=
                           curLevelGuideFoodList.end();
}

void OptionalGuideManager::InitFoodPath(engine::Transform* levelParent, const UDataLevel* udata) {
    // Cleared before the lookups that can fail, so a level whose layout is not found keeps no
    // paths of the level before it.
    foodId = 0;
    foodPathDic.clear();
    curLevelGuideFoodList = udata ? LevelDataSup::GetGuideFoodList(udata) : std::vector<int>{};
    engine::Transform* kitchen = levelParent && udata ? levelParent->Find(udata->levelPrefab) : nullptr;
    engine::Transform* stuffRoot = kitchen ? kitchen->Find("Stuff") : nullptr;
    if (!stuffRoot) {
        TavroLog::Error("路径查找失败:", udata ? udata->levelPrefab + "/Stuff" : std::string("Stuff"));
        return;
    }
    // The union of the stations of the guided dishes, each id once.
    std::vector<int> needed;
    for (int dish : curLevelGuideFoodList) {
        TavroLog::Log("当前所需引导是否ID", dish);
        if (const UDataFood* food = DataManagerFood::Instance().GetFood(dish))
            for (int s : food->stuff)
                if (std::find(needed.begin(), needed.end(), s) == needed.end()) needed.push_back(s);
    }
    for (int i = 0; i < stuffRoot->childCount(); ++i) {
        engine::Transform* child = stuffRoot->GetChild(i);
        const std::string& node = child->gameObject()->name();
        int id = 0;
        if (!UDataFormat::TryInt(node, id)) continue;
        const UDataStuff* stuff = Stuff(id);
        if (!stuff) continue;
        // A station is kept for where its chain ends, so the earlier stations leading to a needed
        // one get paths too: if 10003 leads to 10004 and a dish needs 10004, both are stored.
        const int end = ChainEnd(id);
        if (std::find(needed.begin(), needed.end(), end) == needed.end()) {
            TavroLog::Log("原料不包含下一级", id);
            continue;
        }
        std::vector<std::string> paths;
        // The position in this list is the index PathOf is asked for. With all children found,
        // Num_1 is entry 0 and Num_3 is entry 2, in line with slot indexes that count from 0.
        switch (stuff->modelType) {
            case 1: {
                // A level below 1 is raised to 1, so the lowest name looked up is LV_1.
                const int lv = std::max(1, StuffDataSup::GetStuffLv(stuff));
                const std::string name = "LV_" + std::to_string(lv);
                if (child->Find(name)) paths.push_back(node + "/" + name);
                else TavroLog::Error("查找不到对应的等级组件：", lv);
                break;
            }
            case 2:
            case 3:
            case 4:
            case 7: {
                const int count = std::max(1, StuffDataSup::GetStuffNum(stuff));
                for (int n = 1; n <= count; ++n) {
                    const std::string name = "Num_" + std::to_string(n);
                    if (child->Find(name)) paths.push_back(node + "/" + name);
                    else TavroLog::Error("查找不到对应的数量组件：", n, id, node);
                }
                break;
            }
            case 8:
                paths.push_back(node + "/ClickBtn");
                break;
            default:
                break;
        }
        if (paths.empty()) continue;
        std::string joined;
        for (const std::string& path : paths) joined += (joined.empty() ? "" : ",") + path;
        TavroLog::Log("原料ID", id, "具体路径", joined);
        // The list is moved from here, so the log text has to be joined before this line.
        foodPathDic[id] = std::move(paths);
    }
}

int OptionalGuideManager::ChooseFood() const {
    GameUI* ui = GameUI::Live();
    if (!ui || !ui->npcMgr || !ui->stuffMgr) return 0;
    std::vector<NPCVO*> waiting;
    // Seat numbers are checked against npcVOData before use, and a seat outside it is skipped.
    for (int seat : ui->npcMgr->npcShowList)
        if (seat >= 0 && seat < int(ui->npcMgr->npcVOData.size()) && Waiting(ui->npcMgr->npcVOData[seat].get()))
            waiting.push_back(ui->npcMgr->npcVOData[seat].get());
    if (ui->npcMgr->npcShowList.empty()) return 0;

    // A ready dish that a waiting customer ordered comes first.
    for (const auto& bind : ui->stuffMgr->bindVOList) {
        if (!bind->isFood) continue;
        StuffItemVO* done = FirstSlot(bind.get(), {State::COMPLETE});
        if (!done) continue;
        // A slot holds a recipe index, not a dish id; EntryFood turns the one into the other.
        const int dish = bind->EntryFood(done->GetItemInd());
        if (!NeedsGuide(dish)) continue;
        for (const NPCVO* npc : waiting)
            if (std::find(npc->foodList.begin(), npc->foodList.end(), dish) != npc->foodList.end()) return dish;
    }

    const NPCVO* urgent = nullptr;
    float least = std::numeric_limits<float>::max();
    // The smallest slider time wins. With 12.5 and 8.0 the second customer is chosen; on a tie the
    // strict comparison keeps the one earlier in npcShowList.
    for (const NPCVO* npc : waiting)
        if (npc->GetSliderTime() < least) {
            least = npc->GetSliderTime();
            urgent = npc;
        }
    if (!urgent) return 0;
    if (urgent->foodList.empty()) {
        TavroLog::Error("此NPC没有食物:", urgent->ind);
        return 0;
    }
    // The order {9008, 9040} gives 9040, while {9008} alone gives 9008. Only this one dish is then
    // tested: if it needs no guide the result is 0, and no other dish or customer is tried.
    int dish = kPlainDish;
    for (int f : urgent->foodList)
        if (f != kPlainDish) {
            dish = f;
            break;
        }
    return NeedsGuide(dish) ? dish : 0;
}

std::string OptionalGuideManager::FindFoodPath() {
    const int dish = ChooseFood();
    return dish > 0 ? FindPathForFood(dish) : std::string();
}

// A station without an entry is logged, while an index outside its list quietly gives an empty
// path.
std::string OptionalGuideManager::PathOf(int stuffId, int index) const {
    auto it = foodPathDic.find(stuffId);
    if (it == foodPathDic.end()) {
        TavroLog::Error("路径查找不到：", stuffId);
        return {};
    }
    if (index < 0 || index >= int(it->second.size())) return {};
    return it->second[index];
}

// Index 0 is the start of a recipe and needs a slot in state NONE. A higher index needs a COMPLETE
// slot whose key is the target key without its last station: for the target "10002_10005" the slot
// must hold "10002".
bool OptionalGuideManager::CheckSlotRecipe(const StuffBindVO* a, int v) {
    if (!a) return false;
    if (v == 0) return FirstSlot(a, {State::NONE}) != nullptr;
    const std::string& target = a->EntryKey(v);
    // A key too short to carry a last station matches nothing.
    if (target.size() < size_t(kRecipeTailLength)) return false;
    const std::string shorter = target.substr(0, target.size() - kRecipeTailLength);
    for (const auto& slot : a->itemVOList) {
        if (slot->GetItemState() != State::COMPLETE) continue;
        const std::string& key = a->EntryKey(slot->GetItemInd());
        // Slots are read in order, so a COMPLETE slot with a key as long as the target's ends the
        // test with false if it comes before a match.
        if (key.size() == target.size()) return false;
        if (key == shorter) return true;
    }
    return false;
}

std::string OptionalGuideManager::FindPathForFood(int dish) {
    GameUI* ui = GameUI::Live();
    const UDataFood* food = DataManagerFood::Instance().GetFood(dish);
    if (!ui || !ui->stuffMgr || !food || food->stuff.empty()) return {};
    LevelStuffMgr& stuffMgr = *ui->stuffMgr;
    if (stuffMgr.stuffdic.empty()) TavroLog::Error("食物字典为空");
    // The first station in the dish's list is its base: readiness is checked there, and the recipe
    // position is taken from its endStuffList.
    const int baseId = food->stuff.front();
    const StuffBindVO* base = stuffMgr.GetBindVO(baseId);
    if (!base) {
        TavroLog::Error("查找不到素材的数值：", baseId);
        return {};
    }

    // Ready to serve: point at the dish on its base station.
    int readyIndex = -1;
    switch (Type(base)) {
        // Type 1 takes index 0 without a slot check, so for such a base the search for the next
        // press is not reached.
        case 1:
            readyIndex = 0;
            break;
        case 2:
        case 7:
            for (int i = 0; i < base->GetItemCount(); ++i) {
                const StuffItemVO* slot = base->GetItemVO(i);
                if (slot->GetItemState() == State::COMPLETE && base->EntryFood(slot->GetItemInd()) == dish) {
                    readyIndex = i;
                    break;
                }
            }
            break;
        case 3:
            if (FirstSlot(base, {State::COMPLETE})) readyIndex = 0;
            break;
        default:
            break;
    }
    if (readyIndex >= 0) {
        std::string path = PathOf(baseId, readyIndex);
        // Set only when a path was really found; otherwise the earlier value stays.
        if (!path.empty()) foodId = dish;
        return path;
    }

    // The next press: a station whose chain ends at one of the dish's stations.
    std::vector<const UDataStuff*> candidates;
    // Candidates follow the dish's station order first and the table order second. The first
    // usable one ends the search, so this order is also the priority.
    for (int s : food->stuff)
        for (const UDataStuff* row : StuffDataManager::Instance().GetUDataStuffList())
            if (row->id >= kFirstStationId && ChainEnd(row->id) == s) candidates.push_back(row);
    // The conditional yields a temporary vector, which the const reference keeps alive until the
    // function returns.
    const std::vector<int>& ends = base->stuffVO() ? base->stuffVO()->endStuffList : std::vector<int>{};
    for (const UDataStuff* c : candidates) {
        const StuffBindVO* cb = stuffMgr.GetBindVO(c->id);
        if (!cb) {
            TavroLog::Error("查找不到素材的数值：", c->id);
            continue;
        }
        // Here aId is the station that must be able to take the result of pressing c, and v is the
        // recipe index to test on it. A chained station hands on to its nextStuff; a chain end
        // that is not a food station hands on to the base, with its position in endStuffList as v,
        // so 10007 in {10005, 10007} gives 1. In the remaining cases the station is tested against
        // itself.
        int aId = c->id, v = 0;
        if (c->nextStuff >= kFirstChainId) {
            aId = c->nextStuff;
        } else if (!cb->isFood && !((dish == 9040 || dish == 9042) && c->guideThree)) {
            aId = baseId;
            auto it = std::find(ends.begin(), ends.end(), c->id);
            v = it == ends.end() ? 0 : int(it - ends.begin());
        }
        const StuffBindVO* a = stuffMgr.GetBindVO(aId);
        if (!a || !a->stuffData()) continue;
        // The station the finger will point at: the candidate, unless the type 4 case below moves
        // it to the receiving station.
        const StuffBindVO* node = cb;
        bool usable = false;
        switch (a->stuffData()->modelType) {
            case 1:
                // Such a station depends on another one, named by foodStuffId, holding a finished
                // dish: 9035 for dish 9040, and 9036 for dish 9042.
                if (a->stuffData()->guideThree) {
                    const int holder = a->stuffVO() ? a->stuffVO()->foodStuffId : -1;
                    const StuffBindVO* h = stuffMgr.GetBindVO(holder);
                    const int wanted = dish == 9040 ? 9035 : 9036;
                    if (h)
                        for (const auto& slot : h->itemVOList)
                            if (slot->GetItemState() == State::COMPLETE && h->EntryFood(slot->GetItemInd()) == wanted)
                                usable = true;
                } else {
                    usable = FirstSlot(a, {State::NONE}) != nullptr;
                }
                break;
            case 2:
            case 7:
                // Both sides must fit: the candidate has something to hand over, COMPLETE or
                // FAIL_TIME, and the receiver has a slot that can take it.
                usable = FirstSlot(cb, {State::COMPLETE, State::FAIL_TIME}) && CheckSlotRecipe(a, v);
                break;
            case 4: {
                usable = true;
                const StuffItemVO* first = a->GetItemCount() > 0 ? a->GetItemVO(0) : nullptr;
                if (first && first->GetItemState() == State::COMPLETE) node = a;
                break;
            }
            default:
                break;
        }
        if (!usable) continue;
        // From here each branch returns, so a usable candidate settles the result even when its
        // path is empty.
        switch (Type(node)) {
            case 1:
                return PathOf(node->stuffId(), 0);
            case 8: {
                const StuffItemVO* first = node->GetItemCount() > 0 ? node->GetItemVO(0) : nullptr;
                const StuffTimeModel* timer =
                    first && !first->GettimeModelList().empty() ? first->GettimeModelList().front().get() : nullptr;
                // While the first slot's timer reports IsAleradyShowTime there is no hint at all;
                // later candidates are not tried.
                if (timer && timer->IsAleradyShowTime()) return {};
                return PathOf(node->stuffId(), 0);
            }
            default: {
                int index = -1;
                for (int i = 0; i < cb->GetItemCount(); ++i) {
                    State st = cb->GetItemVO(i)->GetItemState();
                    if (st == State::COMPLETE || st == State::FAIL_TIME) {
                        index = i;
                        break;
                    }
                }
                return index < 0 ? std::string() : PathOf(node->stuffId(), index);
            }
        }
    }
    return {};
}
