#pragma once
// TrailRendererClear: keeps a trail from streaking when its object is hidden and shown again
// elsewhere. Shown again within one trail length (game time) of being hidden, the trail is cut
// to 0.01 s for a little over 0.02 s, then set back to its length. Without a trail renderer on
// its object it disables itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TrailRenderer;
}

class TrailRendererClear : public engine::Component {
public:
    bool isUpdate() const { return isUpdate_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Ref<engine::TrailRenderer> trail_;
    float time_ = 0;          // the trail's own length, seconds
    bool isUpdate_ = false;
    double hideTime_ = -1e9;  // never hidden yet
};
