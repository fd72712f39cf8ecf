#include "app/autoplay/LevelRunner.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ACChapterDataManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "data/UDataLevel.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "level/GameLevelMgr.h"
#include "level/EndlessAccount.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "level/LevelNPCMgr.h"
#include "level/npc/NPCVO.h"
#include "level/seat/NPCFoodGroupVO.h"
#include "level/seat/NPCFoodVO.h"

namespace autoplay {
namespace {

std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Dishes(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : "+") + std::to_string(id);
    return out.empty() ? "nothing" : out;
}

// Writes the timeline from what the level shows: who sits where, what each bubble still waits for,
// who walks out. Looked at once per frame.
class Timeline {
public:
    void Start(double start) { start_ = start; }

    void Look(LevelNPCMgr& npc) {
        for (auto& seat : npc.GetAllNpcVO()) {
            Seat& was = SeatOf(seat->ind);
            const NPCState now = seat->state;
            if (now != was.state) {
                if (now == NPCState::ENTER) {
                    ++customers_;
                    was.customer = customers_;
                    Line("customer " + std::to_string(customers_) + " comes to seat " + std::to_string(seat->ind + 1) +
                         " for " + Dishes(seat->foodList));
                } else if (now == NPCState::happyLeave) {
                    Line("customer " + std::to_string(was.customer) + " leaves happy, pays " +
                         std::to_string(seat->curGoldNum));
                } else if (now == NPCState::AngerLeave && seat->NpcCanLeave) {
                    Line("customer " + std::to_string(was.customer) + " leaves angry");
                }
                was.state = now;
            }
            // Each dish of the bubble once, when its slot turns served: dishes served out of the
            // bubble's order are named as they come.
            const bool seated = now != NPCState::NONE && now != NPCState::ENTER;
            size_t slot = 0;
            if (seat->foodGroup)
                for (auto& food : seat->foodGroup->GetNPCFoodList()) {
                    const bool served = seated && food->hasFood && food->isComplete != NPCFoodVO::kWaiting;
                    if (was.served.size() <= slot) was.served.resize(slot + 1, 0);
                    if (served && !was.served[slot])
                        Line("customer " + std::to_string(was.customer) + " is served " +
                             (food->data ? std::to_string(food->data->id) : std::string("a dish")));
                    was.served[slot++] = served;
                }
        }
    }
    void Line(const std::string& what) { text_ += Fixed(engine::Time::time() - start_, 2) + " " + what + "\n"; }
    const std::string& text() const { return text_; }

private:
    struct Seat {
        NPCState state = NPCState::NONE;
        std::vector<uint8_t> served;  // by slot of the bubble (bytes: read and written every frame)
        int customer = 0;
    };
    // Seats are numbered from 0 in a level: those by a list, any other number by a map.
    Seat& SeatOf(int ind) {
        if (ind < 0 || ind >= kListedSeats) return others_[ind];
        if (size_t(ind) >= seats_.size()) seats_.resize(size_t(ind) + 1);
        return seats_[size_t(ind)];
    }
    static constexpr int kListedSeats = 64;

    double start_ = 0;
    std::vector<Seat> seats_;
    std::map<int, Seat> others_;
    int customers_ = 0;
    std::string text_;
};

// The outcome as the result links report it.
struct Outcome {
    bool shown = false;   // a result screen or settle was asked for
    bool won = false;
    int figure = 0;
    bool endless = false;
    bool leftLevel = false;  // the endless settle was collected
    bool offered = false;    // a rescue was offered: the level is lost unless someone takes it
};

int HighestGuideStep() {
    int step = 0;
    for (const UDataGuide* g : DataManagerGuide::GetAllGuideData())
        if (g) step = std::max(step, g->step);
    return step;
}

}  // namespace

void PrepareArrival(const UDataLevel& row, int stars) {
    const int chapter = row.chapter;
    if (row.isAcLevel) {
        // An activity level: the activity's records at the level before it (its stage's start as
        // the checkpoint); the chapters' progress is not the activity's.
        ACChapterDataManager::RecordPassLevel(chapter, row.level - 1, false);
        ACChapterDataManager::RecordPassLevel(chapter, (row.level - 1) / 5 * 5, true);
        ChapterDataManager::Instance().SetCurLevelID(row.level);   // its stations' levels and its record
    } else {
        for (int c = 1; c < chapter; ++c) ChapterDataManager::AddChapterLevel(c, ChapterDataManager::GetChapterMaxLevel(c));
        ChapterDataManager::SetChapterNum(chapter);
        const int progress = row.specialLevel ? ChapterDataManager::GetChapterMaxLevel(chapter) : row.level - 1;
        if (ChapterDataManager::GetChapterLevel(chapter) == 0) ChapterDataManager::AddChapterLevel(chapter, progress);
        else ChapterDataManager::SetChapterLevel(chapter, progress);
    }
    ChapterDataManager::Instance().SetChapter(chapter);
    DataManagerGuide::SetGuideStep(HighestGuideStep());
    DataManagerGuide::isInGuide = false;
    DataManagerGuide::guideData = nullptr;
    for (UDataStuff* station : StuffDataManager::Instance().GetStuffDataListBySection(row.stuffSection))
        if (station->stuffLevelType == 0) StuffDataSup::GetStuffInitLv(station);
    LevelDataSup::SetPassLevelStar(&row, std::clamp(stars, 0, 3), false);
    LevelInfoManager& info = LevelInfoManager::Instance();
    info.ClearGameSkill();
    info.pauseSkillList.clear();
    info.SpecialRate(1);
}

