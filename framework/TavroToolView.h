#pragma once
// TavroToolView: the developer tool overlay on the object "TavroLogView": a tool bar, a filtered
// log page mirroring TavroLog, a game-speed page and an FPS page (adds or removes a TavroFPS).
//
// Pages (type): 0 the tool bar "收起" "LOG" "Time" "FPS" (collapsed: one half-size "+"); every
// other page starts with "返回". 1 log: "关" (closes the log and clears the page) or "开", the
// filter field (2 buttons wide), then the scrolled text. 2 speed: "恢复", "暂停 " + the current
// speed, then "0.2X" "0.6X" "1.5X" "2X" "3X" (speed changes obey UDebugGate). 3 FPS: "ADD" or
// "Remove". Buttons are btnW x btnH screen pixels: width / 16 x height / 8 on landscape screens,
// width / 8 x height / 16 on portrait ones.
//
// Log page text: each mirrored message is appended as "\n[" + number + "]" + message. With a
// filter set, only messages holding it are mirrored (changing it affects later messages). When
// the text is longer than logLenght code points, its first logLenght / 2 code points are cut
// before the next append, so a cut never splits a UTF-8 sequence and the text may pass the limit
// by one message.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Overlay.h"

class TavroFPS;

class TavroToolView : public engine::OverlayBehaviour {
public:
    // Makes "TavroLogView" with the view when no view is live.
    static void Show();
    // Mirrors one log line into the live view, if any.
    static void Log(std::string_view line);
    static TavroToolView* Instance() { return engine::IsAlive(instance.get()) ? instance.get() : nullptr; }

    void LogSelf(std::string_view message);

    static constexpr const char* kObjectName = "TavroLogView";

    int btnW = 0, btnH = 0;
    int type = 0;  // 0 tool bar, 1 log, 2 time scale, 3 FPS
    int fontSize = 28;
    bool isToolMini = false;
    std::string logStr;
    int logCount = 0;
    int logLenght = 8192;  // code points
    engine::Vector2 scrollVec;
    std::string logFindStr;
    engine::Ref<TavroFPS> fpsObj;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnOverlay() override;

private:
    void DrawToolBar();
    void DrawLogPage();
    void DrawTimePage();
    void DrawFpsPage();
    // The button at a row and column of the page, in overlay units.
    engine::Rect Cell(int row, int column, float widthInButtons = 1) const;

    static inline engine::Ref<TavroToolView> instance;
    friend struct TavroToolViewReset;
};
