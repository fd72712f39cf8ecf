#pragma once
// AppNotice: what the platform tells the game about the application itself: it left the
// foreground (Pause: the window lost its focus or was minimised, a phone's home key), came back
// (Resume), or is about to end (Quit: the window closed, the loop asked to stop). A phone may end
// a paused application without a further word, so Pause is the last notice a game can count on:
// whatever must survive is stored then.
//
//   int id = AppNotice::Listen([](AppNotice::Kind kind) { ... });   // main thread
//   AppNotice::Forget(id);                                           // before the listener dies
//
// Raised by the window loop (SdlApp: focus lost and minimised -> Pause, focus gained and restored
// -> Resume, the end of its loop -> Quit) and by the headless game when its frames are done
// (Quit); tests raise them with Raise. Listeners run at once, on the main thread, in the order
// they listened; one that throws is logged as an exception and the others still run; one added
// or forgotten during a notice counts from the next. A Pause while paused and a Resume while not
// paused are dropped; Quit is raised once per run. A restart (Process reset) forgets every
// listener.
#include <functional>

namespace engine {

class AppNotice {
public:
    enum class Kind { Pause, Resume, Quit };
    using Listener = std::function<void(Kind)>;

    // The id to forget the listener by (never 0).
    static int Listen(Listener listener);
    static void Forget(int id);

    // Tells every listener; false when dropped (see the header).
    static bool Raise(Kind kind);
    static bool Paused();
};

}  // namespace engine
