/*
 * Keeps the state of one item slot: which object it shows, which timer runs and which station
 * sounds it holds. SetStuffActive fills or empties the slot and may start the make timer. When a
 * timer ends, TimeComplete moves MAKE_TIME on to COMPLETE, or to FAIL_TIME if another timer
 * follows, and a burn timer's end leads to DISUSE. The order of timeModelList matters, as the make
 * timer is looked for at the front. SyncStationAudio then brings the sounds into line with the new
 * state.
 */
#include "level/stations/StuffItemVO.h"

#include "data/DataManagerGuide.h"
#include "engine/motion/TweenAnimation.h"
#include "framework/SoundManager.h"
#include "framework/TavroLog.h"
#include "framework/USoundManager.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelLinks.h"
#include "level/LevelNPCMgr.h"
#include "level/stations/StuffItemBase.h"

namespace {
using State = EnumManager::StuffItemState;
constexpr int kSpecialBurnLevel = 10;  // the tutorial level whose first burn runs short

// "Stuff_" and one more part: a raw image; two or more further parts: a ripe image.
int StuffNameParts(const std::string& name) {
    // "Stuff_10001" gives 1 + 1 = 2 and "Stuff_10001_1" gives 1 + 2 = 3; a name with another
    // prefix gives 0, which AddStuffTrans ignores.
    if (!name.starts_with("Stuff_")) return 0;
    int parts = 1;
    for (char c : name) parts += c == '_';
    return parts;
}
}  // namespace

// The audio names are kept in the slot, so the destructor can release the sounds without reading
// the row.
StuffItemVO::StuffItemVO(const UDataStuff* data, std::function<void()> foodMack)
    : stuffData(data),
      OnFoodMackEnd(std::move(foodMack)),
      cookAudio_(data ? data->cookAudio : ""),
      countDownAudio_(data ? data->countDownAudio : "") {}

StuffItemVO::~StuffItemVO() {
    // A slot that goes with its level gives back the sound users it holds.
    if (cookHeld_) SoundManager::Instance().RemoveStuffAudio(cookAudio_);
    if (readyHeld_) SoundManager::Instance().RemoveStuffAudio(countDownAudio_);
}

StuffTimeModel* StuffItemVO::MakeTimer() const {
    if (timeModelList.empty()) return nullptr;
    StuffTimeModel* t = timeModelList.front().get();
    return t && t->modelType() == StuffTimeModelType::MAKE ? t : nullptr;
}

void StuffItemVO::AddTimeModel(engine::Transform* trans, float timeTotal, StuffTimeModelType modelType) {
    if (!trans) {
        TavroLog::Error("计时节点查找不到:", stuffData ? stuffData->id : 0);
        return;
    }
    auto* timer = trans->gameObject()->AddComponent<StuffTimeModel>();
    // The timer reports back with its position in the list, by which TimeComplete finds it and its
    // successor. A missing node takes up no position.
    int index = int(timeModelList.size());
    timer->Init(index, modelType, timeTotal, [this](int ind) { TimeComplete(ind); });
    timeModelList.emplace_back(timer);
}

void StuffItemVO::AddStuffTrans(engine::Transform* trans) {
    if (!trans) return;
    stuffObjList.emplace_back(trans->gameObject());
    if (timeModelList.empty()) return;
    engine::Image* raw = nullptr;
    engine::Image* ripe = nullptr;
    for (const auto& child : trans->gameObject()->children()) {
        int parts = StuffNameParts(child->name());
        if (parts == 2) {
            child->SetActive(true);
            if (auto* img = child->GetComponent<engine::Image>()) raw = img;
        } else if (parts > 2) {
            child->SetActive(false);
            if (auto* img = child->GetComponent<engine::Image>()) ripe = img;
        }
    }
    // The first timer gets the raw image and later ones the ripe image; a kind that was not found
    // is passed as null.
    for (size_t i = 0; i < timeModelList.size(); ++i)
        if (StuffTimeModel* t = timeModelList[i].get()) t->SetGradualImage(i == 0 ? raw : ripe);
    ripeJuick = ripe;
}

void StuffItemVO::ChangeFoodImage(engine::Transform* itemTrans) { LevelLinks::ChangeFoodImage(itemTrans); }

void StuffItemVO::AddStuffNumTrans(engine::Transform* trans) {
    if (!trans) return;
    TavroLog::Log("添加NUM组件", trans->gameObject()->name(), stuffData ? stuffData->id : 0);
    numTranList.emplace_back(trans);
}

void StuffItemVO::SetNumTransAnim(int /*index*/) {
    if (numTranList.empty() || !numTranList.front()) return;
    // Components are only ever appended, so the one found first stays the first while it lives.
    engine::TweenAnimation* anim = numAnim_.get();
    if (!anim) numAnim_ = anim = numTranList.front()->gameObject()->GetComponent<engine::TweenAnimation>();
    if (anim) anim->DoRestart();
}

void StuffItemVO::SetStickTrans(engine::Transform* trans) {
    if (!trans) TavroLog::Error("查找不到糊的组件");
    stickTran = trans;
}

