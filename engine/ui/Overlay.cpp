/*
 * Runs the registered callbacks once per pass and turns their calls into a flat list of items.
 * RunFrame sets the output list and the presses to deliver; each control then takes its rect from
 * the innermost region's cursor, records an item and reads the input at once. Regions form a stack
 * that the Begin and End calls push and pop, and all of it lives in one shared state. Focus, the
 * last items and the last presses carry over between passes, while regions start afresh for each
 * callback.
 */
#include "engine/ui/Overlay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

struct Region {
    Rect rect;           // the region's space in overlay coordinates
    // Kept as an offset from rect's corner, so a control's position is the sum of both.
    Vector2 cursor;      // next control's top-left
    bool horizontal = false;
    float rowHeight = 0;
    bool scroll = false;
    Rect view;           // a scroll region's visible rect
};

Region MakeRegion(Rect rect) {
    Region r;
    r.rect = rect;
    return r;
}

struct OverlayState {
    struct Callback {
        int id, order;
        std::function<void()> fn;
    };
    std::vector<Callback> callbacks;
    int nextId = 1;
    std::vector<Region> regions;
    // Set only while RunFrame runs the callbacks; null makes Record refuse the call.
    std::vector<OverlayItem>* out = nullptr;
    std::vector<OverlayItem> last;
    std::vector<std::string> pendingPresses, pressing;
    std::vector<std::string> pressedLastPass, pressedNow;
    // Fields are told apart by their drawing order across all callbacks, so focus stays on the
    // same field only while the same fields are drawn in the same order.
    int focusedField = -1;       // index of the focused text field in a pass
    int fieldCounter = 0;
};

OverlayState& S() {
    static OverlayState s;
    return s;
}

ENGINE_ON_RESET(EngineOverlay) { S() = OverlayState{}; }

Region& Current() {
    auto& s = S();
    // Made on first use, so a control drawn with no region open lands on the whole screen.
    if (s.regions.empty()) {
        Vector2 size = Canvas::ReferenceSize();
        s.regions.push_back(MakeRegion({0, 0, size.x, size.y}));
    }
    return s.regions.back();
}

// The next control's rect in the current region; advances the cursor.
Rect Next(float width) {
    Region& r = Current();
    // A column ignores the asked width and gives the full width of its region.
    if (!r.horizontal) width = r.rect.width;
    Rect rect{r.rect.x + r.cursor.x, r.rect.y + r.cursor.y, width, Overlay::kLineHeight};
    if (r.horizontal) {
        r.cursor.x += width;
        r.rowHeight = std::max(r.rowHeight, Overlay::kLineHeight);
    } else {
        r.cursor.y += Overlay::kLineHeight;
    }
    return rect;
}

// One character more than the text holds, as padding: "Cheats" has 6, so it gets 7 * 24 = 168.
float TextWidth(std::string_view text) { return Overlay::kCharWidth * float(Utf8::Length(std::string(text)) + 1); }

void Record(OverlayItem::Kind kind, Rect rect, std::string_view text) {
    auto& s = S();
    if (!s.out) {
        Debug::LogError("Overlay: drawing call outside an overlay callback");
        return;
    }
    OverlayItem item;
    item.kind = kind;
    item.rect = rect;
    item.text = std::string(text);
    // Walks from the outermost region inwards, so each scroll view narrows the clip left by those
    // around it.
    for (auto& r : s.regions) {
        if (!r.scroll) continue;
        if (!item.clipped) {
            item.clip = r.view;
        } else {  // nested scroll views: the overlap
            float x0 = std::max(item.clip.x, r.view.x), y0 = std::max(item.clip.y, r.view.y);
            float x1 = std::min(item.clip.xMax(), r.view.xMax()), y1 = std::min(item.clip.yMax(), r.view.yMax());
            // Views that don't overlap would give a negative size: x from 0 to 100 and from 150 to
            // 250 gives x0 = 150, x1 = 100, and the width becomes 0.
            item.clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        }
        item.clipped = true;
    }
    s.out->push_back(std::move(item));
}

