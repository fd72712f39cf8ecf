#pragma once
// Renderer: the base of world-space drawers (SpriteRenderer; particle, trail and skeleton
// renderers derive from it). A renderer is one entry of the drawing order space it shares with
// canvases (see Canvas): by sorting layer, then sortingOrder, then hierarchy order.
//
// Materials: sharedMaterial is the material as assigned (possibly shared with others);
// material() gives the renderer its own copy on first use and returns it from then on, so a
// change through it affects this renderer only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Material.h"

namespace engine {

struct DrawList;

class Renderer : public Component {
public:
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterial_ = std::move(m); ownsMaterial_ = false; }
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m) { sharedMaterial_ = std::move(m); ownsMaterial_ = true; }

    // Adds this renderer's draw items, in reference space (DrawList::WorldToReference), to list.
    // The drawing pass fills in each added item's source and order. Called while active and enabled.
    virtual void Draw(DrawList& list) { (void)list; }

    // True when the renderer lies below a screen-space canvas (a customer model placed in a UI
    // seat): its world positions are then the UI's reference units, as its UI parents' are, and
    // it draws them as they are instead of through the camera.
    bool InScreenSpaceCanvas() const;

protected:
    std::shared_ptr<Material> sharedMaterial_;
    bool ownsMaterial_ = false;
};

// Sorting layers by name, in drawing order (default: just "Default"). Unknown names sort with
// "Default".
void SetSortingLayers(std::vector<std::string> namesInOrder);

// How many layers are listed (SetSortingLayers keeps it): with one, every name has the one value
// there is, so SortingLayerValue answers inline, as the drawing order asks it per canvas and
// renderer at every check.
class SortingLayerCount {
public:
    static size_t Listed() { return listed_; }
private:
    friend void SetSortingLayers(std::vector<std::string> namesInOrder);
    static inline size_t listed_ = 1;
};
int SortingLayerValueAmongListed(std::string_view name);
inline int SortingLayerValue(std::string_view name) {
    return SortingLayerCount::Listed() < 2 ? 0 : SortingLayerValueAmongListed(name);
}

}  // namespace engine