std::string RunResult::Line() const {
    std::string head = "level " + std::to_string(level) + " seed " + std::to_string(seed) + ": ";
    if (!refused.empty()) return head + "not played: " + refused;
    if (!opened) return head + "not played (no such level)";
    if (!ended) return head + "no result within " + Fixed(gameTime, 0) + " s";
    std::string tail = ", coins " + std::to_string(coins) + ", " + Fixed(seconds, 1) + " s played";
    if (endless) return head + "settled, score " + std::to_string(score) + tail;
    std::string starsPart = activity ? "" : ", stars " + std::to_string(stars);
    return head + (won ? "won" : "lost") + starsPart + ", score " + std::to_string(figure) + "/" + std::to_string(target) + tail;
}

int RunResult::ExitCode() const {
    if (!opened && refused == kNoSuchLevel) return 2;
    return opened && ended && refused.empty() ? 0 : 1;
}

namespace {

// The level's row with the panel root built and the arrival prepared; null, with why, when not.
const UDataLevel* LoadLevel(int level, int stars, std::string& why) {
    DataManager::Init();
    USoundManager::LoadConfig();
    const UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(level);
    if (!row || row->level != level) {
        engine::Debug::LogError("没有这一关: " + std::to_string(level));
        why = kNoSuchLevel;
        return nullptr;
    }
    if (!UPanelManager::Instance()) engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
    if (!UPanelManager::Instance()) {
        why = "the panel root UIPrefabs/UIScene does not load";
        return nullptr;
    }
    PrepareArrival(*row, stars);
    LevelInfoManager::Instance().levelId(level);
    return row;
}

// Why the open level panel cannot be played: no panel, or no kitchen under it.
std::string Unplayable(const UDataLevel& row) {
    GameUI* ui = GameUI::Live();
    if (!ui) return std::string("the level panel UIPrefabs/") + GameUI::C_NAME + " does not open";
    if (!ui->LevelParent || ui->LevelParent->childCount() == 0)
        return "its kitchen UIPrefabs/GameLevel/" + row.levelPrefab + " does not load";
    return "";
}

}  // namespace

std::string OpenLevel(int level, int stars) {
    std::string why;
    const UDataLevel* row = LoadLevel(level, stars, why);
    if (!row) return why;
    GameUI::Show();
    return Unplayable(*row);
}

struct LevelRun::State {
    RunOptions o;
    RunResult result;
    const UDataLevel* row = nullptr;
    Outcome outcome;
    std::optional<LevelLinks::Scoped> keep;
    engine::Ref<GameUI> panel;
    std::optional<AutoPlayer> player;
    Timeline timeline;
    double start = 0;
    long frame = 0;
    long maxFrames = 0;
    // The endless settle is read when it opens; the run ends when it is collected (or, with
    // nobody to collect it, when it opens).
    bool settled = false;
    bool done = false;
};

LevelRun::LevelRun(const RunOptions& o) : s_(std::make_unique<State>()) {
    s_->o = o;
    s_->result.level = o.level;
    s_->result.seed = o.seed;
    engine::Random::InitState(o.seed);
    s_->row = LoadLevel(o.level, o.stars, s_->result.refused);
    if (!s_->row) return;

    // The result links, wrapped for this run and passed on.
    s_->keep.emplace();
    Outcome& outcome = s_->outcome;
    LevelLinks::Links& links = LevelLinks::Get();
    links.winUIShow = [&outcome, next = links.winUIShow](GameLevelMgr* lv, int figure, bool won, LevelNPCMgr* npc) {
        outcome.shown = true;
        outcome.won = won;
        outcome.figure = figure;
        if (next) next(lv, figure, won, npc);
    };
    // The activity's settle is given no figure: it is read off the level as the settle opens.
    links.activitySettleShow = [&outcome, &panel = s_->panel, next = links.activitySettleShow](GameLevelMgr* lv,
                                                                                                bool won) {
        outcome.shown = true;
        outcome.won = won;
        if (GameUI* live = panel.get(); live && live->npcMgr) outcome.figure = live->npcMgr->TargetFigure();
        if (next) next(lv, won);
    };
    Timeline& timeline = s_->timeline;
    links.failUIShow = [&timeline, next = links.failUIShow](EnumManager::LevelLostCondition lost,
                                                              engine::Transform* at, std::function<void()> onClose) {
        timeline.Line("the lose condition " + std::to_string(int(lost)) + " breaks");
        if (next) next(lost, at, std::move(onClose));
        else if (onClose) onClose();  // no banner: its close comes at once
    };
    links.useItemUIShow = [&timeline, &outcome, next = links.useItemUIShow](EnumManager::eItemType kind,
                                                                    std::function<void()> onCancel,
                                                                    std::function<void(EnumManager::eItemType)> onUse,
                                                                    GameLevelMgr* lv) {
        timeline.Line("a rescue is offered for loss " + std::to_string(int(kind)));
        outcome.offered = true;
        if (next) next(kind, std::move(onCancel), std::move(onUse), lv);
        else if (onCancel) onCancel();  // no offer: declined
    };
    links.endlessAccountLoadUI = [&outcome, next = links.endlessAccountLoadUI] {
        outcome.leftLevel = true;
        if (next) next();
    };
}

