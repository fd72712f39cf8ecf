/*
 * Registers both drag signals by name, so a layout can bind them.
 */
#include "kit/DragEvents.h"

ENGINE_REGISTER(DragEvents, engine::Component) {
    type.Field("onBeginDrag", &DragEvents::onBeginDrag);
    type.Field("onEndDrag", &DragEvents::onEndDrag);
}
