/*
 * Runs one slot timer from start to end. Init binds the nodes and leaves the timer hidden, Restart
 * picks the duration and clears isStop, and Update then adds frame time, fills both gauges and
 * calls complete with the index once the duration is reached. isStop is the switch they share:
 * Hide and the end of a run set it, Restart clears it. Init has to come before Restart, because it
 * supplies the configured duration and the colours of the pulse.
 */
#include "level/stations/StuffTimeModel.h"

#include "data/DataManagerGuide.h"
#include "data/EnumManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/motion/UiTweens.h"
#include "framework/TavroMonoUtil.h"
#include "level/GameLevelMgr.h"
#include "level/GameStateManger.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"

ENGINE_REGISTER(StuffTimeModel, engine::Component) {}

namespace {
// Scales channels from 0-255 to 0-1: 51 becomes 0.2 and 255 becomes 1.
engine::Color Channels(const std::array<float, 4>& v) { return {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f}; }

// Gives 0 when there is no live level UI, no level manager or no row, so Update can pass the
// result on unchecked.
int LevelNumber() {
    GameUI* ui = GameUI::Live();
    const UDataLevel* row = ui && ui->levelMgr ? ui->levelMgr->UData() : nullptr;
    return row ? row->level : 0;
}
}  // namespace

void StuffTimeModel::Init(int ind, StuffTimeModelType modelType, float total, std::function<void(int)> onComplete) {
    if (GameUI* ui = GameUI::Live()) stuffColor = ui->stuffColor;
    ind_ = ind;
    proImg = TavroMonoUtil::Find<engine::Image>(transform(), "Pro");
    engine::Transform* red = TavroMonoUtil::FindChild(transform(), "redState");
    redState = red ? red->gameObject() : nullptr;
    // The warning node carries a "Pro" of its own, searched from redState; SetFill keeps both
    // gauges equal, so the warning appears at the right fill.
    redProImg = red ? TavroMonoUtil::Find<engine::Image>(red, "Pro") : nullptr;
    InitRedState();
    modelType_ = modelType;
    timeTotal = initTime = total;
    complete = std::move(onComplete);
    Hide();
}

void StuffTimeModel::InitRedState() {
    engine::GameObject* red = redState.get();
    if (!red) return;
    // The warning pulse loops without end, so it must be killed before the scale is reset, or it
    // would go on changing the scale.
    engine::Tweens::Kill(red->transform());
    red->SetActive(false);
    red->transform()->SetLocalScaleUnlessHeld({1, 1, 1});
}

void StuffTimeModel::SetFill(float fill) {
    if (engine::Image* pro = proImg.get()) pro->fillAmount = fill;
    if (engine::Image* pro = redProImg.get()) pro->fillAmount = fill;
}

void StuffTimeModel::Hide() {
    SetFill(0);
    timeCurr = 0;
    isStop = true;
    gameObject()->SetActive(false);
    InitRedState();
    if (engine::Image* img = gradualImg.get()) {
        engine::Tweens::Kill(img);
        img->color = engine::Color::White();
        img->gameObject()->SetActive(false);
    }
}

void StuffTimeModel::Restart(bool specialTime) {
    // Only timeTotal takes the special length; initTime stays as configured, so the next ordinary
    // run gets its full duration back.
    timeTotal = specialTime ? kSpecialTime : initTime;
    SetFill(0);
    timeCurr = 0;
    isStop = false;
    gameObject()->SetActive(true);
    InitRedState();
    engine::Image* img = gradualImg.get();
    if (!img) return;
    img->gameObject()->SetActive(true);
    engine::Tweens::Kill(img);
    img->color = engine::Color::White();
    // Only indexes 0 and 1 have a pulse colour; with another index the image shows plain white.
    if (ind_ == 0 || ind_ == 1) {
        engine::Color to = Channels(ind_ == 0 ? stuffColor.fv4 : stuffColor.sv4);
        engine::UiTweens::DoColor(img, to, 2).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

bool StuffTimeModel::IsGameStop() { return GameStateManger::Instance().IsStopped(); }

bool StuffTimeModel::JudgeFoodIsStick() {
    return LevelInfoManager::Instance().GetGameSkillData(static_cast<int>(EnumManager::SkillType::Add_FoodStick)) !=
           nullptr;
}

void StuffTimeModel::Update() {
    if (isStop || IsGameStop()) return;
    timeCurr += engine::Time::DeltaTime();
    if (!skillData)
        skillData =
            LevelInfoManager::Instance().GetGameSkillData(static_cast<int>(EnumManager::SkillType::Reduce_MackFood));
    // For a make run the booster's value replaces timeTotal, the 0.5 s special length included; a
    // burn run ignores it.
    calTime = modelType_ == StuffTimeModelType::MAKE && skillData ? skillData->effectVal : timeTotal;
    // A run of no duration reads full at once: it ends in this frame.
    float fill = calTime > 0 ? timeCurr / calTime : 1.f;
    SetFill(fill);
    // The activeSelf test starts the pulse once per run. With a duration of 10 s the warning
    // appears at 6.7 s.
    if (engine::GameObject* red = redState.get(); red && !red->activeSelf() && fill >= kWarnFill) {
        red->SetActive(true);
        engine::Tweens::DoScale(red->transform(), 1.2f, 0.25f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (timeCurr < calTime) return;
    // Set before complete is called, so that a Restart made from the callback is not undone here.
    isStop = true;
    if (modelType_ == StuffTimeModelType::FAIL && !(LevelLinks::CheckFoodIsCanStick(LevelNumber()) && !JudgeFoodIsStick()))
        return;  // nothing burns: the full gauge stays and the item stays ready
    if (complete) complete(ind_);
    if (modelType_ == StuffTimeModelType::MAKE && DataManagerGuide::isInGuide && DataManagerGuide::guideData &&
        DataManagerGuide::guideData->openCOndition == 1)
        LevelLinks::NoticeGuideShow(DataManagerGuide::guideData->nextStep, nullptr);
}
