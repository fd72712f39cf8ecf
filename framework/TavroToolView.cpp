/*
 * Draws a paged developer overlay: OnOverlay picks the page from type, and a pressed button
 * changes the state that later draws read. Log forwards lines to the one live view, where LogSelf
 * filters, trims and appends them to the text of the log page. Awake claims the shared instance
 * and derives the button size, which Cell turns into overlay rectangles.
 */
#include "framework/TavroToolView.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "framework/TavroFPS.h"
#include "framework/TavroLog.h"
#include "framework/UDebugGate.h"
#include "framework/UNumberText.h"

ENGINE_REGISTER(TavroToolView, engine::OverlayBehaviour) {}

// instance is private and the header befriends this struct, so the reset hook goes through it.
struct TavroToolViewReset {
    static void Run() { TavroToolView::instance.Reset(); }
};
ENGINE_ON_RESET(TavroToolView) { TavroToolViewReset::Run(); }

namespace {

// UTF-8 continuation bytes read 10xxxxxx, so the top two bits tell them from bytes that start a
// code point.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CountCodePoints(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += !IsContinuation(c);
    return n;
}

// Screen pixels to overlay units.
float Units(float pixels) { return pixels / engine::Canvas::ScreenScale(); }

// Byte offset after the first `count` code points of text.
size_t OffsetOfCodePoint(std::string_view text, size_t count) {
    // Stops on the first byte of the code point after the skipped ones, so a cut there is clean:
    // for "é1" (bytes C3 A9 31) and count 1 it returns 2. A count beyond the text gives the text's
    // size.
    size_t i = 0;
    for (; i < text.size(); ++i) {
        if (!IsContinuation(text[i])) {
            if (count == 0) break;
            --count;
        }
    }
    return i;
}

}  // namespace

void TavroToolView::Show() {
    if (Instance()) return;
    engine::GameObject::Create(kObjectName)->AddComponent<TavroToolView>();
}

void TavroToolView::Log(std::string_view line) {
    if (TavroToolView* view = Instance()) view->LogSelf(line);
}

void TavroToolView::LogSelf(std::string_view message) {
    // An empty message passes any filter, since only non-empty text is searched.
    if (!logFindStr.empty() && !message.empty() && message.find(logFindStr) == std::string_view::npos) return;
    // At the default limit of 8192, a text of 8193 code points loses its first 4096 and keeps 4097
    // before the new line is added.
    if (CountCodePoints(logStr) > size_t(logLenght)) logStr.erase(0, OffsetOfCodePoint(logStr, size_t(logLenght / 2)));
    logStr += "\n[";
    logStr += UNumberText::FormatInt(logCount);
    logStr += "]";
    logStr += message;
    ++logCount;
}

void TavroToolView::Awake() {
    // A live instance keeps its place, so an extra view still draws but gets no lines through Log.
    if (!Instance()) instance = this;
    int w = engine::Device::ScreenWidth(), h = engine::Device::ScreenHeight();
    // Whole-number division: 1920 x 1080 gives buttons of 120 x 135, and 1080 x 1920 gives 135 x
    // 120.
    if (w > h) {
        btnW = w / 16;
        btnH = h / 8;
    } else {
        btnW = w / 8;
        btnH = h / 16;
    }
    fontSize = engine::Device::Platform() == engine::RuntimePlatform::Editor ? 16 : 28;
}

void TavroToolView::OnDestroy() {
    // Only the registered view clears the reference; an extra one going away must not unhook it.
    if (instance.get() == this) instance.Reset();
}

engine::Rect TavroToolView::Cell(int row, int column, float widthInButtons) const {
    float w = Units(float(btnW)), h = Units(float(btnH));
    return {w * float(column), h * float(row), w * widthInButtons, h};
}

void TavroToolView::OnOverlay() {
    switch (type) {
        case 1: DrawLogPage(); break;
        case 2: DrawTimePage(); break;
        case 3: DrawFpsPage(); break;
        default: DrawToolBar(); break;
    }
}

void TavroToolView::DrawToolBar() {
    if (isToolMini) {
        engine::Rect half = Cell(0, 0, 0.5f);
        half.height /= 2;
        if (engine::Overlay::Button(half, "+")) isToolMini = false;
        return;
    }
    if (engine::Overlay::Button(Cell(0, 0), "收起")) isToolMini = true;
    if (engine::Overlay::Button(Cell(0, 1), "LOG")) type = 1;
    if (engine::Overlay::Button(Cell(0, 2), "Time")) type = 2;
    if (engine::Overlay::Button(Cell(0, 3), "FPS")) type = 3;
}

void TavroToolView::DrawLogPage() {
    if (engine::Overlay::Button(Cell(0, 0), "返回")) type = 0;
    if (TavroLog::IsOpen()) {
        if (engine::Overlay::Button(Cell(0, 1), "关")) {
            TavroLog::Close();
            logStr.clear();
            logCount = 0;
        }
    } else if (engine::Overlay::Button(Cell(0, 1), "开")) {
        TavroLog::Open();
    }
    engine::Overlay::BeginArea(Cell(0, 2, 2));
    logFindStr = engine::Overlay::TextField(logFindStr);
    engine::Overlay::EndArea();

    float screenW = float(engine::Device::ScreenWidth()), screenH = float(engine::Device::ScreenHeight());
    // The text area starts right under the button row and leaves half a button height free at the
    // bottom, hence 1.5 heights less than the screen.
    engine::Overlay::BeginArea({0, Units(float(btnH)), Units(screenW - 10), Units(screenH - 1.5f * float(btnH))});
    scrollVec = engine::Overlay::BeginScrollView(scrollVec);
    engine::Overlay::Label(logStr);
    engine::Overlay::EndScrollView();
    engine::Overlay::EndArea();
}

void TavroToolView::DrawTimePage() {
    if (engine::Overlay::Button(Cell(0, 0), "返回")) type = 0;
    if (engine::Overlay::Button(Cell(0, 1), "恢复")) UDebugGate::SetGameSpeed(1);
    if (engine::Overlay::Button(Cell(0, 2), "暂停 " + UNumberText::FormatFloat(engine::Time::TimeScale()))) UDebugGate::SetGameSpeed(0);
    static constexpr struct {
        const char* label;
        float speed;
    } kSpeeds[] = {{"0.2X", 0.2f}, {"0.6X", 0.6f}, {"1.5X", 1.5f}, {"2X", 2}, {"3X", 3}};
    for (int i = 0; i < 5; ++i)
        if (engine::Overlay::Button(Cell(1, i), kSpeeds[i].label)) UDebugGate::SetGameSpeed(kSpeeds[i].speed);
}

void TavroToolView::DrawFpsPage() {
    if (engine::Overlay::Button(Cell(0, 0), "返回")) type = 0;
    // Liveness picks the button, so a TavroFPS destroyed elsewhere brings "ADD" back.
    if (!engine::IsAlive(fpsObj.get())) {
        if (engine::Overlay::Button(Cell(0, 1), "ADD")) fpsObj = gameObject()->AddComponent<TavroFPS>();
    } else if (engine::Overlay::Button(Cell(0, 1), "Remove")) {
        engine::Object::Destroy(fpsObj.get());
    }
}
