#pragma once
// Overlay: an immediate-mode UI drawn after everything else, for developer views and test
// dialogs. Registered callbacks (Overlay::Add, or an OverlayBehaviour's OnOverlay) run each
// frame in the Draw phase after the draw list is built; their calls lay out and record items:
//
//   Overlay::BeginArea({20, 20, 600, 800});
//   Overlay::Label("Cheats");
//   Overlay::BeginHorizontal();
//   if (Overlay::Button("Add coins")) AddCoins();
//   Overlay::Space();
//   name = Overlay::TextField(name);
//   Overlay::EndHorizontal();
//   Overlay::EndArea();
//
// Overlay space: reference units, origin top-left, y down; the default area is the whole
// screen. Controls are kLineHeight tall; in a column they take the area's width, in a row their
// text's estimated width. A Button returns true in the frame the mouse button is released over
// it, or once after PressButton(label) (how tests press it); the overlay does not take that
// pointer from the UI below it. A TextField takes typed text while
// focused (clicked). A scroll view offsets its contents by the scroll position; its items carry
// the view's rect as their clip.
// Headless, the items of the last pass are what tests read (Items()); the window backend draws
// the same items from the draw list.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Overlay {
public:
    static constexpr float kLineHeight = 60;
    static constexpr float kCharWidth = 24;

    static int Add(std::function<void()> onOverlay, int order = 0);
    static void Remove(int id);

    static void BeginArea(Rect area);
    static void EndArea();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void Space(float pixels = 20);
    static void Label(std::string_view text);
    static void Label(Rect rect, std::string_view text);
    static bool Button(std::string_view text);
    static bool Button(Rect rect, std::string_view text);
    static std::string TextField(std::string_view text);
    // A region of the given height (the rest of the area if <= 0) whose contents scroll.
    static Vector2 BeginScrollView(Vector2 scrollPosition, float height = 0);
    static void EndScrollView();
    static void Box(Rect rect, std::string_view text);
    static void DrawTexture(Rect rect, std::shared_ptr<const Sprite> sprite, Color tint = Color::White());

    // The items the last pass recorded.
    static const std::vector<OverlayItem>& Items();
    // Makes the next pass's first Button with this label return true.
    static void PressButton(std::string label);
    // Whether a Button with this label returned true in the last pass.
    static bool WasPressed(std::string_view label);

    // The Draw-phase step: runs the callbacks, recording into out.
    static void RunFrame(std::vector<OverlayItem>& out);
};

// A component whose OnOverlay runs in each overlay pass while it is active and enabled.
class OverlayBehaviour : public Component {
protected:
    virtual void OnOverlay() = 0;
    void BaseOnEnable() final;
    void BaseOnDisable() final;

private:
    int overlayId_ = 0;
};

}  // namespace engine
