#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/SceneVersion.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine {
namespace {

int Depth(const GameObject* go) {
    int d = 0;
    for (const GameObject* g = go->parent(); g; g = g->parent()) ++d;
    return d;
}

struct Work {
    GameObject* go;
    int depth;
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
};

// The fitters and groups of the active objects, parents first; made again when the structure
// of the scene changed (SceneVersion), since only that can add, remove or move one.
const std::vector<Work>& WorkList() {
    static std::vector<Work> work;
    static uint64_t madeAt = 0;
    if (madeAt == SceneVersion::Structure()) return work;
    work.clear();
    std::unordered_map<GameObject*, size_t> index;
    auto slot = [&](Component* c) -> Work* {
        if (!c->enabled()) return nullptr;
        GameObject* go = c->gameObject();
        auto [it, added] = index.emplace(go, work.size());
        if (added) work.push_back({go, Depth(go)});
        return &work[it->second];
    };
    for (auto* f : UiComponents<ContentSizeFitter>(kUiFitter))
        if (Work* w = slot(f)) w->fitter = f;
    for (auto* g : UiComponents<LayoutGroup>(kUiLayoutGroup))
        if (Work* w = slot(g); w && !w->group) w->group = g;
    std::stable_sort(work.begin(), work.end(), [](const Work& a, const Work& b) { return a.depth < b.depth; });
    madeAt = SceneVersion::Structure();
    return work;
}

void Rebuild(const RectTransform* root) {
    // A copy: a layout may add or remove objects, which makes the list again. The outermost
    // rebuild copies into a kept buffer, so a steady frame allocates nothing; a rebuild asked for
    // from inside a layout gets its own.
    static std::vector<Work> kept;
    static bool keptInUse = false;
    std::vector<Work> own;
    const bool outermost = !keptInUse;
    std::vector<Work>& work = outermost ? kept : own;
    work = WorkList();
    struct Release {
        bool on;
        ~Release() { if (on) keptInUse = false; }
    } release{outermost};
    keptInUse = true;
    const uint64_t ignoreDigest = LayoutSize::IgnoreDigest();
    for (auto& w : work) {
        if (root && !w.go->transform()->IsChildOf(root)) continue;
        if (w.fitter) World::Guard("ContentSizeFitter", w.fitter, [&] { w.fitter->Fit(); });
        if (w.group) World::Guard("LayoutGroup", w.group, [&] { w.group->Apply(ignoreDigest); });
    }
}

}  // namespace

void LayoutRebuilder::RebuildAll() { Rebuild(nullptr); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root) Rebuild(root);
}

}  // namespace engine
