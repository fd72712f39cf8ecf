#include "app/autoplay/AutoPlayer.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <string_view>
#include <utility>

#include "data/DataManagerFood.h"
#include "data/EnumManager.h"
#include "data/UDataFood.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TapPoint.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPanelManager.h"
#include "level/EndlessAccount.h"
#include "level/GameLevelMgr.h"
#include "level/GameStateManger.h"
#include "level/GameUI.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelStuffMgr.h"
#include "level/npc/NPCVO.h"
#include "level/seat/NPCFoodGroupVO.h"
#include "level/seat/NPCFoodVO.h"
#include "level/stations/StuffBindVO.h"
#include "screens/NoticeGuide.h"
#include "level/stations/StuffItemBase.h"
#include "level/stations/StuffItemVO.h"

namespace autoplay {
namespace {

using State = EnumManager::StuffItemState;
using Recipe = std::vector<int>;

constexpr int kFinger = 0;
constexpr double kDiscardLanding = 0.5;  // a discard counts this long after its tap (0.3 s flight)

// The panel that offers a rescue item after a loss, and the word in its cancel button's name.
constexpr const char* kOfferPanel = "UseItemUI";
constexpr std::string_view kCancelWord = "Cancel";
// The gift window the offer pushes over itself for a player who never paid, closed first.
constexpr const char* kGiftPanel = "TimeGiftWindows";
constexpr std::string_view kCloseWord = "Close";

constexpr float kBurnMargin = 0.1f;       // a burn gauge this close to its end is left alone

bool IsReady(State s) { return s == State::COMPLETE || s == State::FAIL_TIME; }

// A ready item whose burn gauge is about to fill: a tap now would land on it burnt, and a tap on a
// burnt item throws it away. The gauge's fill and the station's burn time tell.
bool AboutToBurn(const StuffItemVO* slot) {
    if (!slot || slot->GetItemState() != State::FAIL_TIME || !slot->stuffData) return false;
    for (const auto& timer : slot->GettimeModelList()) {
        if (!timer || timer->modelType() != StuffTimeModelType::FAIL || !timer->IsAleradyShowTime()) continue;
        const float fill = timer->proImg ? timer->proImg->fillAmount : 0;
        return (1 - fill) * slot->stuffData->failTime < kBurnMargin;
    }
    return false;
}

// Stations whose places each have their own button ("Num_" + n), the others one button.
bool HasSlotButtons(const StuffBindVO* st) {
    return st->modelType == StuffModelType::多个单品 || st->modelType == StuffModelType::特殊多个单品;
}

Recipe Parse(const std::string& key) {
    Recipe out;
    size_t start = 0;
    while (start < key.size()) {
        size_t cut = key.find('_', start);
        if (cut == std::string::npos) cut = key.size();
        int v = 0;
        for (size_t i = start; i < cut; ++i) v = v * 10 + (key[i] - '0');
        out.push_back(v);
        start = cut + 1;
    }
    return out;
}

// An entry key's recipe, parsed again only when its text changes: the player reads the same few
// keys every frame, from the same strings, so a key is found by its address and its text checked.
// The recipe holds until the next call for a string at that address.
const Recipe& Parsed(const std::string& key) {
    struct Kept {
        std::string key;
        Recipe recipe;  // Parse(key): an empty key's is empty
    };
    static std::unordered_map<const std::string*, Kept> kept;
    Kept& k = kept[&key];
    if (k.key != key) {
        k.key = key;
        k.recipe = Parse(key);
    }
    return k.recipe;
}

bool StartsWith(const Recipe& whole, const Recipe& part) {
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

const UDataStuff* RowOf(const StuffBindVO* st) { return st ? st->stuffData() : nullptr; }

// A descendant (or the object itself) whose name holds the word; depth first, in child order.
engine::Transform* FindNamed(engine::Transform* tr, std::string_view word) {
    if (!tr) return nullptr;
    if (tr->gameObject()->name().find(word) != std::string::npos) return tr;
    for (int i = 0; i < tr->childCount(); ++i)
        if (engine::Transform* hit = FindNamed(tr->GetChild(i), word)) return hit;
    return nullptr;
}

// What the player reads of the kitchen for one decision: the bound stations, the recipes of the
// dishes, and which places and products it already counts on for a dish.
class Kitchen {
public:
    explicit Kitchen(LevelStuffMgr& mgr) : dic_(mgr.GetFoodStuffbindVODic()), feeders_(Kept().feeders), claims_(Kept().claims) {
        feeders_.clear();
        claims_.clear();
        for (auto& st : mgr.GetStuffBindVOList())
            if (const UDataStuff* row = RowOf(st.get()); row && row->HasNextStuff()) feeders_.emplace_back(row->nextStuff, st.get());
    }

    StuffBindVO* Station(int id) const {
        auto it = dic_.find(id);
        return it == dic_.end() ? nullptr : it->second;
    }
    // The bound station that hands its product on to this one.
    StuffBindVO* Feeder(int id) const {
        for (auto it = feeders_.rbegin(); it != feeders_.rend(); ++it)  // the last one bound
            if (it->first == id) return it->second;
        return nullptr;
    }
    static State StateOf(const StuffBindVO* st, int ind) {
        const StuffItemVO* slot = st->GetItemVO(ind);
        return slot ? slot->GetItemState() : State::NONE;
    }
    // What a dish station's place holds: the recipe of its shown entry (empty when it holds none).
    static const Recipe& Holds(const StuffBindVO* st, int ind) {
        static const Recipe none;
        const StuffItemVO* slot = st->GetItemVO(ind);
        if (!slot || slot->GetItemInd() < 0 || slot->GetItemState() == State::NONE) return none;
        return Parsed(st->EntryKey(slot->GetItemInd()));
    }
    // The recipe of a dish: its stations in making order (the table's row, which outlives the look).
    static const Recipe& RecipeOf(int foodId) {
        static const Recipe none;
        const UDataFood* food = DataManagerFood::Instance().GetFood(foodId);
        return food ? food->stuff : none;
    }

    // The places counted on for a dish: a handful in a decision, so a list.
    bool Claimed(const StuffBindVO* st, int ind) const { return ClaimPlace(st, ind) != claims_.end(); }
    void Claim(const StuffBindVO* st, int ind) {
        if (!Claimed(st, ind)) claims_.emplace_back(st->stuffId(), ind);
    }
    void Release(const StuffBindVO* st, int ind) {
        if (auto it = ClaimPlace(st, ind); it != claims_.end()) claims_.erase(it);
    }

private:
    using Pairs = std::vector<std::pair<int, int>>;
    Pairs::const_iterator ClaimPlace(const StuffBindVO* st, int ind) const {
        return std::find(claims_.begin(), claims_.end(), std::pair<int, int>{st->stuffId(), ind});
    }

    // The lists of one decision, kept for the next (the player decides nearly every frame, one
    // kitchen at a time).
    struct Lists {
        std::vector<std::pair<int, StuffBindVO*>> feeders;
        Pairs claims;
    };
    static Lists& Kept() {
        static Lists lists;
        return lists;
    }

    std::map<int, StuffBindVO*>& dic_;
    std::vector<std::pair<int, StuffBindVO*>>& feeders_;  // station id, the station feeding it; in binding order
    Pairs& claims_;
};

struct Demand {
    int foodId;
    const Recipe& recipe;  // the table's row
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The finger

void AutoPlayer::Tick() {
    switch (phase_) {
        case 1:  // the press was taken in the last frame: release where it was pressed
            engine::Input::InjectTouch(kFinger, engine::TouchPhase::Ended, current_.at);
            phase_ = 4;
            return;
        case 2:  // a discard's first press: release it, press again at once
            engine::Input::InjectTouch(kFinger, engine::TouchPhase::Ended, current_.at);
            phase_ = 3;
            return;
        case 3:
            engine::Input::InjectTouch(kFinger, engine::TouchPhase::Began, current_.at);
            phase_ = 1;
            return;
        case 4:  // the release was taken in the last frame: did the button get the click?
            Follow();
            phase_ = 0;
            break;
        default:
            break;
    }

    GameUI* ui = GameUI::Live();
    if (ui != level_) {
        level_ = ui;
        arrived_.clear();
        buttons_.clear();
        discardTimes_.clear();
    }
    if (ui) NoteArrivals(*ui);
    const double now = engine::Time::time();
    if (now - lastPress_ < kTapGap - 1e-9) return;
    std::optional<Move> move;
    if (Tutorial(move)) {
        if (move) Begin(*move);
        return;
    }
    move = Popups();
    if (!move && ui) move = Decide(*ui);
    if (move) Begin(*move);
}

void AutoPlayer::Begin(const Move& move) {
    current_ = move.press;
    lastPress_ = engine::Time::time();
    ++stats_.taps;
    if (move.discard) {
        ++stats_.discards;
        discardTimes_.push_back(lastPress_);
    }
    clickSeen_ = false;
    engine::Ref<engine::GameObject> target = current_.button;
    observer_ = engine::EventSystem::current().AddClickObserver([this, target](engine::GameObject* hit, engine::GameObject*) {
        engine::GameObject* t = target.get();
        if (t && hit && hit->transform()->IsChildOf(t->transform())) clickSeen_ = true;
    });
    engine::Input::InjectTouch(kFinger, engine::TouchPhase::Began, current_.at);
    phase_ = move.doubleTap ? 2 : 1;
}

void AutoPlayer::Follow() {
    engine::EventSystem::current().RemoveClickObserver(observer_);
    observer_ = 0;
    if (!clickSeen_) ++stats_.missed;
}

void AutoPlayer::NoteArrivals(GameUI& ui) {
    if (!ui.npcMgr) return;
    for (auto& seat : ui.npcMgr->GetAllNpcVO()) {
        int64_t& order = arrived_[seat->ind];
        if (seat->state == NPCState::NONE || seat->state == NPCState::ENTER) order = 0;
        else if (order == 0) order = ++arrivals_;
    }
}

std::optional<AutoPlayer::Press> AutoPlayer::ButtonOf(engine::Transform* holder) {
    if (!holder) return std::nullopt;
    auto it = buttons_.find(holder);
    if (it == buttons_.end()) {
        engine::Transform* button = TavroMonoUtil::FindChild(holder, StuffItemBase::TAG_CLICK_BTN);
        std::optional<engine::Vector2> at = button ? engine::TapPointOf(button->gameObject()) : std::nullopt;
        it = buttons_.emplace(holder, Press{button ? button->gameObject() : nullptr, at.value_or(engine::Vector2{})}).first;
    }
    if (!it->second.button || !it->second.button->activeInHierarchy()) return std::nullopt;
    return it->second;
}

std::optional<AutoPlayer::Press> AutoPlayer::StationButton(StuffBindVO* station) {
    return station ? ButtonOf(station->trans()) : std::nullopt;
}

std::optional<AutoPlayer::Press> AutoPlayer::SlotButton(StuffBindVO* station, int ind) {
    if (!station) return std::nullopt;
    if (!HasSlotButtons(station)) return StationButton(station);
    return ButtonOf(TavroMonoUtil::FindChild(station->trans(), StuffItemBase::TAG_NUM + std::to_string(ind + 1)));
}

// ---------------------------------------------------------------------------------------------
// Popups over the level: the rescue offer is declined, the endless settle collected.

bool AutoPlayer::Tutorial(std::optional<Move>& move) {
    if (!NoticeGuide::IsShow()) return false;
    UPanelManager* panels = UPanelManager::Instance();
    engine::GameObject* go = panels ? panels->GetPanel(NoticeGuide::C_Name) : nullptr;
    NoticeGuide* guide = go ? go->GetComponent<NoticeGuide>() : nullptr;
    if (!guide || !guide->guideStep) return true;
    if (guide->emptyClick && guide->emptyClick->gameObject()->activeInHierarchy()) return true;  // loading or waiting
    if (!guide->isCanClick) return true;
    engine::GameObject* target = nullptr;
    const bool text = guide->guideType == static_cast<int>(EnumManager::GuideType::TextGuide);
    if (text)
        target = guide->bgImg ? guide->bgImg->gameObject() : nullptr;
    else if (guide->clickBtn)
        target = guide->clickBtn->gameObject();
    if (!target || !target->activeInHierarchy()) return true;
    // A button step is pressed where the finger's tip points, as a player follows it (a step with
    // no finger at its button's centre); lifted objects move, so the point is taken now.
    std::optional<engine::Vector2> at = text ? std::nullopt : guide->FingerTip();
    if (!at) at = engine::TapPointOf(target);
    if (at) move = Move{Press{target, *at}};
    return true;
}

std::optional<AutoPlayer::Move> AutoPlayer::Popups() {
    UPanelManager* panels = UPanelManager::Instance();
    if (!panels) return std::nullopt;
    auto pressOn = [](engine::Transform* button) -> std::optional<Move> {
        if (!button || !button->gameObject()->activeInHierarchy()) return std::nullopt;
        std::optional<engine::Vector2> at = engine::TapPointOf(button->gameObject());
        if (!at) return std::nullopt;
        return Move{Press{button->gameObject(), *at}};
    };
    if (engine::GameObject* offer = panels->GetPanel(kOfferPanel); offer && offer->activeInHierarchy()) {
        if (engine::GameObject* gift = panels->GetPanel(kGiftPanel); gift && gift->activeInHierarchy())
            return pressOn(FindNamed(gift->transform(), kCloseWord));
        if (auto move = pressOn(FindNamed(offer->transform(), kCancelWord))) return move;
    }
    if (engine::GameObject* settle = panels->GetPanel(EndlessAccount::C_NAME); settle && settle->activeInHierarchy()) {
        EndlessAccount* panel = settle->GetComponent<EndlessAccount>();
        if (panel && !panel->IsClosing()) return pressOn(FindNamed(settle->transform(), "CloseBtn"));
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The kitchen

std::optional<AutoPlayer::Move> AutoPlayer::Decide(GameUI& ui) {
    if (!ui.isRun || !ui.stuffMgr || !ui.npcMgr || GameStateManger::Instance().IsStopped()) return std::nullopt;
    LevelNPCMgr& npc = *ui.npcMgr;
    Kitchen kitchen(*ui.stuffMgr);

    // Waiting customers, the most urgent first, and what their shown bubbles still wait for.
    struct Customer {
        float bar;
        int64_t arrival;
        NPCVO* seat;
    };
    static std::vector<Customer> customers;  // as the kitchen's lists, kept for the next decision
    customers.clear();
    for (auto& seat : npc.GetAllNpcVO()) {
        NPCState s = seat->state;
        if (s != NPCState::WAIT && s != NPCState::AngerWait && s != NPCState::GetFood) continue;
        if (!seat->foodGroup || !seat->foodGroup->obj || !seat->foodGroup->obj->activeInHierarchy()) continue;
        customers.push_back({seat->GetSliderTime(), arrived_[seat->ind], seat.get()});
    }
    // Stable, so ties keep the seats' order; a handful of seats, so sorted in place by insertion.
    auto before = [](const Customer& a, const Customer& b) { return a.bar != b.bar ? a.bar < b.bar : a.arrival < b.arrival; };
    for (size_t i = 1; i < customers.size(); ++i)
        for (size_t j = i; j > 0 && before(customers[j], customers[j - 1]); --j) std::swap(customers[j], customers[j - 1]);
    static std::vector<Demand> demands;
    demands.clear();
    for (const Customer& c : customers)
        for (auto& food : c.seat->foodGroup->GetNPCFoodList())
            if (int id = food->GetFoodId(); id != 0 && food->foodTrans) {
                const Recipe& r = kitchen.RecipeOf(id);
                if (!r.empty()) demands.push_back({id, r});
            }
    auto wanted = [&](const Recipe& held) {  // some waiting dish is this one or made from it
        return std::any_of(demands.begin(), demands.end(), [&](const Demand& d) { return StartsWith(d.recipe, held); });
    };

    // Whether one more discard stays below the level's discard limit.
    const double now = engine::Time::time();
    std::erase_if(discardTimes_, [&](double t) { return now - t > kDiscardLanding; });
    const UDataLevel* row = ui.levelMgr ? ui.levelMgr->UData() : nullptr;
    const bool mayDiscard = npc.failCondition != int(EnumManager::LevelLostCondition::DiscardNum) || !row ||
                            npc.discardFoodNum + int(discardTimes_.size()) + 1 < row->discardCnt;
    auto discard = [&](StuffBindVO* st, int ind, bool twice) -> std::optional<Move> {
        if (!mayDiscard) return std::nullopt;
        auto press = SlotButton(st, ind);
        if (!press) return std::nullopt;
        return Move{*press, twice, true};
    };
    auto tap = [](std::optional<Press> press) -> std::optional<Move> {
        if (!press) return std::nullopt;
        return Move{*press};
    };

    // 1. Serve: a ready dish that a waiting customer has in its bubble, the most urgent first.
    for (const Demand& d : demands) {
        StuffBindVO* base = kitchen.Station(d.recipe.front());
        if (!base) continue;
        if (HasSlotButtons(base)) {
            for (int i = 0; i < base->GetItemCount(); ++i)
                if (IsReady(Kitchen::StateOf(base, i)) && Kitchen::Holds(base, i) == d.recipe)
                    if (auto move = tap(SlotButton(base, i))) return move;
            continue;
        }
        // One button: it hands on the first ready place, so that place must hold a dish someone waits for.
        for (int i = 0; i < base->GetItemCount(); ++i) {
            if (Kitchen::StateOf(base, i) != State::COMPLETE) continue;
            const Recipe& held = Kitchen::Holds(base, i);
            bool served = std::any_of(demands.begin(), demands.end(), [&](const Demand& o) { return o.recipe == held; });
            if (served && held == d.recipe)
                if (auto move = tap(StationButton(base))) return move;
            break;
        }
    }

    // 2. A burnt item blocks its place: one tap throws it away.
    for (auto& st : ui.stuffMgr->GetStuffBindVOList()) {
        if (st->isFood || !HasSlotButtons(st.get())) continue;
        for (int i = 0; i < st->GetItemCount(); ++i)
            if (Kitchen::StateOf(st.get(), i) == State::DISUSE)
                if (auto move = discard(st.get(), i, false)) return move;
    }

    // 3. Advance each dish in turn, counting every place and product on for one dish only.
    // A topping goes onto the first place of its dish station that takes it: the tap is made only
    // when that place then holds a dish someone waits for; a leftover there is thrown away first.
    auto topping = [&](StuffBindVO* base, int mine, int stationId, std::optional<Press> press) -> std::optional<Move> {
        if (!press) return std::nullopt;
        static const std::vector<int> noEnds;
        const auto& ends = base->stuffVO() ? base->stuffVO()->endStuffList : noEnds;
        for (int j = 0; j < base->GetItemCount(); ++j) {
            if (Kitchen::StateOf(base, j) != State::COMPLETE) continue;
            const Recipe& held = Kitchen::Holds(base, j);
            for (size_t c = 1; c < ends.size(); ++c) {
                if (ends[c] != stationId) continue;
                const Recipe& made = Parsed(base->EntryKey(int(c)));
                if (made.size() != held.size() + 1 || !StartsWith(made, held)) continue;
                // j is where the topping lands.
                if (j != mine && !kitchen.Claimed(base, j) && Kitchen::Holds(base, mine) == held) {
                    kitchen.Release(base, mine);
                    kitchen.Claim(base, j);
                }
                if (wanted(made)) return Move{*press};
                if (!wanted(held) && HasSlotButtons(base)) return discard(base, j, true);
                return std::nullopt;
            }
        }
        return std::nullopt;
    };

    // One product of a station, handed on by handOn(its button), or the wait for it: a single
    // station's at once; a cooking station's ready one, else one cooking, else one started by its
    // feeder; a machine started. (Called as produce(produce, ...): a lambda names itself so.)
    auto produce = [&](const auto& self, StuffBindVO* st, const auto& handOn, int depth) -> std::optional<Move> {
        if (!st || depth > 4) return std::nullopt;
        if (st->modelType == StuffModelType::单品) return handOn(StationButton(st));
        if (st->modelType == StuffModelType::特殊单品自动分发) {
            if (Kitchen::StateOf(st, 0) == State::MAKE_TIME) return std::nullopt;
            return tap(StationButton(st));  // it hands its product on by itself
        }
        if (!HasSlotButtons(st)) return std::nullopt;  // made by itself
        int ready = -1, cooking = -1, empty = -1, burnt = -1;
        for (int i = 0; i < st->GetItemCount(); ++i) {
            if (kitchen.Claimed(st, i)) continue;
            State s = Kitchen::StateOf(st, i);
            if (IsReady(s) && AboutToBurn(st->GetItemVO(i))) continue;
            if (IsReady(s) && ready < 0) ready = i;
            else if (s == State::MAKE_TIME && cooking < 0) cooking = i;
            else if (s == State::NONE && empty < 0) empty = i;
            else if (s == State::DISUSE && burnt < 0) burnt = i;
        }
        if (ready >= 0) {
            kitchen.Claim(st, ready);
            return handOn(SlotButton(st, ready));
        }
        if (cooking >= 0) {
            kitchen.Claim(st, cooking);
            return std::nullopt;
        }
        if (empty >= 0) {
            kitchen.Claim(st, empty);
            return self(self, kitchen.Feeder(st->stuffId()), tap, depth + 1);
        }
        if (burnt >= 0) return discard(st, burnt, false);
        return std::nullopt;
    };

    for (const Demand& d : demands) {
        StuffBindVO* base = kitchen.Station(d.recipe.front());
        if (!base) continue;
        // The dish itself, or the longest start of it, on a place nobody else counts on.
        int best = -1;
        size_t bestLen = 0;
        for (int i = 0; i < base->GetItemCount(); ++i) {
            if (kitchen.Claimed(base, i) || Kitchen::StateOf(base, i) != State::COMPLETE) continue;
            const Recipe& held = Kitchen::Holds(base, i);
            if (held.empty() || !StartsWith(d.recipe, held)) continue;
            if (held.size() > bestLen) {
                best = i;
                bestLen = held.size();
            }
        }
        if (best >= 0) {
            kitchen.Claim(base, best);
            if (bestLen == d.recipe.size()) continue;  // ready: served above when it can be
            const int next = d.recipe[bestLen];
            auto onto = [&, best, next](std::optional<Press> press) { return topping(base, best, next, press); };
            if (auto move = produce(produce, kitchen.Station(next), onto, 0)) return move;
            continue;
        }
        // No start of it: a fresh base on the dish station, from the station that feeds it.
        StuffBindVO* feeder = kitchen.Feeder(base->stuffId());
        if (!feeder) continue;  // cups refill and single stations stay ready by themselves
        if (HasSlotButtons(base)) {
            int empty = -1, leftover = -1;
            for (int i = 0; i < base->GetItemCount(); ++i) {
                if (kitchen.Claimed(base, i)) continue;
                State s = Kitchen::StateOf(base, i);
                if (s == State::NONE && empty < 0) empty = i;
                else if (s == State::COMPLETE && leftover < 0 && !wanted(Kitchen::Holds(base, i))) leftover = i;
            }
            if (empty < 0) {
                if (leftover >= 0)
                    if (auto move = discard(base, leftover, true)) return move;
                continue;
            }
            kitchen.Claim(base, empty);
        }
        if (auto move = produce(produce, feeder, tap, 0)) return move;
    }
    return std::nullopt;
}

}  // namespace autoplay
