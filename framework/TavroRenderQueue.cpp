/*
 * Writes renderQueueBase to the materials that Collect gathers from the object's renderers, or
 * logs the queues of that same set through GetQueue. Collect looks the renderers up anew on each
 * call, so nothing is cached in between.
 */
#include "framework/TavroRenderQueue.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Renderer.h"
#include "framework/TavroLog.h"

ENGINE_REGISTER(TavroRenderQueue, engine::Component) {
    type.Field("renderQueueBase", &TavroRenderQueue::renderQueueBase);
    type.Field("autoPlay", &TavroRenderQueue::autoPlay);
    type.Method("SetRenderQueue", &TavroRenderQueue::SetRenderQueue);
    type.Method("GetQueue", &TavroRenderQueue::GetQueue);
}

void TavroRenderQueue::Start() {
    if (autoPlay) SetRenderQueue();
}

std::vector<std::shared_ptr<engine::Material>> TavroRenderQueue::Collect() const {
    std::vector<std::shared_ptr<engine::Material>> mats;
    const auto renderers = gameObject()->GetComponents<engine::Renderer>();
    if (renderers.empty()) {
        TavroLog::Error("当前对象找不到 渲染对象");
        return mats;
    }
    for (engine::Renderer* r : renderers) {
        const auto& m = r->sharedMaterial();
        // Renderers may share a material or have none; the search keeps each pointer once, so A,
        // A, null, B gives A, B.
        if (m && std::find(mats.begin(), mats.end(), m) == mats.end()) mats.push_back(m);
    }
    if (mats.empty()) TavroLog::Error("当前对象找不到 材质球");
    return mats;
}

void TavroRenderQueue::SetRenderQueue() {
    for (const auto& m : Collect()) m->SetRenderQueue(renderQueueBase);
    // Reached even when Collect returned nothing, so a failed attempt also ends disabled.
    SetEnabled(false);
}

void TavroRenderQueue::GetQueue() {
    for (const auto& m : Collect()) TavroLog::Log("当前序列", m->renderQueue());
}
