/*
 * Counts the frames handed over and notes their item count, drawing nothing.
 */
#include "engine/ui/RenderBackend.h"

#include "engine/ui/DrawList.h"

namespace engine {

void NullRenderBackend::Render(const DrawList& list) {
    ++frames;
    lastItemCount = list.items.size();
}

}  // namespace engine
