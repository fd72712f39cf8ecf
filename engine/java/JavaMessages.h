#pragma once
// Messages from Java to named objects: (object name, method name, one text). Java posts them from
// any thread; they wait in one queue and are delivered on the main thread in the frame's input
// and queued-messages step (engine/core/Engine.h), in arrival order. A message posted while the
// queue is being delivered waits for the next frame.
//
// A message goes to every active object with exactly that name (two objects may share a name and
// each handle different methods), and on them to every component that registered a handler for
// the method (JavaReceiver). Objects and components waiting for destruction get nothing. No active
// object with the name, or none of its components handles the method: one warning line, and the
// message is dropped. A handler that throws is logged as an exception and delivery goes on.
#include <cstddef>
#include <string>

namespace engine {

class JavaMessages {
public:
    static void Post(std::string objectName, std::string method, std::string text);
    // The frame step; main thread only.
    static void Deliver();
    static size_t Pending();
    // Drops every waiting message (the process reset does this).
    static void Clear();
};

}  // namespace engine
