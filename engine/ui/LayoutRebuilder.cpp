#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <map>

#include "engine/ui/ContentSizeFitter.h"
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

void Rebuild(const RectTransform* root) {
    struct Work {
        GameObject* go;
        int depth;
        ContentSizeFitter* fitter = nullptr;
        LayoutGroup* group = nullptr;
    };
    std::vector<Work> work;
    std::map<GameObject*, size_t> index;
    auto slot = [&](Component* c) -> Work* {
        GameObject* go = c->gameObject();
        if (!c->enabled() || (root && !go->transform()->IsChildOf(root))) return nullptr;
        auto [it, added] = index.emplace(go, work.size());
        if (added) work.push_back({go, Depth(go)});
        return &work[it->second];
    };
    for (auto* f : UiComponents<ContentSizeFitter>(kUiFitter))
        if (Work* w = slot(f)) w->fitter = f;
    for (auto* g : UiComponents<LayoutGroup>(kUiLayoutGroup))
        if (Work* w = slot(g); w && !w->group) w->group = g;
    std::stable_sort(work.begin(), work.end(), [](const Work& a, const Work& b) { return a.depth < b.depth; });
    for (auto& w : work) {
        if (w.fitter) World::Guard("ContentSizeFitter", w.fitter, [&] { w.fitter->Fit(); });
        if (w.group) World::Guard("LayoutGroup", w.group, [&] { w.group->SetLayout(); });
    }
}

}  // namespace

void LayoutRebuilder::RebuildAll() { Rebuild(nullptr); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root) Rebuild(root);
}

}  // namespace engine
