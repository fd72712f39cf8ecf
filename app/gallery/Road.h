#pragma once
// Road: the taps and waits that bring the game to one screen, as a player's finger does, on the
// store the screen's visit starts with (fresh, or prepared by Prepare* before the boot).
//
//   bool reach(gallery::Road& road) {
//       return road.Map() && road.Tap(road.kNormal + "MenuUI/Left/ChapterBtn") && road.Shown(road.kNormal + "ChapterUI");
//   }
//
// Every helper steps frames at the headless step with the null renderer and logs why it stopped
// when it fails, so a screen that cannot be reached says where its road broke.
#include <functional>
#include <string>

#include "app/autoplay/AutoPlayer.h"
#include "engine/testing/Harness.h"

class UDataLevel;

namespace gallery {

class Road {
public:
    static inline const std::string kNormal = "UIScene/Canvas/_NormalRoot/";
    static inline const std::string kPopups = "UIScene/Canvas/_PopupRoot/";
    static inline const std::string kTips = "UIScene/Canvas/_TipRoot/";

    // A road on the harness's fresh game, on a screen of this size in pixels.
    Road(engine::testkit::Harness& h, int width, int height);

    // Seconds a window takes to open (its popup clip, with room to spare).
    static constexpr double kOpening = 0.5;

    // The store of a player who has won levels 1 to `passed` of the first chapter, written before
    // the boot: every tutorial step done, or the stored step `guideStep` when it is given.
    void PrepareProgress(int passed, int guideStep = -1);

    // Scene 0 until the title stands and the boot panel is gone.
    bool Boot();
    // Boot, then the title's start button, until the map stands.
    bool Map();
    // A tap on the map's node of level `level` of the first chapter, the map dragged to it first
    // when it is off the screen or under the side buttons.
    bool Node(int level);
    // Node, until the level's window stands and takes taps.
    bool LevelWindow(int level);
    // LevelWindow, its start button, until the level runs (its countdown done).
    bool Level(int level);

    // A press at the object's tap point; false (logged) when it did not land.
    bool Tap(const std::string& path);
    // True when the object at the path is active in the scene.
    static bool Shown(const std::string& path);
    // Frames until done() holds, at most `seconds` of game time; false (logged with what) if not.
    bool Until(const std::function<bool()>& done, double seconds, const std::string& what);
    // Frames for `seconds` of game time.
    void Seconds(double seconds);
    // Until the panel stands, then kOpening more (a popup's window at full size).
    bool Opened(const std::string& panelPath, double seconds = 3);
    // The automatic player plays (the tutorial's steps followed) until done() holds.
    bool Play(const std::function<bool()>& done, double seconds, const std::string& what);
    // Nobody taps but where a tutorial step insists, until done() holds.
    bool Wait(const std::function<bool()>& done, double seconds, const std::string& what);
    // A tutorial step on screen that takes its press: the step's row number; 0 otherwise.
    static int StepReady();
    // The shown step's press (its button at the finger's tip, a text step's mask); false if none.
    bool PressStep();

    engine::testkit::Harness& harness() { return h_; }

private:
    // A new start of the game on the same store (the screen keeps its size).
    void Restart();

    engine::testkit::Harness& h_;
    int width_, height_;
    autoplay::AutoPlayer player_;
};

}  // namespace gallery
