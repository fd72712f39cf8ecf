#pragma once
// Drawing: the Draw phase of each frame.
//   1. UI refresh: root canvases fitted to the screen, layout groups and size fitters applied
//      (Drawing::RefreshLayout; the pointer pass and the test taps run it too);
//   2. the DrawList built in drawing order (DrawOrder), graphic meshes and renderer items, when
//      the backend renders items; with one that does not (the null backend of headless runs and
//      tests) the list is built when Current() is first asked for it after the frame;
//   3. the overlay pass (Overlay), its items added to the list;
//   4. the backend renders the list.
// Systems of other parts that draw (particles) add their items through Renderer::Draw.
#include <memory>

#include "engine/ui/DrawList.h"
#include "engine/ui/RenderBackend.h"

namespace engine {

class Drawing {
public:
    // The list of the last Draw phase (empty before the first frame); after a frame whose
    // backend renders no items, built from the state at the first call.
    static const DrawList& Current();
    // Builds a list of the current state now (without the overlay).
    static void Build(DrawList& out);
    // Fits the root canvases and applies the layouts (the first step of the Draw phase).
    static void RefreshLayout();

    // Null restores the null backend.
    static void SetBackend(std::shared_ptr<RenderBackend> backend);
    static RenderBackend& Backend();
};

}  // namespace engine
