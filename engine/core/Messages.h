#pragma once
// Messages to named objects: (object name, method name, one text). Any thread may post; the queue
// is delivered on the main thread at the start of a frame. Among the live objects active in a
// loaded scene with that name, exactly one component receives a message: the first, in creation
// order, whose type registers the method. Objects waiting for destruction receive nothing. A
// queued message with no receiver is dropped with a warning that says why; SendNow only answers
// false.
#include <string>

namespace engine {

class Messages {
public:
    static void Post(std::string objectName, std::string method, std::string text);
    // Delivers now, on the calling (main) thread; true if a component received it.
    static bool SendNow(const std::string& objectName, const std::string& method, const std::string& text);
    // The frame loop's step.
    static void DeliverQueued();
    static void Clear();
};

}  // namespace engine
