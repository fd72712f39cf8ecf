#pragma once
// AutoPlayer: plays the running level like a finger. Its owner calls Tick() once before each
// frame; a tap is a touch pressed in one frame and released in the next at the centre of a
// button's rect (engine::TapPointOf), hit-tested by the EventSystem like any touch, so whatever
// covers the button (the start countdown's blocker, a popup) takes it.
//
// What it sees is what the in-level hint sees: the kitchen's station bindings and slots (states and
// shown items), the customers' seats and patience bars and their shown order bubbles, and the
// recipes; never the order lists, spawn times or the random source. What it may do:
//   - at most one tap per kTapGap seconds of game time, except the second tap of a discard, which
//     follows the first within the level's delStuffTime;
//   - serve a ready dish that a waiting customer has in its bubble;
//   - else advance the first missing dish of the most urgent customer it can (lowest patience bar,
//     ties to the earlier arrival): a base on the dish station, the next station's product onto it,
//     or cooking started for it; each product it counts on is kept for one dish only;
//   - throw away a burnt item (one tap) or a leftover dish nobody waits for (two taps), unless the
//     discard would reach the level's discard limit;
//   - decline a rescue offer by its cancel button and collect the endless settle by its button;
//   - while a tutorial step shows, nothing else: it taps the step's button where the finger's tip
//     points once its object is lifted and the step takes presses, or the mask once a text step has
//     become clickable, and waits while the step's blocker shows.
// It never taps coin piles, pause or the developer button, and never presses a key.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameUI;
class StuffBindVO;

namespace autoplay {

class AutoPlayer {
public:
    static constexpr double kTapGap = 0.25;  // seconds of game time between two taps

    AutoPlayer() = default;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // One look and at most one finger move; call before each frame.
    void Tick();

    struct Stats {
        int taps = 0;      // taps pressed
        int missed = 0;    // taps another object took, or that reached no handler
        int discards = 0;  // discards started
    };
    const Stats& stats() const { return stats_; }

private:
    // One press of a button: its object and where it is pressed.
    struct Press {
        engine::Ref<engine::GameObject> button;
        engine::Vector2 at;
    };
    // The tap the player decided on: the button, and for a discard of a ready dish a second press.
    struct Move {
        Press press;
        bool doubleTap = false;
        bool discard = false;
    };

    std::optional<Move> Decide(GameUI& ui);
    std::optional<Move> Popups();
    // The tutorial mode: true while a step shows (move is then its tap, if any).
    bool Tutorial(std::optional<Move>& move);
    std::optional<Press> ButtonOf(engine::Transform* holder);
    std::optional<Press> StationButton(StuffBindVO* station);
    std::optional<Press> SlotButton(StuffBindVO* station, int ind);
    void Begin(const Move& move);
    void Follow();
    void NoteArrivals(GameUI& ui);

    GameUI* level_ = nullptr;  // the level panel the memory below belongs to
    std::map<int, int64_t> arrived_;  // seat -> arrival number of its customer (0: none seen)
    int64_t arrivals_ = 0;
    std::map<const engine::Transform*, Press> buttons_;  // tap points of the level's buttons
    double lastPress_ = -1e9;
    // The finger: 0 free, 1 down (released next frame), 2 down for a double tap's first press,
    // 3 up between a double tap's presses, 4 released (the click is looked at next frame).
    int phase_ = 0;
    Press current_;
    bool clickSeen_ = false;
    int observer_ = 0;
    std::vector<double> discardTimes_;  // discards whose count has not landed yet
    Stats stats_;
};

}  // namespace autoplay