LevelRun::~LevelRun() = default;

bool LevelRun::Open() {
    if (!s_->row) return false;
    s_->start = engine::Time::time();
    GameUI::Show();
    GameUI* ui = GameUI::Live();
    s_->result.refused = Unplayable(*s_->row);
    if (!ui) return false;
    s_->result.opened = true;
    if (!s_->result.refused.empty()) {
        s_->panel = ui;  // closed by Finish
        return false;
    }
    s_->result.endless = s_->row->specialLevel;
    s_->result.activity = s_->row->isAcLevel;
    s_->panel = ui;
    if (s_->o.play) s_->player.emplace();
    s_->timeline.Start(s_->start);
    s_->maxFrames = long(s_->o.maxSeconds / engine::Engine::HeadlessStep());
    return true;
}

bool LevelRun::Step() {
    State& s = *s_;
    if (s.done || !s.result.opened) return false;
    if (s.frame++ >= s.maxFrames) {
        s.done = true;
        return false;
    }
    if (s.player) s.player->Tick();
    engine::Engine::Step(engine::Engine::HeadlessStep());
    RunResult& r = s.result;
    // The level's counts are kept each frame: a result may lead out of the level at once.
    if (GameUI* live = s.panel.get(); live && live->npcMgr) {
        LevelNPCMgr& npc = *live->npcMgr;
        s.timeline.Look(npc);
        r.coins = npc.goldNum;
        r.seconds = npc.GetGameRunTime();
        r.orders = npc.orderNum;
        r.likes = npc.favorNum;
        r.angry = npc.npcAngerNum;
        r.leftAngry = npc.npcLeaveNum;
        r.burnt = npc.stickFoodNum;
        r.discarded = npc.discardFoodNum;
        r.target = live->starTargetNum;
        if (r.endless && !s.settled) {
            static const std::string kSettle = EndlessAccount::C_NAME;
            engine::GameObject* settle = UPanelManager::Instance()->GetPanel(kSettle);
            if (settle && settle->activeInHierarchy()) {
                s.settled = true;
                r.score = npc.goldNum;
                r.gameTime = engine::Time::time() - s.start;
                s.timeline.Line("the endless settle opens: score " + std::to_string(r.score));
            }
        }
    }
    // With nobody to tap, the rescue offer stays open: its loss is the result, as the endless
    // settle's opening is.
    if (s.outcome.shown || (s.settled && (s.outcome.leftLevel || !s.player)) || (s.outcome.offered && !s.player)) {
        r.ended = true;
        s.done = true;
        return false;
    }
    if (!s.panel.get()) {
        s.done = true;
        return false;
    }
    return true;
}

int LevelRun::Seated() const {
    GameUI* live = s_->panel.get();
    if (!live || !live->npcMgr) return 0;
    int n = 0;
    for (auto& seat : live->npcMgr->GetAllNpcVO()) n += seat->state == NPCState::WAIT || seat->state == NPCState::AngerWait;
    return n;
}

RunResult LevelRun::Finish() {
    State& s = *s_;
    RunResult& r = s.result;
    if (!r.ended && r.opened) r.gameTime = engine::Time::time() - s.start;
    if (r.opened && !r.endless) {
        if (r.ended) r.gameTime = engine::Time::time() - s.start;
        r.won = r.ended && s.outcome.won;
        r.figure = s.outcome.figure;
        if (!r.activity) {
            r.stars = std::clamp(s.o.stars, 0, 3);
            if (r.won) r.stars = std::min(3, r.stars + 1);
        }
        // The end line's clock is the timeline's: game time since the level opened, the start
        // countdown and pauses included, where the result line counts the seconds played.
        s.timeline.Line(std::string(r.ended ? (r.won ? "won" : "lost") : "no result") + ", " + Fixed(r.gameTime, 1) +
                        " s after the level opened");
    }
    if (s.player) r.taps = s.player->stats();
    r.timeline = s.timeline.text();

    // The level goes before the tables its stations name.
    if (UPanelManager* mgr = UPanelManager::Instance(); mgr && s.panel.get()) {
        mgr->HidePanel(GameUI::C_NAME, true);
        engine::Engine::Step(engine::Engine::HeadlessStep());
    }
    s.panel = nullptr;
    return r;
}

RunResult RunLevel(const RunOptions& o) {
    LevelRun run(o);
    if (!run.Open()) return run.Finish();
    while (run.Step()) {
    }
    return run.Finish();
}

}  // namespace autoplay
