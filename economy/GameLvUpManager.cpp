/*
 * Keeps two waiting lists for a level and applies them on demand: hidden effect nodes to be shown
 * together, and upgraded table rows to be carried over to stations already built. For each queued
 * row GameLevelUpLogic finds the station in the kitchen's list, tells it and the stations along
 * its nextStuff chain, repaints the food copies and hands over to ReTime for the make timers. The
 * kitchen is reached through the live GameUI, and every way out of GameLevelUpLogic passes through
 * Resume.
 */
#include "economy/GameLvUpManager.h"

#include <map>
#include <string>

#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "data/UDataFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroLog.h"
#include "level/GameUI.h"
#include "level/LevelStuffMgr.h"
#include "level/stations/StuffBindVO.h"
#include "level/stations/StuffItemBase.h"

namespace {
void Resume() {
    if (GameUI* ui = GameUI::Live()) ui->SetGameSate(GameStateType::Running, false, false);
}
}  // namespace

void GameLvUpManager::AddEffectTranList(engine::Transform* trans) {
    if (!trans) return;
    trans->gameObject()->SetActive(false);
    effectTranList.emplace_back(trans);
}

void GameLvUpManager::SetEffectTanActive() {
    for (auto& t : effectTranList)
        if (engine::Transform* node = t.get()) node->gameObject()->SetActive(true);
    effectTranList.clear();
}

void GameLvUpManager::ChangeFoodImage(engine::Transform* itemTrans) {
    if (!itemTrans) return;
    StuffDataManager& stuffs = StuffDataManager::Instance();
    for (const auto& child : itemTrans->gameObject()->children()) {
        const std::string& name = child->name();
        if (!name.starts_with("Stuff_")) continue;
        std::vector<std::string_view> parts = UDataFormat::Split(name, '_');
        if (parts.size() < 2) continue;
        int id = 0;
        // Two parts put the id in second place and three or more put it in third: "Stuff_7_1012"
        // gives 1012 and asks for a ripe sprite, "Stuff_1012" asks for the station's icon. A name
        // whose id is not a number is passed over without a log.
        if (!UDataFormat::TryInt(parts.size() == 2 ? parts[1] : parts[2], id)) continue;
        std::string sprite = parts.size() == 2 ? stuffs.GetStuffLvLastSprite(id) : stuffs.GetStuffGameRipeSprite(id);
        if (sprite.empty()) {
            TavroLog::Error("食物图片查找不到：", id);
            continue;
        }
        if (auto* img = child->GetComponent<engine::Image>()) LoadSpriteManager::LoadSpriteByName(img, sprite, false);
    }
}

void GameLvUpManager::AddStuffData(const UDataStuff* data) {
    if (!data) return;
    // Rows are compared by id, not by pointer, so a second row object with the same id is also
    // dropped and the first one keeps its place.
    for (const UDataStuff* queued : stuffDataList)
        if (queued->id == data->id) return;
    stuffDataList.push_back(data);
}

void GameLvUpManager::GameLevelUpLogic() {
    if (stuffDataList.empty()) {
        Resume();
        return;
    }
    GameUI* ui = GameUI::Live();
    LevelStuffMgr* kitchen = ui ? ui->stuffMgr.get() : nullptr;
    if (!kitchen || kitchen->GetStuffBindVOList().empty()) {
        TavroLog::Error("原料素材数据为空");
        Resume();
        return;
    }
    auto& list = kitchen->GetStuffBindVOList();
    auto& dic = kitchen->GetFoodStuffbindVODic();
    // A walk along nextStuff takes at most as many steps as there are stations: a cycle ends it.
    const size_t maxSteps = StuffDataManager::Instance().GetUDataStuffList().size();
    for (const UDataStuff* row : stuffDataList) {
        StuffBindVO* station = nullptr;
        for (auto& vo : list)
            if (vo->stuffId() == row->id) {
                station = vo.get();
                break;
            }
        if (!station) continue;
        if (station->item) station->item->OnLevelUpBackFun();
        const UDataStuff* cur = station->stuffData();
        // The upgraded station was told above, so this walk tells only its successors. With
        // maxSteps 3 the passes for steps 0, 1 and 2 run, and a fourth is taken as a cycle.
        for (size_t steps = 0; cur && cur->nextStuff >= UDataStuff::kChainEnd + 1; ++steps) {
            if (steps >= maxSteps) {
                TavroLog::Error("原料链循环:", row->id);
                break;
            }
            auto it = dic.find(cur->nextStuff);
            if (it == dic.end() || !it->second) {
                TavroLog::Error("数值错误，查找不到：", cur->nextStuff);
                // The next link is read from the station found here, so a missing station ends the
                // walk; the steps below still run for this row.
                break;
            }
            if (it->second->item) it->second->item->OnStuffLvUpEffectNext(row);
            cur = it->second->stuffData();
        }
        // The station for foodStuffId is reached through the stuffVO, not through nextStuff, so it
        // needs its own notice.
        if (station->modelType == StuffModelType::单品 && station->stuffVO()) {
            auto it = dic.find(station->stuffVO()->foodStuffId);
            if (it != dic.end() && it->second && it->second->item) it->second->item->OnStuffLvUpEffectNext(row);
        }
        if (row->id > UDataStuff::kChainEnd) {
            for (auto& [food, copies] : kitchen->FindFoodModelLib())
                for (auto& copy : copies) ChangeFoodImage(copy.get());
            for (auto& [stuff, copies] : kitchen->FindStickFoodDic())
                for (auto& copy : copies) ChangeFoodImage(copy.get());
        }
        ReTime(*station, *row);
    }
    Resume();
    stuffDataList.clear();
}

void GameLvUpManager::ReTime(StuffBindVO& bindVO, const UDataStuff& row) {
    int entries = UDataFormat::EntryCount(row.makeTime);
    if (entries == 0 || row.makeTime == "0") return;
    // A level past the maximum is read as the maximum: level 4 with levelMax 3 takes the third
    // make time.
    int level = std::min(StuffDataSup::GetStuffLv(&row), row.levelMax);
    if (level < 1) return;
    float time = float(row.MakeTimeAt(level));
    // Timers of other model types on the same slots keep their times.
    for (auto& slot : bindVO.itemVOList)
        for (auto& timer : slot->GettimeModelList())
            if (timer && timer->modelType() == StuffTimeModelType::MAKE) timer->InitMackTime(time);
}