void StuffItemVO::SetStuffActive(int ind, bool isSpecial, bool showTime) {
    itemInd = ind;
    // Without this the ready sound would stay off for the next product after one that was handed
    // on.
    handedOn_ = false;
    // A negative ind matches no k, so the slot's objects are then hidden.
    for (size_t k = 0; k < stuffObjList.size(); ++k)
        if (engine::GameObject* obj = stuffObjList[k].get()) obj->SetActive(int(k) == ind);
    // COMPLETE is set first, and SetTimeModelActive may replace it with MAKE_TIME. On a slot
    // without timers that call returns at once, so the product is ready immediately.
    itemState = ind < 0 ? State::NONE : State::COMPLETE;
    if (engine::Transform* stick = stickTran.get()) stick->gameObject()->SetActive(false);
    if (showTime) SetTimeModelActive(ind >= 0, isSpecial);
    SyncStationAudio();
}

void StuffItemVO::SetTimeModelActive(bool isActive, bool isSpecial) {
    if (timeModelList.empty()) return;
    handedOn_ = false;
    if (isActive) {
        itemState = State::MAKE_TIME;
        if (engine::Image* ripe = ripeJuick.get()) ripe->gameObject()->SetActive(false);
        if (StuffTimeModel* t = timeModelList.front().get()) t->Restart(isSpecial);
    } else {
        itemState = State::NONE;
        for (auto& t : timeModelList)
            if (t) t->Hide();
    }
    SyncStationAudio();
}

void StuffItemVO::TimeComplete(int ind) {
    if (ind < 0 || ind >= int(timeModelList.size())) return;
    StuffTimeModel* ended = timeModelList[ind].get();
    if (!ended) return;
    ended->Hide();
    bool burn = ended->modelType() == StuffTimeModelType::FAIL;
    if (engine::Transform* stick = stickTran.get()) stick->gameObject()->SetActive(burn);
    GameUI* ui = GameUI::Live();
    if (!burn) {
        itemState = State::COMPLETE;
        if (ind + 1 < int(timeModelList.size()) && timeModelList[ind + 1]) {
            const UDataLevel* row = ui && ui->levelMgr ? ui->levelMgr->UData() : nullptr;
            bool special = false;
            if (row && row->level == kSpecialBurnLevel && StuffItemBase::ripeTimes == 0) {
                // The one chance goes to the first make on this level that has a timer behind it,
                // inside the tutorial or not; isInGuide just decides whether that burn is special.
                StuffItemBase::ripeTimes = 1;
                special = DataManagerGuide::isInGuide;
            }
            timeModelList[ind + 1]->Restart(special);
            itemState = State::FAIL_TIME;
        } else {
            if (engine::Image* ripe = ripeJuick.get()) ripe->gameObject()->SetActive(true);
            SyncStationAudio();
            // Calls a copy, so the function lives on if the callback replaces OnFoodMackEnd or
            // destroys the slot; the return then avoids touching a member again. The audio is
            // matched beforehand, so a ProductHandedOn inside the callback has the last word.
            if (auto done = OnFoodMackEnd) done();
            return;
        }
    } else {
        for (auto& obj : stuffObjList)
            if (obj) obj->SetActive(false);
        // A burnt slot meets neither the empty nor the ready case of StuffItemBase::Fits, so that
        // rule gives it no product until it is cleared to NONE.
        itemState = State::DISUSE;
        if (ui && ui->npcMgr) {
            ui->npcMgr->foodStickNum(1);
            engine::GameObject* shown = stickTran ? stickTran->gameObject()
                                                  : (stuffObjList.empty() ? nullptr : stuffObjList.front().get());
            ui->npcMgr->foodSticlObj(shown);
        }
        USoundManager::Play("煮食物_食物糊掉");
    }
    SyncStationAudio();
}

// itemState stays COMPLETE, so FirstCompleteSlot still finds the slot; what ends is the ready
// sound.
void StuffItemVO::ProductHandedOn() {
    handedOn_ = true;
    SyncStationAudio();
}

// Compares what should sound with what this slot holds and acts on the difference alone, so
// repeated calls add no further user and a play is paired with one removal. FAIL_TIME counts as
// ready too, which keeps that sound on until the food burns, is handed on or is cleared.
void StuffItemVO::SyncStationAudio() {
    if (!stuffData) return;
    StuffTimeModel* make = MakeTimer();
    bool cook = make && make->IsAleradyShowTime();
    bool ready = !handedOn_ && (itemState == State::COMPLETE || itemState == State::FAIL_TIME);
    SoundManager& sounds = SoundManager::Instance();
    if (cook != cookHeld_) {
        cook ? sounds.PlayStuffAudio(stuffData->cookAudio) : sounds.RemoveStuffAudio(stuffData->cookAudio);
        cookHeld_ = cook;
    }
    if (ready != readyHeld_) {
        ready ? sounds.PlayStuffAudio(stuffData->countDownAudio) : sounds.RemoveStuffAudio(stuffData->countDownAudio);
        readyHeld_ = ready;
    }
}