// The mouse in overlay coordinates.
Vector2 Mouse() {
    Vector2 m = Input::mousePosition();
    // Input counts y from the bottom and the overlay from the top: with a height of 1000, a mouse
    // y of 900 becomes 100.
    return {m.x, Canvas::ReferenceSize().y - m.y};
}

bool ClickedIn(Rect rect) { return Input::GetMouseButtonUp(0) && rect.Contains(Mouse()); }

bool ConsumePress(std::string_view label) {
    auto& p = S().pressing;
    auto it = std::find(p.begin(), p.end(), label);
    if (it == p.end()) return false;
    // One entry serves one button, so of two buttons with the same label the first drawn takes the
    // press.
    p.erase(it);
    return true;
}

}  // namespace

int Overlay::Add(std::function<void()> fn, int order) {
    auto& s = S();
    int id = s.nextId++;
    s.callbacks.push_back({id, order, std::move(fn)});
    // Stable, so callbacks of equal order run in the order they were added.
    std::stable_sort(s.callbacks.begin(), s.callbacks.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return id;
}

void Overlay::Remove(int id) {
    std::erase_if(S().callbacks, [id](auto& c) { return c.id == id; });
}

void Overlay::BeginArea(Rect area) { S().regions.push_back(MakeRegion(area)); }

void Overlay::EndArea() {
    auto& s = S();
    if (s.regions.size() <= 1) {
        Debug::LogError("Overlay.EndArea without BeginArea");
        return;
    }
    s.regions.pop_back();
}

void Overlay::BeginHorizontal() {
    Region& r = Current();
    // The row starts at the parent's cursor, which stays put until EndHorizontal knows how much
    // the row took up.
    Region row = MakeRegion({r.rect.x + r.cursor.x, r.rect.y + r.cursor.y, r.rect.width - r.cursor.x, kLineHeight});
    row.horizontal = true;
    S().regions.push_back(row);
}

void Overlay::EndHorizontal() {
    auto& s = S();
    if (s.regions.size() <= 1 || !s.regions.back().horizontal) {
        Debug::LogError("Overlay.EndHorizontal without BeginHorizontal");
        return;
    }
    Region row = s.regions.back();
    s.regions.pop_back();
    Region& r = Current();
    // Inside another row the finished row takes its width; in a column it takes its height, at
    // least one line even when empty.
    if (r.horizontal) r.cursor.x += row.cursor.x;
    else r.cursor.y += std::max(row.rowHeight, kLineHeight);
}

void Overlay::Space(float pixels) {
    Region& r = Current();
    if (r.horizontal) r.cursor.x += pixels;
    else r.cursor.y += pixels;
}

void Overlay::Label(std::string_view text) { Record(OverlayItem::Kind::Label, Next(TextWidth(text)), text); }
void Overlay::Label(Rect rect, std::string_view text) { Record(OverlayItem::Kind::Label, rect, text); }

bool Overlay::Button(std::string_view text) { return Button(Next(TextWidth(text)), text); }

bool Overlay::Button(Rect rect, std::string_view text) {
    Record(OverlayItem::Kind::Button, rect, text);
    // A queued press is used up first, and the mouse is then not looked at.
    bool pressed = ConsumePress(text) || ClickedIn(rect);
    if (pressed) S().pressedNow.emplace_back(text);
    return pressed;
}

std::string Overlay::TextField(std::string_view text) {
    auto& s = S();
    // At least 8 characters wide (192), so an empty field in a row can still be clicked.
    Rect rect = Next(std::max(TextWidth(text), 8 * kCharWidth));
    int index = s.fieldCounter++;
    if (Input::GetMouseButtonUp(0)) {
        // A release outside clears the focus only if this field holds it, leaving another field's
        // focus alone.
        if (rect.Contains(Mouse())) s.focusedField = index;
        else if (s.focusedField == index) s.focusedField = -1;
    }
    // The overlay keeps no text: the caller must store the returned value and pass it in again
    // next pass.
    std::string value(text);
    if (s.focusedField == index) {
        for (char c : Input::inputString()) {
            if (c == '\b') Utf8::PopBack(value);
            else if (c != '\n' && c != '\r') value += c;
        }
        if (Input::GetKeyDown(KeyCode::Backspace)) Utf8::PopBack(value);
    }
    Record(OverlayItem::Kind::TextField, rect, value);
    return value;
}

Vector2 Overlay::BeginScrollView(Vector2 scroll, float height) {
    Region& r = Current();
    float h = height > 0 ? height : r.rect.height - r.cursor.y;
    Rect view{r.rect.x + r.cursor.x, r.rect.y + r.cursor.y, r.rect.width - r.cursor.x, std::max(0.f, h)};
    // The parent's cursor has to move past the view before the push below, which may reallocate
    // the stack and leave r dangling.
    if (r.horizontal) r.cursor.x += view.width;
    else r.cursor.y += view.height;
    // Recorded before its own region is pushed, so the view is clipped by outer views but not by
    // itself.
    Record(OverlayItem::Kind::ScrollView, view, "");
    // Contents shift against the scroll: with the view at y 300 and a scroll of 120, lines fall at
    // 180, 240 and 300, so the third is at the view's top. The huge height leaves the contents
    // unbounded.
    Region inner = MakeRegion({view.x - scroll.x, view.y - scroll.y, view.width, 1e9f});
    inner.scroll = true;
    inner.view = view;
    S().regions.push_back(inner);
    return scroll;
}

void Overlay::EndScrollView() {
    auto& s = S();
    if (s.regions.size() <= 1 || !s.regions.back().scroll) {
        Debug::LogError("Overlay.EndScrollView without BeginScrollView");
        return;
    }
    s.regions.pop_back();
}

void Overlay::Box(Rect rect, std::string_view text) { Record(OverlayItem::Kind::Box, rect, text); }

void Overlay::DrawTexture(Rect rect, std::shared_ptr<const Sprite> sprite, Color tint) {
    Record(OverlayItem::Kind::Texture, rect, sprite ? sprite->name() : "");
    // Completes the item Record has just appended; outside a pass there is none.
    if (auto& s = S(); s.out && !s.out->empty()) {
        s.out->back().sprite = std::move(sprite);
        s.out->back().tint = tint;
    }
}

const std::vector<OverlayItem>& Overlay::Items() { return S().last; }

void Overlay::PressButton(std::string label) { S().pendingPresses.push_back(std::move(label)); }

bool Overlay::WasPressed(std::string_view label) {
    auto& p = S().pressedLastPass;
    return std::find(p.begin(), p.end(), label) != p.end();
}

void Overlay::RunFrame(std::vector<OverlayItem>& out) {
    auto& s = S();
    s.out = &out;
    // Taken over before the callbacks run, so a press queued by a callback waits for the next
    // pass.
    s.pressing = std::move(s.pendingPresses);
    s.pendingPresses.clear();
    s.pressedNow.clear();
    s.fieldCounter = 0;
    // A copy, because a callback may add or remove callbacks; such changes show from the next
    // pass.
    auto callbacks = s.callbacks;
    for (auto& c : callbacks) {
        // Regions a callback left open must not shift the next one's layout.
        s.regions.clear();
        World::Guard("Overlay", c.fn);
    }
    s.regions.clear();
    s.out = nullptr;
    // Copied, so Items() stays valid whatever the caller does with its list.
    s.last = out;
    s.pressedLastPass = s.pressedNow;
    s.pressing.clear();  // a press for a button not drawn this pass is dropped
}

void OverlayBehaviour::BaseOnEnable() {
    Ref<OverlayBehaviour> self(this);
    overlayId_ = Overlay::Add([self] {
        // RunFrame's copy can still call this after Remove, hence the check that the component is
        // there.
        if (OverlayBehaviour* b = self.get()) b->OnOverlay();
    });
}

void OverlayBehaviour::BaseOnDisable() {
    Overlay::Remove(overlayId_);
    // Ids start at 1, so 0 matches no callback.
    overlayId_ = 0;
}

ENGINE_REGISTER(OverlayBehaviour, Component) {}

}  // namespace engine
