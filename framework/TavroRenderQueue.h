#pragma once
// TavroRenderQueue: puts the shared materials of the renderers on its own object (not its
// children) into render queue renderQueueBase, once when it starts (with autoPlay) and on each
// SetRenderQueue, then disables itself. Every distinct material is set once; since the materials
// are shared, every object drawn with them moves too. Without a renderer it logs
// "当前对象找不到 渲染对象"; with renderers but no material, "当前对象找不到 材质球".
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Material.h"

class TavroRenderQueue : public engine::Component {
public:
    int renderQueueBase = 3000;
    bool autoPlay = true;

    void SetRenderQueue();
    // Logs "当前序列" and the queue of each collected material.
    void GetQueue();

protected:
    void Start() override;

private:
    // The distinct non-null shared materials, in renderer order; logs when there are none.
    std::vector<std::shared_ptr<engine::Material>> Collect() const;
};
