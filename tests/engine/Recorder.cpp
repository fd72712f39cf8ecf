/*
 * Registers Recorder's fields and methods under their names; the updates counter is left out.
 */
#include "Recorder.h"

namespace enginetest {
ENGINE_REGISTER(Recorder, engine::Component) {
    type.Field("label", &Recorder::label);
    type.Field("target", &Recorder::target);
    type.Field("throwInUpdate", &Recorder::throwInUpdate);
    type.Method("Ping", &Recorder::Ping);
    type.Method("Click", &Recorder::Click);
}
}  // namespace enginetest
